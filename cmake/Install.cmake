# Installing Umbrix as a desktop program: both programs, the desktop entry and its icon, the file
# types of sundial and clipped files with their companions, a thumbnailer so file managers show
# the drawing of each dial, and a manual page for each program. CPack turns the same tree into a
# Debian package whose dependencies dpkg-shlibdeps finds in the programs themselves.
include(GNUInstallDirs)
# Debian names the documentation folder after the package, in lower case.
set(UMBRIX_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/umbrix)

# Folders as Debian wants them (0755), whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(UMBRIX_DESKTOP_DIR ${CMAKE_CURRENT_SOURCE_DIR}/desktop)

if(TARGET umbrix)
  install(TARGETS umbrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS umbrix-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${UMBRIX_DESKTOP_DIR}/umbrix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${UMBRIX_DESKTOP_DIR}/umbrix.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${UMBRIX_DESKTOP_DIR}/umbrix-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME umbrix.xml)
install(FILES ${UMBRIX_DESKTOP_DIR}/umbrix.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)

# Manual pages and the package's change log are installed compressed, as Debian has them;
# -n keeps the time stamp out, so the same sources give the same package.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(UMBRIX_GZIPPED)
foreach(pair "umbrix.1;${CMAKE_INSTALL_MANDIR}/man1" "umbrix-cli.1;${CMAKE_INSTALL_MANDIR}/man1"
             "changelog.Debian;${UMBRIX_DOCDIR}")
  list(GET pair 0 name)
  list(GET pair 1 destination)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/desktop/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/desktop
    COMMAND ${GZIP_PROGRAM} -9nc ${UMBRIX_DESKTOP_DIR}/${name} > ${out}
    DEPENDS ${UMBRIX_DESKTOP_DIR}/${name} VERBATIM)
  list(APPEND UMBRIX_GZIPPED ${out})
  install(FILES ${out} DESTINATION ${destination})
endforeach()
add_custom_target(umbrix_desktop_files ALL DEPENDS ${UMBRIX_GZIPPED})
install(FILES ${UMBRIX_DESKTOP_DIR}/copyright DESTINATION ${UMBRIX_DOCDIR})

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME umbrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Umbrix developers <umbrix@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design and draw sundials")
set(CPACK_PACKAGE_DESCRIPTION "Umbrix computes the lines of flat, bifilar and mirror sundials, also under
water: hour lines with analemmas, date and declination lines, altitude and
azimuth lines, Babylonian, Italian and antique hours, prayer and planetary
hours, ascendants and houses. It draws them to scale, clips them to the
paper, and exports HP-GL plot files, DXF drawings and coordinate lists.
umbrix-cli does the same work from the command line.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Packages the programs need that dpkg-shlibdeps cannot see in them; its findings are added.
set(UMBRIX_DEB_DEPENDS)
# The windowing plugins: libqt6gui6 only recommends them, and without them umbrix cannot open a
# window at all.
list(APPEND UMBRIX_DEB_DEPENDS qt6-qpa-plugins)
# Qt's own buttons and file dialogs in the language chosen in the program.
list(APPEND UMBRIX_DEB_DEPENDS qt6-translations-l10n)
list(JOIN UMBRIX_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
