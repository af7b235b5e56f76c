#!/usr/bin/env python3
"""Reads every include of the program's code and fails on one that points against the layers'
direction: system <- runtime <- ui <- app, playlist <- ui, each toolkit implementing runtime.
Qt headers belong to toolkit/qt and app alone; windows.h is reached only through
system/windows_api.h, from the Windows files of system/, toolkit/win32 and app."""
import pathlib
import re
import sys

# What each layer may include of ours, besides itself.
ALLOWED = {
    "system": set(),
    "runtime": {"system"},
    "playlist": {"system"},
    "ui": {"playlist", "runtime", "system"},
    "toolkit/qt": {"runtime", "system", "resources"},
    "toolkit/win32": {"runtime", "system", "resources"},
    "app": {"ui", "playlist", "runtime", "system", "toolkit/qt", "toolkit/win32", "resources"},
}
QT_LAYERS = {"toolkit/qt", "app"}
WINDOWS_API = "system/windows_api.h"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    for layer in sorted(ALLOWED, key=len, reverse=True):
        if path == layer or path.startswith(layer + "/"):
            return layer
    return None


def may_reach_windows_api(path, layer):
    return (layer == "system" and path.endswith("_win.cpp")) or layer in {"toolkit/win32", "app"}


def faults_in(root, path):
    layer = layer_of(path)
    lines = (root / path).read_text(encoding="utf-8").splitlines()
    for number, line in enumerate(lines, 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        bracket, name = match.groups()
        where = f"{path}:{number}: {line.strip()}"
        if bracket == "<":
            if re.match(r"Q[A-Za-z]|Qt[A-Za-z]*/", name) and layer not in QT_LAYERS:
                yield f"{where}: Qt is drawn only in toolkit/qt and joined in app"
            if name.lower() == "windows.h" and path != WINDOWS_API:
                yield f"{where}: windows.h is reached only through {WINDOWS_API}"
            continue
        target = layer_of(name)
        if target is None:
            if "/" not in name and not name.endswith(".moc") and not name.startswith("sorvane_"):
                yield f"{where}: an include names the folder it reaches into"
            continue
        if name == WINDOWS_API and not may_reach_windows_api(path, layer):
            yield f"{where}: {WINDOWS_API} is for system/*_win.cpp, toolkit/win32 and app"
        elif target != layer and target not in ALLOWED[layer]:
            yield f"{where}: {layer} may not use {target}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = []
    for file in sorted(f for layer in ALLOWED for f in (root / layer).glob("**/*")):
        relative = file.relative_to(root).as_posix()
        if file.suffix in {".h", ".cpp"} and layer_of(relative):
            faults.extend(faults_in(root, relative))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
