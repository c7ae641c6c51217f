# Install rules and the Debian package (`make deb`): the three programs, the menu entry and
# its icon, the manual pages, the AppStream data, the README, the changelog and the licence.
include(GNUInstallDirs)

set(ISING_APP_ID org.example.isinga)
# The window's class is the application's ID, as the menu entry's StartupWMClass says.
target_compile_definitions(ising_sdl_backend PRIVATE ISING_APP_ID="${ISING_APP_ID}")
set(ISING_RELEASE_DATE 2026-12-24) # of the release PROJECT_VERSION names
set(ISING_MAINTAINER "Model Isinga maintainers <isinga@example.org>" CACHE STRING
  "Name and address in the package's Maintainer field and its changelog")
set(ISING_WEB "https://isinga.example.org" CACHE STRING
  "Where the project's pages are published; the AppStream screenshot is looked for there")

set(pkg_src ${CMAKE_SOURCE_DIR}/packaging)
set(pkg_out ${CMAKE_BINARY_DIR}/packaging)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)

install(TARGETS ising ising-headless ising-sweep RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${pkg_src}/${ISING_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${doc_dir})
# The pages and pictures the README links to, so that its links hold where it is installed.
file(GLOB doc_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md ${CMAKE_SOURCE_DIR}/docs/*.png
  ${CMAKE_SOURCE_DIR}/docs/*.svg)
install(FILES ${doc_pages} DESTINATION ${doc_dir}/docs)

configure_file(${pkg_src}/${ISING_APP_ID}.metainfo.xml.in ${pkg_out}/${ISING_APP_ID}.metainfo.xml
  @ONLY)
install(FILES ${pkg_out}/${ISING_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The licence in Debian's machine-readable form, from the one LICENSE file.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby" terms_start)
string(SUBSTRING "${licence}" ${terms_start} -1 ISING_LICENCE_TERMS)
string(STRIP "${ISING_LICENCE_TERMS}" ISING_LICENCE_TERMS)
string(REPLACE "\n\n" "\n.\n" ISING_LICENCE_TERMS "${ISING_LICENCE_TERMS}")
string(REPLACE "\n" "\n " ISING_LICENCE_TERMS " ${ISING_LICENCE_TERMS}")
configure_file(${pkg_src}/copyright.in ${pkg_out}/copyright @ONLY)
install(FILES ${pkg_out}/copyright DESTINATION ${doc_dir})

# Manual pages and the changelog compressed as Debian wants them: gzip -9, no name or time.
execute_process(COMMAND date -R -u -d "${ISING_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE ISING_RELEASE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${pkg_src}/changelog.in ${pkg_out}/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/docs/ising.1.in ${pkg_out}/ising.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/docs/ising-headless.1.in ${pkg_out}/ising-headless.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/docs/ising-sweep.1.in ${pkg_out}/ising-sweep.1 @ONLY)
set(gzipped)
foreach(name changelog ising.1 ising-headless.1 ising-sweep.1)
  add_custom_command(OUTPUT ${pkg_out}/${name}.gz
    COMMAND sh -c "gzip -9n < '${pkg_out}/${name}' > '${pkg_out}/${name}.gz'"
    DEPENDS ${pkg_out}/${name} VERBATIM)
  list(APPEND gzipped ${pkg_out}/${name}.gz)
endforeach()
install(FILES ${pkg_out}/changelog.gz DESTINATION ${doc_dir})
install(FILES ${pkg_out}/ising.1.gz ${pkg_out}/ising-headless.1.gz ${pkg_out}/ising-sweep.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The icon: our SVG, and PNGs at the usual sizes drawn from it.
set(icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${pkg_src}/ising.svg DESTINATION ${icon_dir}/scalable/apps
  RENAME ${ISING_APP_ID}.svg)
find_program(RSVG_CONVERT rsvg-convert)
set(icons)
if(RSVG_CONVERT)
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${pkg_out}/icons/${size}/${ISING_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${pkg_out}/icons/${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${pkg_src}/ising.svg
      DEPENDS ${pkg_src}/ising.svg VERBATIM)
    install(FILES ${png} DESTINATION ${icon_dir}/${size}x${size}/apps)
    list(APPEND icons ${png})
  endforeach()
else()
  message(WARNING "rsvg-convert (librsvg2-bin) missing: only the SVG icon is installed")
endif()
add_custom_target(ising_install_files ALL DEPENDS ${gzipped} ${icons})

# ---- the Debian package ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT ${ISING_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ISING_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends as dpkg-shlibdeps finds them in the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive simulator of the two-dimensional Ising model")
# The synopsis is the summary; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Model Isinga shows a lattice of up to 360 x 360 spins live in a 640 x 480,
16-colour window and relaxes it by the Metropolis Monte Carlo method, for
students and teachers of statistical physics who want to watch a phase
transition happen. It measures the magnetisation, its means, the energy and
the fluctuation, and draws the magnetisation against time, the spin
correlations and the histogram of the magnetisation. F12 saves the screen and
the data as files for a report. The screen texts are Polish or English:
the user's language where it is English or another, Polish where it is
Polish or not set, and F2 changes it at any time.
.
The package also holds ising-headless, the same program driven by a key
script without a window, for scripted runs and tests, and ising-sweep, which
runs the engine over a range of temperatures and lattice sizes on every
processor and writes a table of the means with their errors and a picture of
the phase transition.")
include(CPack)
