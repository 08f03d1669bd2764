# Reads, at configure time, the values the end-to-end scripts compare with
# from the sources that define them (command ids, key codes, colours), so the
# scripts repeat none of them. Each value becomes NAME=value under its
# source's name, for the tests' environment; a name its source no longer
# defines stops the configuration. Included from this folder's CMakeLists.txt.

# Appends NAME=number to the list `out` for each `#define NAME number` (decimal
# or 0x hex) that `names` asks of `file`.
function(zelvane_source_defines out file)
    file(READ ${file} text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    set(values ${${out}})
    foreach(name IN LISTS ARGN)
        if(NOT text MATCHES "#define[ \t]+${name}[ \t]+(0[xX][0-9A-Fa-f]+|[0-9]+)[ \t\r\n]")
            message(FATAL_ERROR "${file} defines no number ${name}")
        endif()
        math(EXPR number "${CMAKE_MATCH_1}")
        list(APPEND values "${name}=${number}")
    endforeach()
    set(${out} ${values} PARENT_SCOPE)
endfunction()

# A number from 0 to 255 as two upper-case hexadecimal digits.
function(zelvane_hex_byte out number)
    set(digits "0123456789ABCDEF")
    math(EXPR high "${number} / 16")
    math(EXPR low "${number} % 16")
    string(SUBSTRING ${digits} ${high} 1 high)
    string(SUBSTRING ${digits} ${low} 1 low)
    set(${out} "${high}${low}" PARENT_SCOPE)
endfunction()

# Appends NAME=RRGGBB, as a screenshot shows it, to the list `out` for each
# `COLORREF NAME = RGB(r, g, b)` that `names` asks of `file`.
function(zelvane_source_colours out file)
    file(READ ${file} text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    set(values ${${out}})
    set(part "[ \t]*(0[xX][0-9A-Fa-f]+|[0-9]+)[ \t]*")
    foreach(name IN LISTS ARGN)
        if(NOT text MATCHES "COLORREF[ \t]+${name}[ \t]*=[ \t]*RGB\\(${part},${part},${part}\\)")
            message(FATAL_ERROR "${file} defines no colour ${name} as RGB(r, g, b)")
        endif()
        set(hex "")
        foreach(match ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
            math(EXPR number "${match}")
            if(number GREATER 255)
                message(FATAL_ERROR "${file}: ${name} has a part above 255")
            endif()
            zelvane_hex_byte(byte ${number})
            string(APPEND hex ${byte})
        endforeach()
        list(APPEND values "${name}=${hex}")
    endforeach()
    set(${out} ${values} PARENT_SCOPE)
endfunction()
