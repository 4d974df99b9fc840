# Install rules: the programs, their help files and manual pages, the README, the licence, the
# changelog and the bash completion.
# An installed program finds its help files from its own location (<bin>/../share/korvane), so
# the relative path from the program folder to the data folder is compiled in; the build tree's
# programs find the copy of data/ made beside them (<build>/data).
include(GNUInstallDirs)

set(KV_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME})
file(RELATIVE_PATH kv_data_from_program ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${KV_INSTALL_DATADIR})
set_property(SOURCE platform/installed_data.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             KV_DATA_FROM_PROGRAM="${kv_data_from_program}" KV_BUILD_DATA_FROM_PROGRAM="data")

# Copies files into a folder of the build tree at build time (kept up to date); `compress`
# gzips them as Debian installs manual pages.
function(kv_build_copies target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "COMPRESS" "" "FILES")
  set(outputs)
  foreach(source ${arg_FILES})
    get_filename_component(name ${source} NAME)
    if(arg_COMPRESS)
      set(output ${CMAKE_BINARY_DIR}/${folder}/${name}.gz)
      add_custom_command(OUTPUT ${output} DEPENDS ${source}
                         COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${folder}
                         COMMAND gzip -9nc ${source} > ${output} VERBATIM)
    else()
      set(output ${CMAKE_BINARY_DIR}/${folder}/${name})
      add_custom_command(OUTPUT ${output} DEPENDS ${source}
                         COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output} VERBATIM)
    endif()
    list(APPEND outputs ${output})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
  set(${target}_outputs ${outputs} PARENT_SCOPE)
endfunction()

file(GLOB kv_help_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/*.HLP)
kv_build_copies(kv_build_data data FILES ${kv_help_files})
file(GLOB kv_manual_pages CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/man/*.1)
kv_build_copies(kv_manual_gz man COMPRESS FILES ${kv_manual_pages})

# The changelog in Debian's form, which a package's documentation carries (changelog.gz).
set(KV_PACKAGE_MAINTAINER "Korvane maintainers <maintainers@korvane.invalid>"
    CACHE STRING "The Maintainer field of the Debian package and the changelog's signer")
configure_file(cmake/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
kv_build_copies(kv_changelog_gz doc COMPRESS FILES ${CMAKE_BINARY_DIR}/changelog)

install(TARGETS vindar katul boltex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${kv_help_files} DESTINATION ${KV_INSTALL_DATADIR})
install(FILES ${kv_manual_gz_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
install(FILES ${kv_changelog_gz_outputs} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# One completion script for the three programs, under each name, where bash-completion loads a
# command's completion from when it is first completed.
foreach(program vindar katul boltex)
  install(FILES completion/korvane.bash RENAME ${program}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endforeach()

if(KV_BUILD_TESTS)
  add_test(NAME man_pages COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/man/render_pages.sh
                                  ${CMAKE_CURRENT_SOURCE_DIR}/man)
endif()
