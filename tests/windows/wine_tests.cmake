# The tests run on this machine under Wine (cmake/windows/wine-run.sh.in).
if(CMAKE_CROSSCOMPILING)
    set(NORVESSA_WINEPREFIX "${CMAKE_BINARY_DIR}/wine-prefix" CACHE PATH
        "Wine prefix the tests run in")
    get_filename_component(NORVESSA_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                    OUTPUT_VARIABLE _stdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(NORVESSA_MINGW_GCC_DLLS "${_stdcxx}" DIRECTORY)
    set(NORVESSA_MINGW_DLLS "/usr/${NORVESSA_MINGW_TRIPLE}/lib")
    # The fonts the tests measure with, in the one folder the offscreen
    # platform reads.
    set(NORVESSA_WINE_FONTS "${CMAKE_BINARY_DIR}/wine-fonts")
    file(MAKE_DIRECTORY "${NORVESSA_WINE_FONTS}")
    foreach(_font /usr/share/fonts/truetype/arphic/uming.ttc /usr/share/fonts/truetype/arphic/ukai.ttc
                  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
        if(EXISTS "${_font}")
            get_filename_component(_name "${_font}" NAME)
            file(CREATE_LINK "${_font}" "${NORVESSA_WINE_FONTS}/${_name}" SYMBOLIC)
        endif()
    endforeach()
    configure_file("${PROJECT_SOURCE_DIR}/cmake/windows/wine-run.sh.in"
                   "${CMAKE_BINARY_DIR}/wine-run.sh" @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run.sh")
endif()

# Under Wine every test may report skipped, with exit status 77: those of
# wine_skips.txt always do (wine-run.sh), others when a part is missing.
function(add_test)
    _add_test(${ARGV})
    if(ARGV0 STREQUAL "NAME")
        set_tests_properties(${ARGV1} PROPERTIES SKIP_RETURN_CODE 77)
    endif()
endfunction()

# norvessa_wine_skips(<areas...>): the test programs of wine_skips.txt are
# not built for Windows; the others carry the programs' manifest (the UTF-8
# code page), so that they see file names as the programs do.
function(norvessa_wine_skips)
    foreach(_area IN LISTS ARGN)
        get_property(_targets DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${_area}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(_target IN LISTS _targets)
            get_target_property(_type ${_target} TYPE)
            if(_type STREQUAL "EXECUTABLE")
                norvessa_windows_executable(${_target})
            endif()
        endforeach()
    endforeach()
    set(_skips "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine_skips.txt")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_skips}")
    file(STRINGS "${_skips}" _lines REGEX "^[^#]")
    foreach(_line IN LISTS _lines)
        string(REGEX REPLACE "\t.*" "" _name "${_line}")
        if(TARGET ${_name})
            set_target_properties(${_name} PROPERTIES EXCLUDE_FROM_ALL ON)
        endif()
    endforeach()
endfunction()
