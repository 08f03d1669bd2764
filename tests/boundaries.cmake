# Fails when a layer includes what it must not see: the engine knows nothing
# of windows, the platform or SDL; the game's window code reaches SDL only
# through the platform; and only the platform layer includes SDL at all.
set(bad "")

function(check_files files allowed_pattern forbidden_pattern)
    foreach(f IN LISTS files)
        file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            if(line MATCHES "\"" AND NOT line MATCHES "${allowed_pattern}")
                list(APPEND bad "${f}: ${line}")
            elseif(line MATCHES "${forbidden_pattern}")
                list(APPEND bad "${f}: ${line}")
            endif()
        endforeach()
    endforeach()
    set(bad "${bad}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE engine_files "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp")
check_files("${engine_files}" "\"engine/" "<(SDL|afx|window/)")

file(GLOB window_files "${ROOT}/window/*.h" "${ROOT}/window/*.cpp")
check_files("${window_files}" "\"(engine|window|res)/" "<SDL")

if(bad)
    list(JOIN bad "\n" text)
    message(FATAL_ERROR "includes across a layer's boundary:\n${text}")
endif()
