# The Windows build (cross-built with mingw-w64, see scripts/windows.sh).

# norvessa_windows_executable(target): embeds the programs' manifest, which
# sets the UTF-8 active code page.
function(norvessa_windows_executable target)
    target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/windows/norvessa.rc")
    set_property(SOURCE "${PROJECT_SOURCE_DIR}/cmake/windows/norvessa.rc" APPEND PROPERTY
                 OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/windows/norvessa.manifest")
endfunction()

# <windows.h> without its min/max macros and its rarely used parts.
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)

