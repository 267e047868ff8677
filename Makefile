# The two commands of the README. Both install what they need first.
JOBS ?= $(shell nproc)

.PHONY: play test build deps

deps:
	scripts/install-deps

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# builds the release binary and starts the game in a window
play: build
	./build/release/vondrel $(ARGS)

# builds with AddressSanitizer + UBSan and runs every test
test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
