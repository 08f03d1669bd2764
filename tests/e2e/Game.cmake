# The game itself in the real window: dealt, played and exited with xdotool
# (game_e2e.sh), with the keys (keys_e2e.sh) and through its menus from the
# keyboard (menu_keys_e2e.sh), at the two densities that have their own card
# pictures, each at a zoom that fits the 1024-pixel-high Xvfb screen.
# Included from this folder's CMakeLists.txt.
if(TARGET zelvane21)
    foreach(case "192|1" "96|2")
        string(REPLACE "|" ";" fields "${case}")
        list(GET fields 0 dpi)
        list(GET fields 1 zoom)
        zelvane_e2e_test(e2e_game_${dpi} 120 ${CMAKE_CURRENT_LIST_DIR}/game_e2e.sh
                         $<TARGET_FILE:zelvane21> $<TARGET_FILE:x11_close> ${dpi} ${zoom})
        zelvane_e2e_test(e2e_keys_${dpi} 120 ${CMAKE_CURRENT_LIST_DIR}/keys_e2e.sh
                         $<TARGET_FILE:zelvane21> $<TARGET_FILE:x11_close> ${dpi} ${zoom})
        zelvane_e2e_test(e2e_menu_keys_${dpi} 120 ${CMAKE_CURRENT_LIST_DIR}/menu_keys_e2e.sh
                         $<TARGET_FILE:zelvane21> $<TARGET_FILE:x11_close> ${dpi} ${zoom})
    endforeach()
endif()

# The game installed into a prefix that is then moved elsewhere, played as above.
if(TARGET zelvane21)
    zelvane_e2e_test(e2e_moved_install 120 ${CMAKE_CURRENT_LIST_DIR}/moved_install_e2e.sh
                     ${CMAKE_BINARY_DIR} ${CMAKE_INSTALL_BINDIR}
                     ${CMAKE_INSTALL_FULL_DATADIR}/zelvane21 $<TARGET_FILE:x11_close>)
endif()

# The window's settings kept from one start to the next, and a damaged file.
if(TARGET zelvane21)
    zelvane_e2e_test(e2e_settings 120 ${CMAKE_CURRENT_LIST_DIR}/settings_e2e.sh
                     $<TARGET_FILE:zelvane21> $<TARGET_FILE:x11_close>)
endif()

# Saves that fail: under a file-size limit, and with a lock that is a folder.
if(TARGET zelvane21)
    zelvane_e2e_test(e2e_save_failures 120 ${CMAKE_CURRENT_LIST_DIR}/save_failures_e2e.sh
                     $<TARGET_FILE:zelvane21> $<TARGET_FILE:x11_close>)
endif()

# The window under a window manager (openbox): maximised, restarted maximised,
# fullscreen, sized by its frame, zoomed by the keys, on a 1024x600 screen,
# and a second copy.
if(TARGET zelvane21)
    foreach(case maximize restart fullscreen frame_resize zoom_keys small_screen second_copy)
        zelvane_e2e_test(e2e_wm_${case} 60 ${CMAKE_CURRENT_LIST_DIR}/window_manager_e2e.sh
                         $<TARGET_FILE:zelvane21> $<TARGET_FILE:x11_close> ${case})
    endforeach()
endif()
