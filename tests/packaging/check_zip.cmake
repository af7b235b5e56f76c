# Unpacks the portable zip and checks that it holds the stripped 32-bit sorvane.exe, needing no
# DLL beyond Windows' own and carrying the project's version, a README for Windows users and the
# licence, the two texts with Windows line ends.
#   cmake -DZIP=... -DVERSION=... -DSOURCE_DIR=... -DSCRATCH=... -DOBJDUMP=... -DWINDRES=...
#         -P check_zip.cmake

include(${CMAKE_CURRENT_LIST_DIR}/package_checks.cmake)
require_package("${ZIP}")

run(${CMAKE_COMMAND} -E tar tf "${ZIP}")
output_lines(members)
list(SORT members)
if(NOT members STREQUAL "LICENSE.txt;README.txt;sorvane.exe")
  message(FATAL_ERROR "The zip holds ${members}, not sorvane.exe, README.txt and LICENSE.txt")
endif()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${ZIP}" WORKING_DIRECTORY "${SCRATCH}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The zip does not unpack: ${result}")
endif()

# file(READ) drops carriage returns, so the licence is compared as a file.
file(READ "${SOURCE_DIR}/LICENSE" expected)
string(REPLACE "\n" "\r\n" expected "${expected}")
file(WRITE "${SCRATCH}/expected" "${expected}")
file(SHA256 "${SCRATCH}/expected" expected_hash)
file(SHA256 "${SCRATCH}/LICENSE.txt" actual_hash)
if(NOT actual_hash STREQUAL expected_hash)
  message(FATAL_ERROR "LICENSE.txt is not LICENSE with Windows line ends")
endif()

# The README is the Windows user's: each line ends in CR LF, it names every file of the zip and
# this version, and it tells no one to build anything.
file(READ "${SCRATCH}/README.txt" readme HEX)
string(REGEX REPLACE "(..)" "\\1 " bytes "${readme}")
string(REGEX MATCHALL "0a " line_feeds "${bytes}")
string(REGEX MATCHALL "0d 0a " line_ends "${bytes}")
list(LENGTH line_feeds line_feed_count)
list(LENGTH line_ends line_end_count)
if(line_feed_count EQUAL 0 OR NOT line_feed_count EQUAL line_end_count
    OR NOT bytes MATCHES "0d 0a $")
  message(FATAL_ERROR "README.txt has a line that does not end in CR LF")
endif()
file(READ "${SCRATCH}/README.txt" readme)
foreach(expected IN LISTS members ITEMS "${VERSION}")
  string(FIND "${readme}" "${expected}" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "README.txt does not name ${expected}")
  endif()
endforeach()
string(TOLOWER "${readme}" lower_readme)
foreach(tool "./dev" "cmake" "ninja" "apt " "apt-get" "sudo" "dpkg" "makensis" "mingw" "wine ")
  string(FIND "${lower_readme}" "${tool}" position)
  if(NOT position EQUAL -1)
    message(FATAL_ERROR "README.txt tells of building: it names ${tool}")
  endif()
endforeach()

run(file --brief "${SCRATCH}/sorvane.exe")
if(NOT output MATCHES "^PE32 executable \\(GUI\\) Intel 80386" OR NOT output MATCHES "stripped")
  message(FATAL_ERROR "sorvane.exe is not a stripped 32-bit Windows program: ${output}")
endif()

# MinGW's own run-time DLLs (libstdc++-6, libgcc_s_dw2-1, libwinpthread-1) are not on Windows.
run("${OBJDUMP}" --private-headers "${SCRATCH}/sorvane.exe")
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${output}")
if(NOT imports)
  message(FATAL_ERROR "sorvane.exe imports no DLL at all, so its headers were not read")
endif()
foreach(import IN LISTS imports)
  if(import MATCHES "DLL Name: lib")
    message(FATAL_ERROR "sorvane.exe needs a DLL that Windows does not ship: ${import}")
  endif()
endforeach()

# The version resource and the manifest, read back from the program.
run("${WINDRES}" --input "${SCRATCH}/sorvane.exe" --input-format coff --output-format rc)
string(REPLACE "." ", " numbers "${VERSION}")
foreach(expected
    "\n FILEVERSION ${numbers}\n" "\n PRODUCTVERSION ${numbers}\n"
    "name=\"\"Sorvane.Sorvane\"\" version=\"\"${VERSION}\"\"")
  string(FIND "${output}" "${expected}" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "sorvane.exe's resources lack ${expected}:\n${output}")
  endif()
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
