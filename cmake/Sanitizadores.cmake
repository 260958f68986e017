# Checking builds, off in a normal build (scripts/test --sanitizadores, scripts/fuzz):
#   KORVA_SANITIZADORES  everything with AddressSanitizer and UndefinedBehaviorSanitizer;
#                        any report stops the program (fails its test)
#   KORVA_FUZZ           the same, built by clang with libFuzzer's coverage, and the fuzz
#                        targets of tests/fuzz (the tests themselves are not needed)
option(KORVA_SANITIZADORES "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KORVA_FUZZ "Build the fuzz targets (clang and libFuzzer)" OFF)
if(KORVA_SANITIZADORES OR KORVA_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
# The sanitizer build (RelWithDebInfo in scripts/test) compiles at -O1 with line
# tables only: reports keep their file and line for every frame, and the build
# takes a third less time and far less disk than -O2 with full debug information.
if(KORVA_SANITIZADORES)
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
endif()
if(KORVA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KORVA_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
