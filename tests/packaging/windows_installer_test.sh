#!/usr/bin/env bash
# Runs the Windows installer under Wine, in a prefix of the test's own, for one user or for all
# users: silently, the program is installed and shows its window; a second run, through its pages
# as a user goes through them, replaces it in place; and the uninstaller leaves no file or
# registry entry of ours behind.
#   windows_installer_test.sh CurrentUser|AllUsers SETUP VERSION SCRATCH PAGES
# PAGES is installer_pages.exe, which presses Next on each page and reads the last one.
set -euo pipefail

mode=$1 setup=$2 version=$3 scratch=$4 pages=$5

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ -f "$setup" ] || fail "$setup is missing: ./dev package makes it, as ./dev test does first"
case "$mode" in
  CurrentUser) hive=HKCU folders_root=LOCALAPPDATA menu_root=APPDATA ;;
  AllUsers) hive=HKLM folders_root=ProgramFiles menu_root=ProgramData ;;
  *) fail "unknown mode $mode" ;;
esac

rm -rf "$scratch"
mkdir -p "$scratch/home"
# Everything Wine writes stays in the scratch folder: its prefix and its idea of home.
export HOME="$scratch/home" WINEPREFIX="$scratch/prefix" WINEARCH=win32 WINEDEBUG=-all
# No Mono or Gecko to offer, and no menu entries for the desktop outside the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null || true' EXIT

# Wine's own command-line programs answer with CR LF line ends.
wine_text() {
  wine "$@" 2>/dev/null | tr -d '\r'
}

uninstall_key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"

registry_value() {
  wine_text reg query "$hive\\$uninstall_key\\Sorvane" /v "$1" |
    sed -n "s/^ *$1 \{4\}REG_[A-Z_]* \{4\}//p"
}

# The entries named Sorvane in the list of installed programs, of both hives.
entry_count() {
  local count=0 hive_name
  for hive_name in HKCU HKLM; do
    count=$((count + $(wine_text reg query "$hive_name\\$uninstall_key" /s |
      grep -c "^ *DisplayName \{4\}REG_SZ \{4\}Sorvane$" || true)))
  done
  echo "$count"
}

# Folder lists and registry files are read with every Wine process ended and the registry
# written out.
settle() {
  wineserver -k 2>/dev/null || true
  wineserver -w
}

# The files and folders of drive C, less the temporary folders that Wine and the installer
# use and the per-user program folder, which Windows keeps and which holds no file of ours.
drive_c_listing() {
  (cd "$WINEPREFIX/drive_c" && find . -mindepth 1) |
    grep -v -E '/(Temp|temp)(/|$)|^\./users/[^/]+/AppData/Local/Programs$' | sort
}

wineboot --init >"$scratch/wineboot.log" 2>&1 || { cat "$scratch/wineboot.log" >&2; fail "wineboot"; }
# Windows without a display: the null graphics driver gives real windows on no screen.
wine_text reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
settle
drive_c_listing >"$scratch/before.txt"

wine "$setup" /S "/$mode" || fail "the installer failed"

folder=$(registry_value InstallLocation)
expected_folder="$(wine_text cmd /c echo "%$folders_root%")"
[ "$mode" = CurrentUser ] && expected_folder="$expected_folder\\Programs"
expected_folder="$expected_folder\\Sorvane"
[ "$folder" = "$expected_folder" ] || fail "installed in \"$folder\", not \"$expected_folder\""
unix_folder=$(wine_text winepath -u "$folder")
[ -f "$unix_folder/sorvane.exe" ] || fail "no sorvane.exe in $folder"
[ -f "$unix_folder/uninstall.exe" ] || fail "no uninstall.exe in $folder"

menu_entry=$(wine_text winepath -u \
  "$(wine_text cmd /c echo "%$menu_root%")\\Microsoft\\Windows\\Start Menu\\Programs\\Sorvane.lnk")
[ -f "$menu_entry" ] || fail "no Start-menu entry at $menu_entry"

[ "$(registry_value DisplayName)" = Sorvane ] || fail "DisplayName is not Sorvane"
[ "$(registry_value DisplayVersion)" = "$version" ] || fail "DisplayVersion is not $version"
[ "$(registry_value DisplayIcon)" = "$folder\\sorvane.exe,0" ] || fail "DisplayIcon is not the program's"
[ "$(registry_value UninstallString)" = "\"$folder\\uninstall.exe\" /$mode" ] ||
  fail "UninstallString is $(registry_value UninstallString)"
[ "$(entry_count)" -eq 1 ] || fail "$(entry_count) entries named Sorvane after the first run"

# The installed program starts and shows its main window, captioned Sorvane.
wine "$unix_folder/sorvane.exe" >"$scratch/sorvane.log" 2>&1 &
program=$!
window_shown() {
  local handle class style procedure thread text
  while read -r handle class style procedure thread text; do
    [[ $style =~ ^[0-9a-f]{8}$ ]] || continue
    if ((0x$style & 0x10000000)) && [ "$text" = Sorvane ]; then
      return 0
    fi
  done < <(wine_text winedbg --command "info wnd")
  return 1
}
shown=no
for _ in $(seq 120); do
  kill -0 "$program" 2>/dev/null || { cat "$scratch/sorvane.log" >&2; fail "sorvane.exe ended"; }
  if window_shown; then
    shown=yes
    break
  fi
  sleep 0.5
done
[ "$shown" = yes ] || fail "sorvane.exe showed no visible window captioned Sorvane"
settle
wait "$program" 2>/dev/null || true

# The last page offers to start the program only to a user installing for themselves: an
# installation for all users runs elevated, perhaps as another account than the user's.
wine "$setup" "/$mode" &
installer=$!
offer=$(wine_text "$pages") || fail "the installer's pages did not lead to its last page"
wait "$installer" || fail "the second run of the installer failed"
expected_offer="run offered"
[ "$mode" = AllUsers ] && expected_offer="run not offered"
[ "$offer" = "$expected_offer" ] || fail "the last page says \"$offer\", not \"$expected_offer\""
[ "$(entry_count)" -eq 1 ] || fail "$(entry_count) entries named Sorvane after the second run"
[ "$(registry_value InstallLocation)" = "$folder" ] || fail "the second run moved the program"

# _?= runs the uninstaller in place, so this waits for it; it cannot remove its own file then.
# The folder after _?= must stand unquoted, which only a command line of cmd's keeps so.
printf '@"%s\\uninstall.exe" /S /%s _?=%s\r\n' "$folder" "$mode" "$folder" >"$scratch/uninstall.bat"
wine cmd /c "$(wine_text winepath -w "$scratch/uninstall.bat")" >/dev/null 2>&1 ||
  fail "the uninstaller failed"
rm "$unix_folder/uninstall.exe"
rmdir "$unix_folder" || fail "the uninstaller left files in $folder: $(ls -A "$unix_folder")"
[ ! -e "$menu_entry" ] || fail "the Start-menu entry is still there"
settle

drive_c_listing >"$scratch/after.txt"
diff -u "$scratch/before.txt" "$scratch/after.txt" >&2 || fail "drive C differs after uninstalling"
if grep -i -l sorvane "$WINEPREFIX"/*.reg >&2; then
  grep -i -n sorvane "$WINEPREFIX"/*.reg >&2
  fail "the registry still names Sorvane"
fi

rm -rf "$scratch"
