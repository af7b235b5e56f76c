"""Runs the program on Qt's Wayland platform in a headless sway of its own, with no X server.

Starts sway headless (pixman rendering, one output, no Xwayland) as an unprivileged user, since
sway refuses to run as root, in a runtime folder of its own; starts the program there in a folder
of MP3 files, types Enter with wtype as a keyboard would, and checks the playlist's bytes and the
confirmation box, which sway lists by its title; then Enter closes the box and Esc the program.
Exits 77 (skipped) with the reason where sway cannot start, unless CI is set: there it fails.
usage: sway_session_test.py PROGRAM LEAK_SUPPRESSIONS
"""

import glob
import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

PATIENCE = 20  # seconds for sway or the program to reach each state
SKIPPED = 77


def unprivileged_user():
    """Root runs sway and the program as nobody; anyone else as themselves."""
    if os.geteuid() != 0:
        return None
    return pwd.getpwnam("nobody")


def as_user(user):
    if user is None:
        return {}
    return {"user": user.pw_uid, "group": user.pw_gid, "extra_groups": []}


def owned_folder(user, parent=None):
    folder = tempfile.mkdtemp(prefix="sorvane-wayland-", dir=parent)
    if user is not None:
        os.chown(folder, user.pw_uid, user.pw_gid)
    os.chmod(folder, 0o700)
    return folder


def wait_for(find, what, process=None):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        if process is not None and process.poll() is not None:
            raise AssertionError(f"{what}: the process ended with {process.returncode}")
        time.sleep(0.05)
    raise AssertionError("never saw " + what)


class Sway:
    def __init__(self, user, runtime):
        self.runtime = runtime
        self.log = os.path.join(runtime, "sway.log")
        config = os.path.join(runtime, "config")
        with open(config, "w") as text:
            text.write("xwayland disable\n")
        environment = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": runtime,
            "XDG_RUNTIME_DIR": runtime,
            "WLR_BACKENDS": "headless",
            "WLR_RENDERER": "pixman",
            "WLR_HEADLESS_OUTPUTS": "1",
            "WLR_LIBINPUT_NO_DEVICES": "1",
        }
        with open(self.log, "w") as log:
            self.process = subprocess.Popen(
                ["sway", "--config", config], env=environment, stdin=subprocess.DEVNULL,
                stdout=log, stderr=subprocess.STDOUT, **as_user(user))
        self.user = user
        self.environment = None

    def start(self):
        """The session's environment once sway listens, or None when it could not start."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline and self.process.poll() is None:
            displays = [path for path in glob.glob(os.path.join(self.runtime, "wayland-*"))
                        if not path.endswith(".lock")]
            sockets = glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))
            if displays and sockets:
                self.environment = {
                    "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                    "HOME": self.runtime,
                    "XDG_RUNTIME_DIR": self.runtime,
                    "WAYLAND_DISPLAY": os.path.basename(displays[0]),
                    "SWAYSOCK": sockets[0],
                }
                return self.environment
            time.sleep(0.05)
        return None

    def reason(self):
        with open(self.log) as log:
            return log.read().strip()[-2000:] or f"sway ended with {self.process.poll()}"

    def windows(self):
        """The titles of the windows sway shows, each with whether it has the keyboard."""
        tree = json.loads(self.run(["swaymsg", "--raw", "-t", "get_tree"]))
        titles, nodes = {}, [tree]
        while nodes:
            node = nodes.pop()
            if node.get("pid") and node.get("name") is not None:
                titles[node["name"]] = node["focused"]
            nodes += node.get("nodes", []) + node.get("floating_nodes", [])
        return titles

    def hold_keyboard(self):
        """A virtual keyboard that stays on the seat: a seat without a keyboard gives the
        program its keyboard only once a key is down, so it would see the key's release alone."""
        return subprocess.Popen(["wtype", "-s", str(3600 * 1000)], env=self.environment,
                                **as_user(self.user))

    def type_key(self, key):
        self.run(["wtype", "-k", key])

    def run(self, command):
        return subprocess.run(command, env=self.environment, check=True, capture_output=True,
                              text=True, **as_user(self.user)).stdout

    def stop(self):
        # sway may linger over its clients after SIGTERM; the test's own sway ends regardless.
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def skip_or_fail(reason):
    if os.environ.get("CI"):
        print("sway did not start:\n" + reason, file=sys.stderr)
        return 1
    print("Skipped: sway cannot start here:\n" + reason)
    return SKIPPED


def run_program(program, suppressions, sway, music):
    # A sanitizer build keeps its options. Some of what Qt leaks is allocated in a plugin it has
    # unloaded by the end: only the slow unwinder's whole stack names the library behind it.
    environment = dict(
        sway.environment, QT_QPA_PLATFORM="wayland",
        ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":fast_unwind_on_malloc=0",
        LSAN_OPTIONS=f"suppressions={suppressions}:print_suppressions=0")
    if "UBSAN_OPTIONS" in os.environ:
        environment["UBSAN_OPTIONS"] = os.environ["UBSAN_OPTIONS"]
    sorvane = subprocess.Popen([program], cwd=music, env=environment, **as_user(sway.user))
    try:
        wait_for(lambda: sway.windows().get("Sorvane"), "the main window with the keyboard",
                 sorvane)
        playlist = os.path.join(music, "Playme.m3u")

        # Keys typed while the program still reads its folder are dropped, as all input is while
        # a long task runs: Enter again until the confirmation shows.
        def confirmed():
            sway.type_key("Return")
            deadline = time.monotonic() + 1
            while time.monotonic() < deadline:
                if sway.windows().get("Completed"):
                    return True
                time.sleep(0.05)
            return False

        wait_for(confirmed, "the confirmation", sorvane)
        with open(playlist, "rb") as written:
            contents = written.read()
        assert contents == b"01 One.mp3\r\n02 Two.mp3\r\n", contents

        sway.type_key("Return")
        wait_for(lambda: "Completed" not in sway.windows(), "the confirmation close", sorvane)
        sway.type_key("Escape")
        assert sorvane.wait(PATIENCE) == 0, sorvane.returncode
    finally:
        if sorvane.poll() is None:
            sorvane.kill()
            sorvane.wait()


def main():
    user = unprivileged_user()
    if shutil.which("sway") is None or shutil.which("wtype") is None:
        return skip_or_fail("sway or wtype is not installed")
    runtime = owned_folder(user)
    music = owned_folder(user)
    try:
        for name, contents in (("02 Two.mp3", b"ID3"), ("01 One.mp3", b"ID3"),
                               ("03 Empty.mp3", b""), ("notes.txt", b"text")):
            with open(os.path.join(music, name), "wb") as song:
                song.write(contents)
        sway = Sway(user, runtime)
        try:
            if sway.start() is None:
                return skip_or_fail(sway.reason())
            keyboard = sway.hold_keyboard()
            try:
                # The build tree may lie where the unprivileged user cannot reach: the program
                # and its leak suppressions run from the session's own folder.
                program = shutil.copy(sys.argv[1], runtime)
                suppressions = shutil.copy(sys.argv[2], runtime)
                run_program(program, suppressions, sway, music)
            finally:
                keyboard.kill()
                keyboard.wait()
        finally:
            sway.stop()
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
        shutil.rmtree(music, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
