# Copies a text file with Windows line ends, for Notepad and the installer's licence page.
#   cmake -DINPUT=... -DOUTPUT=... -P with_crlf.cmake

# file(READ) drops carriage returns, so a text with Windows line ends comes out the same.
file(READ "${INPUT}" text)
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
