"""Reads Main and About as a screen reader reads them, over AT-SPI.

Run inside a session bus of its own (dbus-run-session), which starts the accessibility bus and
its registry on demand and stops them with it. Starts its own X server and the program in a
fresh music folder on a drive of its own (the shared-memory file system, beside "/"), moves the
source drive with the arrow keys as the keyboard would (xdotool), presses About, OK and Close
through AT-SPI, and stops the server after.
usage: read_windows_test.py PROGRAM
"""

import os
import subprocess
import sys
import tempfile
import time

# A desktop's own display or accessibility bus would lead the reader to the desktop's programs.
for name in ("DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS"):
    os.environ.pop(name, None)

import pyatspi  # noqa: E402  (after the environment is cleared: it connects on import)
from gi.repository import GLib  # noqa: E402

PATIENCE = 20  # seconds for the program to show a window
# A file system of its own, so that the program lists a second drive: the one it starts on.
SECOND_DRIVE = "/dev/shm"


def wait_for(find, what):
    """Asks again until find() gives something; AT-SPI learns of a new window only in time.
    Meanwhile the events that the program sends are taken in."""
    deadline = time.monotonic() + PATIENCE
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        found = find()
        if found:
            return found
        time.sleep(0.05)
    raise AssertionError("never found " + what)


def start_x_server():
    ready, told = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(told), "-nolisten", "tcp", "-screen", "0", "800x600x24"],
        pass_fds=(told,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(told)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(ready, 16)
        if not chunk:
            raise AssertionError("the X server did not start")
        number += chunk
    os.close(ready)
    return server, ":" + number.decode().strip()


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def named(node, role, name):
    for found in descendants(node):
        if found.getRole() == role and found.name == name:
            return found
    raise AssertionError(f"no {pyatspi.Role(role)} named {name!r}")


def has(node, state):
    return node.getState().contains(state)


def related(node, relation):
    return [r.getTarget(i).name for r in node.getRelationSet()
            if r.getRelationType() == relation for i in range(r.getNTargets())]


def text_of(node):
    return node.queryText().getText(0, -1)


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))


def program(name):
    return next((app for app in pyatspi.Registry.getDesktop(0)
                 if app is not None and app.name == name), None)


def window(app, role):
    return next((child for child in app if child is not None and child.getRole() == role), None)


def check_main(main, folder):
    source = named(main, pyatspi.ROLE_COMBO_BOX, "MP3 Directory drive")
    target = named(main, pyatspi.ROLE_COMBO_BOX, "Target Playlist Directory drive")
    assert text_of(source) and text_of(source) == text_of(target), "the drive is the value"
    assert related(source, pyatspi.RELATION_LABELLED_BY) == ["MP3 Directory"]
    assert source[0].getRole() == pyatspi.ROLE_LIST and source[0].name == source.name

    folders = named(main, pyatspi.ROLE_LIST, "MP3 Directory folder")
    assert related(folders, pyatspi.RELATION_LABELLED_BY) == ["MP3 Directory"]
    assert folders.description == folder, folders.description
    rows = {row.name: row for row in folders}
    open_row, subfolder = rows[os.path.basename(folder)], rows["Albums"]
    assert open_row.description.startswith("open, level "), open_row.description
    assert has(open_row, pyatspi.STATE_EXPANDED) and has(subfolder, pyatspi.STATE_COLLAPSED)

    name_box = named(main, pyatspi.ROLE_TEXT, "Playlist Filename")
    assert text_of(name_box) == "Playme.m3u"
    assert related(name_box, pyatspi.RELATION_LABELLED_BY) == ["Playlist Filename:"]
    # The captions' names are their texts without the marks of their access keys.
    assert has(named(main, pyatspi.ROLE_PUSH_BUTTON, "Generate"), pyatspi.STATE_IS_DEFAULT)
    named(main, pyatspi.ROLE_PANEL, "Target Playlist Directory")

    # No window manager runs here to give Main the focus, so nothing in it may claim to have it.
    focused = [node.name for node in descendants(main) if has(node, pyatspi.STATE_FOCUSED)]
    assert focused == [], focused


def focus_events():
    """Records each object that the program says has taken the focus: role, name, parent's name."""
    told = []

    def record(event):
        if event.detail1:
            source = event.source
            told.append((source.getRole(), source.name, source.parent.name if source.parent else ""))

    pyatspi.Registry.registerEventListener(record, "object:state-changed:focused")
    return told


def check_arrow_keys_tell_the_drive(main, display, told):
    """Up and Down on the source drive, its list closed: each new drive is told as the focus on
    its row of the chooser's list, which a reader reads out; the chooser itself keeps its name."""
    source = named(main, pyatspi.ROLE_COMBO_BOX, "MP3 Directory drive")
    keyboard = dict(os.environ, DISPLAY=display)
    # The window gets the input focus as a window manager would give it; Drive1 has Main's focus.
    subprocess.run(["xdotool", "search", "--name", "^Sorvane$", "windowfocus"], env=keyboard,
                   check=True)
    wait_for(lambda: has(source, pyatspi.STATE_FOCUSED), "the focus on Drive1")
    for key, drive in (("Up", "/"), ("Down", SECOND_DRIVE)):
        del told[:]
        subprocess.run(["xdotool", "key", key], env=keyboard, check=True)
        wait_for(lambda: text_of(source) == drive, "the drive " + drive + " after " + key)
        row = (pyatspi.ROLE_LIST_ITEM, drive, "MP3 Directory drive")
        wait_for(lambda: row in told, f"{drive} told after {key}: {told}")
        assert source.name == "MP3 Directory drive", source.name


def check_about(about):
    assert about.name == "About Sorvane 1.0" and has(about, pyatspi.STATE_MODAL)
    credit = [node for node in descendants(about) if node.getRole() == pyatspi.ROLE_LABEL]
    assert len(credit) == 1 and "Sorvane" in credit[0].name, [node.name for node in credit]
    picture = [node for node in descendants(about) if node.getRole() == pyatspi.ROLE_IMAGE]
    assert [node.name for node in picture] == ["A record and its notes turning into a playlist"]
    return named(about, pyatspi.ROLE_PUSH_BUTTON, "OK")


def main():
    server, display = start_x_server()
    try:
        assert os.path.ismount(SECOND_DRIVE), SECOND_DRIVE + " is no file system of its own"
        with tempfile.TemporaryDirectory(dir=SECOND_DRIVE) as music:
            folder = os.path.join(music, "a11y-music")
            os.makedirs(os.path.join(folder, "Albums"))
            environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            told = focus_events()
            sorvane = subprocess.Popen([sys.argv[1]], cwd=folder, env=environment)
            try:
                app = wait_for(lambda: program("Sorvane"), "the program")
                main_window = wait_for(lambda: window(app, pyatspi.ROLE_FRAME), "Main")
                check_main(main_window, folder)
                check_arrow_keys_tell_the_drive(main_window, display, told)

                press(named(main_window, pyatspi.ROLE_PUSH_BUTTON, "About"))
                about = wait_for(lambda: window(app, pyatspi.ROLE_DIALOG), "About")
                press(check_about(about))
                wait_for(lambda: window(app, pyatspi.ROLE_DIALOG) is None, "About closed")

                press(named(main_window, pyatspi.ROLE_PUSH_BUTTON, "Close"))
                assert sorvane.wait(timeout=PATIENCE) == 0, "the program ends on Close"
            finally:
                if sorvane.poll() is None:
                    sorvane.kill()
                    sorvane.wait()
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
