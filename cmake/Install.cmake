# What `cmake --install` puts in place (GNU layout under CMAKE_INSTALL_PREFIX): the program, its
# desktop entry and icon, the bash completion, the man page, the user's guide and the demo
# installation; then the Debian package made of the same files.
include(GNUInstallDirs)

set(VANTOR_DATA ${PROJECT_SOURCE_DIR}/data)
set(VANTOR_GENERATED ${PROJECT_BINARY_DIR}/data)
# Debian names the folder of a package's documents after the package.
set(VANTOR_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/vantor)
file(MAKE_DIRECTORY ${VANTOR_GENERATED})

if(TARGET vantor)
  install(TARGETS vantor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${VANTOR_DATA}/vantor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon: drawn once as SVG, rendered at the sizes menus and docks ask for when rsvg-convert
# (Debian package librsvg2-bin) is there; the SVG alone serves every size otherwise.
set(VANTOR_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${VANTOR_DATA}/vantor.svg DESTINATION ${VANTOR_ICON_DIR}/scalable/apps)
find_program(VANTOR_RSVG_CONVERT rsvg-convert)
if(VANTOR_RSVG_CONVERT)
  set(vantor_icons)
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${VANTOR_GENERATED}/icons/${size}x${size}/vantor.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTOR_GENERATED}/icons/${size}x${size}
      COMMAND ${VANTOR_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${VANTOR_DATA}/vantor.svg
      DEPENDS ${VANTOR_DATA}/vantor.svg
      COMMENT "Rendering the ${size}x${size} icon")
    list(APPEND vantor_icons ${png})
    install(FILES ${png} DESTINATION ${VANTOR_ICON_DIR}/${size}x${size}/apps)
  endforeach()
  add_custom_target(vantor_icons ALL DEPENDS ${vantor_icons})
else()
  message(STATUS "rsvg-convert not found: only the SVG icon is installed")
endif()

# Man pages go compressed, the way Debian keeps them; gzip -n leaves no time stamp inside.
find_program(VANTOR_GZIP gzip REQUIRED)
set(vantor_man ${VANTOR_GENERATED}/vantor.1.gz)
add_custom_command(OUTPUT ${vantor_man}
  COMMAND ${VANTOR_GZIP} -9n -c ${VANTOR_DATA}/vantor.1 > ${vantor_man}
  DEPENDS ${VANTOR_DATA}/vantor.1
  COMMENT "Compressing the man page")
set(vantor_changelog ${VANTOR_GENERATED}/changelog.gz)
add_custom_command(OUTPUT ${vantor_changelog}
  COMMAND ${VANTOR_GZIP} -9n -c ${VANTOR_DATA}/changelog > ${vantor_changelog}
  DEPENDS ${VANTOR_DATA}/changelog
  COMMENT "Compressing the package's change log")
add_custom_target(vantor_docs ALL DEPENDS ${vantor_man} ${vantor_changelog})
install(FILES ${vantor_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/tools/vantor-completion.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vantor)

# The package's change log in Debian's form points to the user's one, CHANGELOG.md.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  ${VANTOR_DATA}/copyright ${vantor_changelog}
  DESTINATION ${VANTOR_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${VANTOR_DOCDIR}/docs)

# The demo installation and its system folder, to be copied somewhere writable before use.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/demo ${PROJECT_SOURCE_DIR}/examples/demo-system
  DESTINATION ${CMAKE_INSTALL_DATADIR}/vantor/examples
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
