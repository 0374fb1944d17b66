# Install rules, `uninstall` and the Debian package.
#
# `cmake --install build [--prefix P]` (or `make install PREFIX=P`) puts the program in P/bin
# (default /usr/local); `cmake --build build --target uninstall` removes what the last install
# wrote; `cpack` in the build dir makes kaldorex_<version>_<arch>.deb for /usr.
#
# Run as `cmake -DRECORD=<install_record.txt> -P packaging.cmake`, this file is the uninstall
# script itself, so the rules and their undoing stay side by side. The record is written by the
# install itself (CPack's staging install leaves it alone), so that building the package between
# an install and its uninstall changes nothing.

if(CMAKE_SCRIPT_MODE_FILE)
  # The record of the last install: its files, and the folders it created.
  set(files "")
  set(dirs "")
  # Not CMake's install_manifest.txt: building the package rewrites it with the package's files.
  if(NOT EXISTS "${RECORD}")
    message(FATAL_ERROR "nothing to uninstall: ${RECORD} not found (run the install first)")
  endif()
  file(STRINGS "${RECORD}" lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^file (.*)$")
      list(APPEND files "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^dir (.*)$")
      list(APPEND dirs "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  foreach(path IN LISTS files)
    if(EXISTS "$ENV{DESTDIR}${path}" OR IS_SYMLINK "$ENV{DESTDIR}${path}")
      message(STATUS "Removing: $ENV{DESTDIR}${path}")
      file(REMOVE "$ENV{DESTDIR}${path}")
    endif()
  endforeach()
  # Deepest first; a folder that holds anything else stays.
  list(SORT dirs ORDER DESCENDING)
  foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY "$ENV{DESTDIR}${dir}")
      file(GLOB left "$ENV{DESTDIR}${dir}/*" "$ENV{DESTDIR}${dir}/.*")
      if(NOT left)
        message(STATUS "Removing: $ENV{DESTDIR}${dir}/")
        file(REMOVE_RECURSE "$ENV{DESTDIR}${dir}")
      endif()
    endif()
  endforeach()
  file(REMOVE "${RECORD}")
  return()
endif()

include(GNUInstallDirs)

# Debian wants manual pages and long documents compressed, without a timestamp in the gzip
# header so that two builds give the same package.
find_program(KALDOREX_GZIP gzip)
set(kaldorex_gz "")
if(KALDOREX_GZIP)
  set(kaldorex_gz .gz)
endif()
set(kaldorex_doc_out ${CMAKE_BINARY_DIR}/doc)
set(kaldorex_doc_files)
function(kaldorex_doc_file source name)
  if(KALDOREX_GZIP)
    set(out ${kaldorex_doc_out}/${name}.gz)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${kaldorex_doc_out}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${kaldorex_doc_out}/${name}
      COMMAND ${KALDOREX_GZIP} -9nf ${kaldorex_doc_out}/${name}
      DEPENDS ${source}
      VERBATIM)
  else()
    set(out ${kaldorex_doc_out}/${name})
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${out}
      DEPENDS ${source}
      VERBATIM)
  endif()
  set(kaldorex_doc_files ${kaldorex_doc_files} ${out} PARENT_SCOPE)
  set(kaldorex_doc_${name} ${out} PARENT_SCOPE)
endfunction()

# The French page is the default one (the program speaks French); the English one is found by
# `man` under an English locale.
kaldorex_doc_file(${CMAKE_SOURCE_DIR}/doc/kaldorex.1 kaldorex.1)
set(kaldorex_man_fr ${kaldorex_doc_kaldorex.1})
kaldorex_doc_file(${CMAKE_SOURCE_DIR}/doc/kaldorex.en.1 kaldorex.en.1)
set(kaldorex_man_en ${kaldorex_doc_kaldorex.en.1})
kaldorex_doc_file(${CMAKE_SOURCE_DIR}/README.md README.md)
set(kaldorex_readme ${kaldorex_doc_README.md})
kaldorex_doc_file(${CMAKE_SOURCE_DIR}/doc/changelog changelog)
set(kaldorex_changelog ${kaldorex_doc_changelog})
add_custom_target(kaldorex_docs ALL DEPENDS ${kaldorex_doc_files})

# Before the first file: the folders this install is about to create.
set(kaldorex_install_dirs
    ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_MANDIR}/en/man1
    ${CMAKE_INSTALL_DOCDIR} ${CMAKE_INSTALL_DATAROOTDIR}/applications
    ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
