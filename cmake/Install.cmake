# What `cmake --install` puts under the prefix, and the Debian package made of it (`cpack -G DEB`).
# The program finds its assets at <bin>/../share/tamsolo-academy, so the installed tree can move.

set(dist ${CMAKE_SOURCE_DIR}/dist)

install(TARGETS tamsolo-academy tamsolo-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${TAMSOLO_INSTALL_ASSETDIR}
    PATTERN "*.md" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/assets/CREDITS.md ${CMAKE_SOURCE_DIR}/README.md
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tamsolo-academy)

install(FILES ${dist}/${TAMSOLO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${TAMSOLO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(px 48 128 256)
    install(FILES ${dist}/icons/${px}/${TAMSOLO_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps)
endforeach()
install(FILES ${dist}/icons/${TAMSOLO_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${dist}/man/tamsolo-academy.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dist}/man/tamsolo-save.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME tamsolo-academy)
set(CPACK_PACKAGE_VENDOR Tamsolo)
set(CPACK_PACKAGE_CONTACT "Tamsolo <academy@tamsolo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "early-learning games for children of 2 to 6")
set(CPACK_PACKAGE_DESCRIPTION "A scrolling menu of illustrated buttons leads to tracing of letters,
digits and shapes, quizzes, picture books, colouring and narrated reveals;
stickers open new activities. Titles and praise are spoken, so a child needs
no reading.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://tamsolo.example/academy)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries (SDL2 and its image and font parts, OpenAL Soft, libsndfile, libcurl, ...) come from
# dpkg-shlibdeps, with the versions the binaries need; the rest is what the program looks for at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
