# The platform tests' resources (platform_tests.rc: the command bar's and the
# dialogs'), the toolbar pictures drawn by pixelart from the art beside them,
# compiled into PLATFORM_TEST_RES by the target platform_test_res. Included
# from tests/CMakeLists.txt.
set(COMMANDBAR_FOLDER ${CMAKE_CURRENT_BINARY_DIR}/platform_test_res)
file(MAKE_DIRECTORY ${COMMANDBAR_FOLDER})

set(COMMANDBAR_PICTURES "")
foreach(stem cbtools16 cbtools32)
    set(picture ${COMMANDBAR_FOLDER}/${stem}.bmp)
    add_custom_command(
        OUTPUT ${picture}
        COMMAND pixelart ${CMAKE_CURRENT_LIST_DIR}/${stem}.txt ${picture}
        DEPENDS pixelart ${CMAKE_CURRENT_LIST_DIR}/${stem}.txt
        COMMENT "Drawing ${stem}.bmp"
        VERBATIM)
    list(APPEND COMMANDBAR_PICTURES ${picture})
endforeach()

set(PLATFORM_TEST_RES ${COMMANDBAR_FOLDER}/platform_tests.res)
zelvane_compile_rc(${PLATFORM_TEST_RES} ${CMAKE_CURRENT_LIST_DIR}/platform_tests.rc
                   INCLUDES ${CMAKE_CURRENT_LIST_DIR} ${COMMANDBAR_FOLDER}
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/commandbar.rc
                           ${CMAKE_CURRENT_LIST_DIR}/dialog.rc ${COMMANDBAR_PICTURES})
add_custom_target(platform_test_res DEPENDS ${PLATFORM_TEST_RES})
