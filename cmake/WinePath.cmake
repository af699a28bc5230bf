# velmora_wine_path(<var> <path>): <path> as the tree's programs open it. Wine
# maps the Unix root to drive Z:, so a cross-built Windows program finds an
# absolute Unix path under Z:; native programs take it as it is.
function(velmora_wine_path var path)
    if(WIN32 AND CMAKE_CROSSCOMPILING)
        set(path "Z:${path}")
    endif()
    set(${var} "${path}" PARENT_SCOPE)
endfunction()
