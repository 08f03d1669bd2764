# Run by CPack on the package's files before it packs them (its
# CPACK_PRE_BUILD_SCRIPTS), after it stripped the program: takes out the
# compiler's .comment notes as well, as Debian's own dh_strip does, which
# lintian asks for (binary-has-unneeded-section).
foreach(program IN LISTS CPACK_ZELVANE_PROGRAMS)
    set(file ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${program})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "the package has no ${program} to strip")
    endif()
    execute_process(COMMAND ${CPACK_ZELVANE_OBJCOPY} --remove-section=.comment ${file}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
