# Reads the Debian package's control data and file list and checks them against what it must hold.
#   cmake -DDEB=... -DVERSION=... -P check_deb.cmake

include(${CMAKE_CURRENT_LIST_DIR}/package_checks.cmake)
require_package("${DEB}")

function(field name value)
  run(dpkg-deb --field "${DEB}" ${name})
  string(STRIP "${output}" output)
  set(${value} "${output}" PARENT_SCOPE)
endfunction()

function(expect_field name expected)
  field(${name} actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${name} is \"${actual}\", not \"${expected}\"")
  endif()
endfunction()

run(dpkg --print-architecture)
string(STRIP "${output}" architecture)

expect_field(Package sorvane)
expect_field(Version "${VERSION}")
expect_field(Architecture "${architecture}")
expect_field(Section sound)
expect_field(Priority optional)

field(Maintainer maintainer)
if(NOT maintainer MATCHES "^[^<]+ <[^@>]+@[^>]+>$")
  message(FATAL_ERROR "Maintainer \"${maintainer}\" is not a name with an address")
endif()

# dpkg-shlibdeps names the libraries with their least versions; Qt's platform plugins come
# from a package it cannot see. A sanitizer's run-time library would betray a test build.
field(Depends depends)
foreach(pattern
    "(^|, )libc6 \\(>= [^)]+\\)" "(^|, )libstdc\\+\\+6 \\(>= [^)]+\\)"
    "(^|, )libqt6core6 \\(>= [^)]+\\)" "(^|, )libqt6gui6 \\(>= [^)]+\\)"
    "(^|, )libqt6widgets6 \\(>= [^)]+\\)" "(^|, )qt6-qpa-plugins(,|$)")
  if(NOT depends MATCHES "${pattern}")
    message(FATAL_ERROR "Depends lacks ${pattern}: ${depends}")
  endif()
endforeach()
if(depends MATCHES "libasan|libubsan")
  message(FATAL_ERROR "Depends names a sanitizer, so the program is no release build: ${depends}")
endif()

# Qt's Wayland platform plugin is packaged apart from the others.
expect_field(Recommends qt6-wayland)

# No maintainer scripts: the desktop's menu and icon caches follow through the triggers that
# desktop-file-utils and the icon theme hold on the folders our files go into.
run(dpkg-deb --ctrl-tarfile "${DEB}" COMMAND tar --list)
output_lines(members)
list(REMOVE_ITEM members "./")
list(SORT members)
if(NOT members STREQUAL "./control;./md5sums")
  message(FATAL_ERROR "The control archive holds ${members}, not only control and md5sums")
endif()

# Every file, and only these, with its mode; the folders above them are not listed.
set(expected_files
  "./usr/bin/sorvane -rwxr-xr-x"
  "./usr/share/applications/org.sorvane.Sorvane.desktop -rw-r--r--"
  "./usr/share/doc/sorvane/changelog.gz -rw-r--r--"
  "./usr/share/doc/sorvane/copyright -rw-r--r--"
  "./usr/share/icons/hicolor/32x32/apps/org.sorvane.Sorvane.png -rw-r--r--"
  "./usr/share/icons/hicolor/scalable/apps/org.sorvane.Sorvane.svg -rw-r--r--"
  "./usr/share/man/man1/sorvane.1.gz -rw-r--r--"
  "./usr/share/metainfo/org.sorvane.Sorvane.metainfo.xml -rw-r--r--"
)
run(dpkg-deb --contents "${DEB}")
output_lines(lines)
set(files "")
foreach(line IN LISTS lines)
  if(line MATCHES "^d")
    continue()
  endif()
  if(NOT line MATCHES "^([^ ]+) root/root +[0-9]+ [^ ]+ [^ ]+ (.+)$")
    message(FATAL_ERROR "An entry not owned by root or not a plain file: ${line}")
  endif()
  list(APPEND files "${CMAKE_MATCH_2} ${CMAKE_MATCH_1}")
endforeach()
list(SORT files)
if(NOT files STREQUAL expected_files)
  string(REPLACE ";" "\n  " files "${files}")
  message(FATAL_ERROR "The package holds:\n  ${files}")
endif()
