# Every fuzz target, one call each; adding a target is one call here plus its
# folder tests/fuzz/NAME with the target's *.cpp, a seed corpus in corpus/ and,
# where the format has keywords, NAME.dict (docs/architecture.md, "Fuzz targets").
#
#   vondrel_fuzz_target(NAME [MAX_LEN bytes] [MALLOC_MB megabytes] [LAYERS engine|platform|game]
#                       [SOURCES file...] [LIBS library...])
#
# MAX_LEN (4096) caps an input; one allocation over MALLOC_MB (256) is a finding.
# SOURCES are files of the game (paths from the top folder) built into the
# target; LAYERS links a whole layer and the layers below it, for code that
# needs the running engine or the registry of component classes. The CTest side
# (FuzzTests.cmake) reads the same calls and adds one short run per target.

# the stored profile: bytes and stored text, and the round trip through the writer
vondrel_fuzz_target(profile MAX_LEN 40000 MALLOC_MB 64
  SOURCES src/data/Base64.cpp src/data/NrbfGraph.cpp src/data/NrbfReader.cpp
          src/data/NrbfWriter.cpp src/data/ProfileDecoder.cpp src/data/ProfileEncoder.cpp
          src/data/StageInfo.cpp src/data/UserData.cpp src/engine/core/Debug.cpp
          src/engine/core/PlayerPrefs.cpp src/engine/core/Time.cpp src/engine/core/Trace.cpp
  LIBS SQLite::SQLite3 nlohmann_json::nlohmann_json)

# PNG pictures with our limits, and the round trip through the encoder
vondrel_fuzz_target(png MAX_LEN 65536 SOURCES src/engine/image/Png.cpp LIBS PNG::PNG ZLIB::ZLIB)

# the timed inputs of a headless run (--script)
vondrel_fuzz_target(script MAX_LEN 4096 LAYERS engine)

# templates and scenes, built against every component class of the game
vondrel_fuzz_target(template MAX_LEN 8192 LAYERS game)

# the advertising stand-in's settings (ads.json)
vondrel_fuzz_target(ads_settings MAX_LEN 4096 LAYERS platform)
