# Compiler settings shared by every tree.
#
# The blend arithmetic is defined in IEEE double precision without fused
# multiply-add, and every target must compute the same bytes: contraction is off
# everywhere, and the 32-bit target uses SSE2 instead of the x87 unit, whose
# 80-bit intermediates round differently.
add_compile_options(-ffp-contract=off -Wall -Wextra)

if(MINGW)
    set(ZLIB_USE_STATIC_LIBS ON)
    # No runtime DLLs beside the library: libgcc, libstdc++ and winpthread go in.
    add_link_options(-static)
    add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
        # Hosts built with other compilers only keep the stack 4-byte aligned on
        # x86; every function realigns itself when it needs more.
        add_compile_options(-msse2 -mfpmath=sse -mincoming-stack-boundary=2)
    endif()
endif()

if(VELMORA_SANITIZE AND NOT WIN32)
    # float-cast-overflow is not part of "undefined": without it a NaN or an
    # infinity converted to an index or a sample passes unnoticed.
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