set(kaldorex_record ${CMAKE_BINARY_DIR}/install_record.txt)
install(CODE "
  set(kaldorex_created \"\")
  foreach(dir ${kaldorex_install_dirs})
    set(path \"\${CMAKE_INSTALL_PREFIX}/\${dir}\")
    while(NOT IS_DIRECTORY \"\$ENV{DESTDIR}\${path}\" AND NOT path STREQUAL \"/\")
      list(APPEND kaldorex_created \"\${path}\")
      get_filename_component(path \"\${path}\" DIRECTORY)
    endwhile()
  endforeach()
")

install(TARGETS kaldorex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${kaldorex_man_fr} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        RENAME kaldorex.1${kaldorex_gz})
install(FILES ${kaldorex_man_en} DESTINATION ${CMAKE_INSTALL_MANDIR}/en/man1
        RENAME kaldorex.1${kaldorex_gz})
install(FILES ${kaldorex_readme} ${kaldorex_changelog} ${CMAKE_SOURCE_DIR}/doc/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/kaldorex.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/doc/kaldorex.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
# The lintian override belongs to the Debian package alone: CPack puts it into the package's
# staging folder, so that an install into a prefix never carries it.
set(kaldorex_package_only ${CMAKE_BINARY_DIR}/kaldorex_package_only.cmake)
file(WRITE ${kaldorex_package_only} "
set(dir \"\${CPACK_TEMPORARY_DIRECTORY}\${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides\")
file(MAKE_DIRECTORY \"\${dir}\")
file(COPY_FILE \"${CMAKE_SOURCE_DIR}/doc/lintian-overrides\" \"\${dir}/kaldorex\")
file(CHMOD \"\${dir}/kaldorex\" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
")
set(CPACK_PRE_BUILD_SCRIPTS ${kaldorex_package_only})

# After the last file: the record for `uninstall`, kept across installs into the same place.
install(CODE "
  # A plain prefix test: the build dir's path may hold characters that a regular expression reads.
  string(FIND \"\$ENV{DESTDIR}\" \"${CMAKE_BINARY_DIR}/_CPack_Packages/\" staging)
  if(NOT staging EQUAL 0)
    set(record \"${kaldorex_record}\")
    set(dirs \"\${kaldorex_created}\")
    if(EXISTS \"\${record}\")
      file(STRINGS \"\${record}\" lines REGEX \"^dir \")
      foreach(line IN LISTS lines)
        string(SUBSTRING \"\${line}\" 4 -1 dir)
        list(APPEND dirs \"\${dir}\")
      endforeach()
    endif()
    list(REMOVE_DUPLICATES dirs)
    set(text \"\")
    foreach(path IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      string(APPEND text \"file \${path}\\n\")
    endforeach()
    foreach(path IN LISTS dirs)
      string(APPEND text \"dir \${path}\\n\")
    endforeach()
    file(WRITE \"\${record}\" \"\${text}\")
  endif()
")

add_custom_target(
  uninstall
  COMMAND ${CMAKE_COMMAND} -DRECORD=${kaldorex_record} -P ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Removing the files of the last install"
  VERBATIM)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kaldorex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "L'équipe kaldorex <kaldorex@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "loudspeaker cabinet and crossover calculator for DIY builders")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "kaldorex is a full-screen, keyboard-driven calculator in French for
people who build their own loudspeaker cabinets. From the parameters of
a driver, the size of a cabinet or the data of a crossover it computes
bass-reflex and closed-box volumes and tunings, panel cut sizes, vent
lengths, passive 2-way and 3-way crossover components, impedance
compensation and attenuation networks, and it measures the small-signal
parameters of a driver from its impedance curve. A short formulary
recalls the physics involved. It needs a terminal of at least 80 columns
and 25 rows.

En français : kaldorex est une calculatrice plein écran, entièrement au
clavier, pour l'amateur qui construit ses enceintes acoustiques :
volumes bass-reflex et clos, cotes de menuiserie, évents, filtres
passifs 2 et 3 voies, compensation d'impédance, atténuation, et mesure
des paramètres d'un haut-parleur.")

# Without dpkg-shlibdeps CPack would quietly write a package with no dependencies at all.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/kaldorex_cpack_checks.cmake)
# Nor does dpkg-shlibdeps see that packed relocations (DT_RELR) need the loader of glibc 2.36.
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "set(kaldorex_program \"${CMAKE_BINARY_DIR}/kaldorex\")\n")
file(APPEND ${CPACK_PROJECT_CONFIG_FILE} [=[
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(KALDOREX_SHLIBDEPS dpkg-shlibdeps)
  if(NOT KALDOREX_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps not found: install dpkg-dev to build the package")
  endif()
  execute_process(COMMAND readelf -d "${kaldorex_program}" OUTPUT_VARIABLE dynamic ERROR_QUIET)
  if(dynamic MATCHES "\(RELR\)")
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.36)")
  endif()
endif()
]=])

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/\\\\.cache/")

include(CPack)
