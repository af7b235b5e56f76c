# Installs the build into a fresh prefix and checks that each file lands in its place.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPREFIX=... -DAPPSTREAMCLI=... -P check_install.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result
  OUTPUT_QUIET
)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

if(NOT EXISTS "${PREFIX}/bin/sorvane" OR IS_DIRECTORY "${PREFIX}/bin/sorvane")
  message(FATAL_ERROR "bin/sorvane was not installed")
endif()

# Installed path, then the file it must be a copy of.
set(expected
  "share/applications/org.sorvane.Sorvane.desktop" "${SOURCE_DIR}/resources/org.sorvane.Sorvane.desktop"
  "share/metainfo/org.sorvane.Sorvane.metainfo.xml" "${BUILD_DIR}/resources/org.sorvane.Sorvane.metainfo.xml"
  "share/icons/hicolor/32x32/apps/org.sorvane.Sorvane.png" "${SOURCE_DIR}/resources/sorvane.png"
  "share/icons/hicolor/scalable/apps/org.sorvane.Sorvane.svg" "${SOURCE_DIR}/resources/sorvane.svg"
)
list(LENGTH expected count)
math(EXPR last "${count} - 1")
foreach(index RANGE 0 ${last} 2)
  math(EXPR source_index "${index} + 1")
  list(GET expected ${index} installed)
  list(GET expected ${source_index} source)
  if(NOT EXISTS "${PREFIX}/${installed}")
    message(FATAL_ERROR "${installed} was not installed")
  endif()
  file(SHA256 "${PREFIX}/${installed}" installed_hash)
  file(SHA256 "${source}" source_hash)
  if(NOT installed_hash STREQUAL source_hash)
    message(FATAL_ERROR "${installed} differs from ${source}")
  endif()
endforeach()

# The installed metainfo finds its desktop entry where a software centre looks for it.
execute_process(
  COMMAND "${APPSTREAMCLI}" validate-tree --no-net "${PREFIX}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE report
  ERROR_VARIABLE report
)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree failed (${result}):\n${report}")
endif()

file(REMOVE_RECURSE "${PREFIX}")
