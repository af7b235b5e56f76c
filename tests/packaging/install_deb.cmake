# Installs the Debian package with dpkg into a fresh root of its own, checks the installed
# files, then purges the package and checks that it took every file with it.
#   cmake -DDEB=... -DVERSION=... -DROOT=... -DAPPSTREAMCLI=... -DDESKTOP_FILE_VALIDATE=...
#         -P install_deb.cmake

include(${CMAKE_CURRENT_LIST_DIR}/package_checks.cmake)
require_package("${DEB}")

file(REMOVE_RECURSE "${ROOT}")
file(MAKE_DIRECTORY "${ROOT}/var/lib/dpkg/info" "${ROOT}/var/lib/dpkg/updates")
file(TOUCH "${ROOT}/var/lib/dpkg/status")
# The root holds no other package, so the dependencies cannot be met there.
set(dpkg dpkg --root=${ROOT} --log=/dev/null --force-not-root --force-bad-path)

run(${dpkg} --force-depends --install "${DEB}")
run(${dpkg} --status sorvane)
if(NOT output MATCHES "\nStatus: install ok installed\n")
  message(FATAL_ERROR "dpkg does not count sorvane as installed:\n${output}")
endif()

set(usr "${ROOT}/usr")
# The installed program runs on the system's libraries; --version needs no display.
run("${usr}/bin/sorvane" --version)
if(NOT output MATCHES "^Sorvane [0-9]")
  message(FATAL_ERROR "sorvane --version printed: ${output}")
endif()
run("${DESKTOP_FILE_VALIDATE}" "${usr}/share/applications/org.sorvane.Sorvane.desktop")
run("${APPSTREAMCLI}" validate-tree --no-net "${usr}")

file(STRINGS "${usr}/share/doc/sorvane/copyright" copyright)
list(GET copyright 0 format)
if(NOT format STREQUAL "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
   OR NOT "License: GPL-3+" IN_LIST copyright)
  message(FATAL_ERROR "The copyright file is not the machine-readable GPL-3+ one")
endif()

run(gzip --decompress --stdout "${usr}/share/doc/sorvane/changelog.gz")
string(FIND "${output}" "sorvane (${VERSION}) " position)
if(NOT position EQUAL 0)
  message(FATAL_ERROR "The changelog does not begin with version ${VERSION}:\n${output}")
endif()

run(${dpkg} --purge sorvane)
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
list(FILTER left EXCLUDE REGEX "^var(/lib(/dpkg(/.*)?)?)?$")
if(left)
  string(REPLACE ";" "\n  " left "${left}")
  message(FATAL_ERROR "Purging the package left behind:\n  ${left}")
endif()

file(REMOVE_RECURSE "${ROOT}")
