# Every fuzz target, one call each; adding a target is one call here plus its
# folder tests/fuzz/NAME with the target's *.cpp, a seed corpus in corpus/ and,
# where the format has keywords, NAME.dict (docs/architecture.md, "Fuzz targets").
#
#   vondrel_fuzz_target(NAME [MAX_LEN bytes] [MALLOC_MB megabytes]
#                       [SOURCES file...] LAYERS layer... [LIBS library...])
#
# MAX_LEN (4096) caps an input; one allocation over MALLOC_MB (256) is a finding.
# LAYERS are the layers of the top CMakeLists.txt the decoder lives in (the
# layers they use come along). A decoder whose layer sits high up (its layer
# links the whole game) comes as SOURCES, its files from the top folder, with
# LAYERS the layers those files use: the target then links those alone. The CTest side (FuzzTests.cmake) reads the same
# calls and adds one short run per target.

# the stored profile: bytes and stored text, and the round trip through the writer
vondrel_fuzz_target(profile MAX_LEN 40000 MALLOC_MB 64 LAYERS vondrel_data)

# PNG pictures with our limits, and the round trip through the encoder
vondrel_fuzz_target(png MAX_LEN 65536 LAYERS vondrel_engine_image LIBS ZLIB::ZLIB)

# the timed inputs of a headless run (--script)
vondrel_fuzz_target(script LAYERS vondrel_engine_core)

# templates and scenes, built against every component class of the game
vondrel_fuzz_target(template MAX_LEN 8192 LAYERS ${VONDREL_GAME_LAYERS})

# the advertising stand-in's settings (ads.json)
vondrel_fuzz_target(ads_settings LAYERS vondrel_platform)

# the more-games list from the content server (its reader needs only json)
vondrel_fuzz_target(moregames_list MAX_LEN 16384 SOURCES src/services/MoreGameData.cpp
                    LAYERS vondrel_engine_core)

# the studio's server addresses (servers.json and the same rule for the flags)
vondrel_fuzz_target(server_settings SOURCES src/services/ServerSettings.cpp
                    LAYERS vondrel_engine_web)
