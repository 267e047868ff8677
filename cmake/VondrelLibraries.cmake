# The libraries of the game, Debian packages only; the top CMakeLists.txt and
# the fuzz targets' build (tests/fuzz) both include this. VONDREL_LIBRARIES is
# what the engine layer links.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
find_path(TINYGLTF_INCLUDE_DIR tiny_gltf.h PATH_SUFFIXES tinygltf REQUIRED)
find_library(TINYGLTF_LIBRARY tinygltf REQUIRED)

set(VONDREL_LIBRARIES
  nlohmann_json::nlohmann_json SQLite::SQLite3 CURL::libcurl PNG::PNG
  PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::BULLET PkgConfig::OPENAL PkgConfig::SNDFILE
  PkgConfig::FREETYPE PkgConfig::HARFBUZZ PkgConfig::FONTCONFIG PkgConfig::PUGIXML
  ${TINYGLTF_LIBRARY} Threads::Threads)
