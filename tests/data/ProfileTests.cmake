# The stored-profile tests beyond the unit tests: the independent reader and
# writer of the format (Mono's BinaryFormatter) for ProfileInteropTest.cpp, the
# profile tool for ProfileToolTest.cpp (the reader's fuzz target is in tests/fuzz).

# The profile classes go into an assembly named exactly "Assembly-CSharp", as
# the stream names it.
find_program(VONDREL_MCS mcs REQUIRED)
find_program(VONDREL_MONO mono REQUIRED)

set(interop_src ${CMAKE_CURRENT_SOURCE_DIR}/data/interop)
set(interop_out ${CMAKE_CURRENT_BINARY_DIR}/interop)
add_custom_command(
  OUTPUT ${interop_out}/Assembly-CSharp.dll ${interop_out}/ProfileInterop.exe
  COMMAND ${CMAKE_COMMAND} -E make_directory ${interop_out}
  COMMAND ${VONDREL_MCS} -nologo -warnaserror -target:library
          -out:${interop_out}/Assembly-CSharp.dll ${interop_src}/Profile.cs
  COMMAND ${VONDREL_MCS} -nologo -warnaserror -r:${interop_out}/Assembly-CSharp.dll
          -out:${interop_out}/ProfileInterop.exe ${interop_src}/ProfileInterop.cs
  DEPENDS ${interop_src}/Profile.cs ${interop_src}/ProfileInterop.cs
  COMMENT "Building the profile interop program with mcs")
add_custom_target(profile_interop DEPENDS ${interop_out}/ProfileInterop.exe)
add_dependencies(vondrel_tests profile_interop)
target_compile_definitions(vondrel_tests PRIVATE
  VONDREL_MONO="${VONDREL_MONO}"
  VONDREL_PROFILE_INTEROP="${interop_out}/ProfileInterop.exe"
  VONDREL_PROFILE_TOOL="$<TARGET_FILE:vondrel-profile>")
add_dependencies(vondrel_tests vondrel-profile)
