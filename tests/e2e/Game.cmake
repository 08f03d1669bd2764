# The game itself in the real window: dealt, played and exited with xdotool
# (game_e2e.sh). Included from this folder's CMakeLists.txt.
if(TARGET zelvane21)
    add_test(NAME e2e_game
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/game_e2e.sh $<TARGET_FILE:zelvane21>
                     $<TARGET_FILE:x11_close>)
    set_tests_properties(e2e_game PROPERTIES
                         SKIP_RETURN_CODE 77 RESOURCE_LOCK xvfb TIMEOUT 120
                         ENVIRONMENT "${E2E_ENVIRONMENT}")
endif()
