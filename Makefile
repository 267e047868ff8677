# The two commands of the README. Both install what they need first.
JOBS ?= $(shell nproc)
# `make install` puts the game under $(DESTDIR)$(PREFIX); `make uninstall` takes it away again
PREFIX ?= /usr/local
BUILD_DIR ?= build/release

.PHONY: play test build deps install uninstall

deps:
	scripts/install-deps

# the game alone: no tests, benchmarks or tools
build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target vondrel

# builds the release binary and starts the game in a window
play: build
	./build/release/vondrel $(ARGS)

# builds with AddressSanitizer + UBSan and runs every test
test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# removes the files the last install from $(BUILD_DIR) wrote (its install_manifest.txt
# lists them under the prefix; DESTDIR goes in front as it did for the install)
MANIFEST = $(BUILD_DIR)/install_manifest.txt
uninstall:
	@test -f $(MANIFEST) || { echo "uninstall: nothing was installed from $(BUILD_DIR)" >&2; exit 1; }
	@grep -qx '$(PREFIX)/bin/vondrel' $(MANIFEST) || \
	  { echo "uninstall: the last install went elsewhere: $$(grep '/bin/vondrel$$' $(MANIFEST)); give its PREFIX" >&2; exit 1; }
	sed 's|^|$(DESTDIR)|' $(MANIFEST) | xargs -d '\n' rm -f --
	@if [ -d "$(DESTDIR)$(PREFIX)/share/vondrel" ]; then \
	  find "$(DESTDIR)$(PREFIX)/share/vondrel" -depth -type d -empty -delete; fi
	rm -f $(MANIFEST)
