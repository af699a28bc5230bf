# The fuzz tree links zlib, libpng and libjpeg-turbo from the instrumented
# prefix that `scripts/setup.sh fuzz` builds (scripts/fuzz.sh runs it), so that
# libFuzzer's coverage and the sanitizers reach inside the decoding libraries.
# Every tree else uses the system's or the MinGW prefixes' builds.
set(VELMORA_FUZZ_DEPS "${DEPS_ROOT}/fuzz-x86_64")
if(NOT DEPS_ROOT OR NOT EXISTS "${VELMORA_FUZZ_DEPS}/.stamp")
    message(FATAL_ERROR "No instrumented libraries in '${VELMORA_FUZZ_DEPS}': "
                        "run `bash scripts/setup.sh fuzz` (scripts/fuzz.sh does)")
endif()
# Named outright: a search could settle on the system's shared libraries.
set(ZLIB_INCLUDE_DIR "${VELMORA_FUZZ_DEPS}/include" CACHE PATH "" FORCE)
set(ZLIB_LIBRARY "${VELMORA_FUZZ_DEPS}/lib/libz.a" CACHE FILEPATH "" FORCE)
set(PNG_PNG_INCLUDE_DIR "${VELMORA_FUZZ_DEPS}/include" CACHE PATH "" FORCE)
set(PNG_LIBRARY "${VELMORA_FUZZ_DEPS}/lib/libpng16.a" CACHE FILEPATH "" FORCE)
set(JPEG_INCLUDE_DIR "${VELMORA_FUZZ_DEPS}/include" CACHE PATH "" FORCE)
set(JPEG_LIBRARY "${VELMORA_FUZZ_DEPS}/lib/libjpeg.a" CACHE FILEPATH "" FORCE)
