# What `cmake --install` puts under the prefix, and the Debian package made of it (`cpack -G DEB`).
# The program finds its assets at <bin>/../share/tamsolo-academy, so the installed tree can move.

set(dist ${CMAKE_SOURCE_DIR}/dist)

install(TARGETS tamsolo-academy tamsolo-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Symbols bound at start, so the relocation table can be read-only all through the run (Debian's hardening).
target_link_options(tamsolo-academy PRIVATE -Wl,-z,relro,-z,now)
target_link_options(tamsolo-save PRIVATE -Wl,-z,relro,-z,now)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${TAMSOLO_INSTALL_ASSETDIR}
    PATTERN "*.md" EXCLUDE)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/tamsolo-academy)
install(FILES ${CMAKE_SOURCE_DIR}/CREDITS.md ${CMAKE_SOURCE_DIR}/README.md ${dist}/copyright DESTINATION ${docdir})
install(FILES ${dist}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME tamsolo-academy)
# The package leaves LICENSE out: its copyright file points at the same text in /usr/share/common-licenses.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${docdir} COMPONENT licence)

# Man pages and the changelog go in compressed, as Debian expects; -n keeps names and times out of the
# archives, so two builds give the same bytes.
set(gz_dir ${CMAKE_BINARY_DIR}/dist)
set(gz_files)
foreach(src IN ITEMS man/tamsolo-academy.6 man/tamsolo-save.1 changelog)
    cmake_path(GET src FILENAME name)
    add_custom_command(OUTPUT ${gz_dir}/${name}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${dist}/${src} ${gz_dir}/${name}
        COMMAND gzip -9nf ${gz_dir}/${name}
        DEPENDS ${dist}/${src} VERBATIM)
    list(APPEND gz_files ${gz_dir}/${name}.gz)
endforeach()
add_custom_target(tamsolo_compressed_docs ALL DEPENDS ${gz_files})
install(FILES ${gz_dir}/changelog.gz DESTINATION ${docdir})

install(FILES ${dist}/${TAMSOLO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${TAMSOLO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(px 48 128 256)
    install(FILES ${dist}/icons/${px}/${TAMSOLO_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps)
endforeach()
install(FILES ${dist}/icons/${TAMSOLO_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${gz_dir}/tamsolo-academy.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${gz_dir}/tamsolo-save.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME tamsolo-academy)
set(CPACK_PACKAGE_VENDOR Tamsolo)
set(CPACK_PACKAGE_CONTACT "Tamsolo <academy@tamsolo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "early-learning games for children of 2 to 6")
set(CPACK_PACKAGE_DESCRIPTION "A scrolling menu of illustrated buttons leads to tracing of letters,
digits and shapes, quizzes, picture books, colouring and narrated reveals;
stickers open new activities. Titles and praise are spoken, so a child needs
no reading.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# An educational program, so its binaries are in /usr/bin and not /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Everything but LICENSE (the default component holds every other rule).
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
# The libraries (SDL2 and its image and font parts, OpenAL Soft, libsndfile, ...) come from
# dpkg-shlibdeps, with the versions the binaries need; the rest is what the program looks for at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is loaded when first used, so dpkg-shlibdeps does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 | libcurl4t64, fonts-comic-neue | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# The package's files are dated by the newest changelog entry, as dpkg-buildpackage dates them, unless
# SOURCE_DATE_EPOCH says otherwise: the same sources give the same package.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dist}/changelog)
file(STRINGS ${dist}/changelog trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
string(REGEX REPLACE "^.*>  " "" released "${trailer}")
execute_process(COMMAND date -u -d "${released}" +%s OUTPUT_VARIABLE released_epoch
    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE date_failed ERROR_QUIET)
if(date_failed OR NOT released_epoch MATCHES "^[0-9]+$")
    message(WARNING "dist/changelog: no date in \"${trailer}\"; the package's files get the time of packing")
else()
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackDates.cmake)
    file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} @ONLY CONTENT
        "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n    set(ENV{SOURCE_DATE_EPOCH} @released_epoch@)\nendif()\n")
endif()
include(CPack)
