# The Debian package, made by `cpack -G DEB` from a build's install: its
# control fields, the copyright file Debian wants beside every package (in
# the machine-readable format, made from LICENSE), the changelog lintian
# asks for, and lintian's overrides. tests/packaging/build_deb.sh builds it as Debian lays a game out:
# prefix /usr, the program in /usr/games. Included from the top CMakeLists.txt.
include(GNUInstallDirs)

set(ZELVANE_PACKAGE zelvane21)
# No person's address: the .invalid domain (RFC 2606) can never receive mail,
# which says plainly that the project has no mailing list yet.
set(ZELVANE_MAINTAINER "The Zelvane 21 developers <developers@zelvane21.invalid>")
set(package_doc ${CMAKE_INSTALL_DATADIR}/doc/${ZELVANE_PACKAGE})

# debian/copyright's format (DEP-5): one paragraph for the whole source, the
# licence under its Debian short name (Expat, the text LICENSE holds).
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "LICENSE has no 'Copyright (c) ...' line followed by the licence's text")
endif()
set(copyright_holders ${CMAKE_MATCH_1})
# A field's continuation lines start with a space; an empty line is " .".
string(REGEX REPLACE "\n" "\n " licence_text "${CMAKE_MATCH_2}")
string(REPLACE "\n \n" "\n .\n" licence_text "${licence_text}")
set(copyright ${CMAKE_CURRENT_BINARY_DIR}/package/copyright)
file(CONFIGURE OUTPUT ${copyright} CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Zelvane 21
Upstream-Contact: ${ZELVANE_MAINTAINER}

Files: *
Copyright: ${copyright_holders}
License: Expat
 ${licence_text}
")
install(FILES ${copyright} DESTINATION ${package_doc})

# The changelog of a package with no Debian revision (a native one) is
# changelog.gz: one entry for this version, dated by its release so that two
# builds of one source give the same package. gzip -n leaves out the file's
# name and time for the same reason.
set(changelog_date ${ZELVANE_RELEASE_DATE_RFC2822})
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/package/changelog)
file(CONFIGURE OUTPUT ${changelog} CONTENT
"${ZELVANE_PACKAGE} (${PROJECT_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}, packaged by CPack from the project's build.

 -- ${ZELVANE_MAINTAINER}  ${changelog_date}
")
execute_process(COMMAND gzip -9n -c ${changelog} OUTPUT_FILE ${changelog}.gz
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${changelog}.gz DESTINATION ${package_doc})

# What lintian reports of the package and the project keeps on purpose, each
# with its reason.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zelvane21.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${ZELVANE_PACKAGE})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZELVANE_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zelvane 21 developers")
set(CPACK_PACKAGE_CONTACT ${ZELVANE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "blackjack solitaire from a stylus handheld")
set(CPACK_PACKAGE_DESCRIPTION
"Cards are dealt one at a time and each is placed on one of five piles.
A pile that reaches exactly 21, or takes a fifth card without going over,
scores and empties; now and then a bomb card clears a pile. The game ends
when the card in hand fits on no pile. It runs on an emulated handheld
screen shown in a desktop window.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: from the libraries the program links (dpkg-shlibdeps, dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_ZELVANE_PROGRAMS ${CMAKE_INSTALL_FULL_BINDIR}/zelvane21)
set(CPACK_ZELVANE_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageStrip.cmake)
# Debian wants 0755 folders and 0644 control files whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
