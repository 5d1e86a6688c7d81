# norvessa_set_warnings(target): the project's warning set, applied per target.
function(norvessa_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
    if(NORVESSA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
