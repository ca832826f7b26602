#!/usr/bin/env python3
"""Installs the build into a scratch prefix and builds the Debian package, then starts each
installed program once: it must find its data in share/tavio and keep its settings in
~/.config/tavio. Prints one line per check and 'N passed, N failed'."""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

from e2elib import Stalled, check, keys, read_status, summary, tmux, use, wait_for, wait_until

BUILD = os.path.abspath(sys.argv[1])


def run(*args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def start_once(binary, home, tag):
    """Starts the program in tmux as a user would, quits with Alt+X, returns the settings dir."""
    use(f"tavio-inst-{os.getpid()}", "i")
    env_cmd = (f"env -u TAVIO_HOME -u XDG_CONFIG_HOME HOME={home} TERM=xterm-256color "
               f"LANG=C.UTF-8 LC_ALL=C.UTF-8 {binary}; echo $? > {home}/rc; sleep 10")
    tmux("-f", "/dev/null", "new-session", "-d", "-s", "i", "-x", "80", "-y", "25", env_cmd,
         check=False)
    try:
        wait_for(lambda rows: any("Datei" in row for row in rows))
        check(tag + "starts with its menu bar", True)
        # Settings nobody changed are not written at the end: Option → Speichern writes them.
        options = os.path.join(home, ".config", "tavio", "tavio15.opt")
        keys("M-o")
        keys("s")
        wait_until(lambda: os.path.exists(options))
        keys("M-x")
        code = read_status(f"{home}/rc")
        check(tag + "Alt+X ends with status 0", code == 0, repr(code))
    except Stalled:
        pass
    finally:
        tmux("kill-server", check=False)
    settings = os.path.join(home, ".config", "tavio")
    check(tag + "keeps its settings in ~/.config/tavio",
          os.path.exists(os.path.join(settings, "tavio15.opt")), repr(os.listdir(home)))


def main():
    scratch = tempfile.mkdtemp(prefix="tavio-install-")
    try:
        prefix = os.path.join(scratch, "prefix")
        r = run("cmake", "--install", BUILD, "--prefix", prefix)
        check("cmake --install succeeds", r.returncode == 0, r.stderr)
        shipped = [os.path.join("share/tavio", name)
                   for name in sorted(os.listdir(os.path.join(BUILD, "share/tavio")))]
        check("the build made the dictionary, the word list and the help",
              len(shipped) == 3, repr(shipped))
        for path in ["bin/tavio", "bin/tavio-wob", "share/man/man1/tavio.1", "share/tavio"] + shipped:
            check(f"installs {path}", os.path.exists(os.path.join(prefix, path)))
        r = run(os.path.join(prefix, "bin/tavio"), "--version")
        check("the installed program answers --version", r.stdout.startswith("Tavio Version"),
              r.stdout + r.stderr)
        home = os.path.join(scratch, "home")
        os.makedirs(home)
        start_once(os.path.join(prefix, "bin/tavio"), home, "[prefix] ")

        if shutil.which("cpack") and shutil.which("dpkg-deb"):
            out = os.path.join(scratch, "pkg")
            r = run("cpack", "-G", "DEB", "-B", out, cwd=BUILD)
            debs = glob.glob(os.path.join(out, "*.deb"))
            check("cpack builds a Debian package", r.returncode == 0 and len(debs) == 1,
                  r.stdout + r.stderr)
            if debs:
                root = os.path.join(scratch, "root")
                run("dpkg-deb", "-x", debs[0], root)
                for path in ["usr/bin/tavio", "usr/share/man/man1/tavio.1"] + ["usr/" + p for p in shipped]:
                    check(f"the package holds /{path}", os.path.exists(os.path.join(root, path)))
                deps = run("dpkg-deb", "-f", debs[0], "Depends").stdout
                check("the package depends on ncurses", "ncurses" in deps, deps)
                home = os.path.join(scratch, "home2")
                os.makedirs(home)
                start_once(os.path.join(root, "usr/bin/tavio"), home, "[package] ")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
