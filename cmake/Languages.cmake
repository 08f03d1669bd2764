# The languages the game is translated into: po/LINGUAS, gettext's list,
# names separated by spaces or lines, '#' starting a comment. Each has its
# program catalog po/LANG.po and its documents' catalog po/docs/LANG.po.
set(ZELVANE_LINGUAS ${PROJECT_SOURCE_DIR}/po/LINGUAS)
set(ZELVANE_LANGUAGES "")
if(EXISTS ${ZELVANE_LINGUAS})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${ZELVANE_LINGUAS})
    file(STRINGS ${ZELVANE_LINGUAS} lines)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "#.*" "" line "${line}")
        string(REGEX MATCHALL "[^ \t]+" names "${line}")
        list(APPEND ZELVANE_LANGUAGES ${names})
    endforeach()
endif()
set(ZELVANE_PROGRAM_CATALOGS "")
foreach(language IN LISTS ZELVANE_LANGUAGES)
    list(APPEND ZELVANE_PROGRAM_CATALOGS ${PROJECT_SOURCE_DIR}/po/${language}.po)
endforeach()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
