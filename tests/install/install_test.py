"""Installs the build into temporary prefixes as the README says (stripped), runs the installed program
from a moved prefix with an empty data folder, validates the desktop entry and the metainfo, and checks
that the Debian package holds what the install holds and that lintian finds nothing to fix in it.

    install_test.py BUILD_DIR CMAKE CPACK
"""

import os
import gzip
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

BUILD, CMAKE, CPACK = sys.argv[1:4]
HERE = os.path.dirname(os.path.abspath(__file__))
FIRST_START = os.path.join(HERE, "..", "e2e", "first_start.txt")
APP_ID = "com.tamsolo.academy"
ICON_SIZES = (48, 128, 256)
DOC = "share/doc/tamsolo-academy/"
# In the install, not in the package: there the copyright file points at Debian's copy of the text.
INSTALL_ONLY = {DOC + "LICENSE"}


def fail(message):
    sys.exit("install: " + message)


def run(cmd, ok=(0,), **kw):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kw)
    if r.returncode not in ok:
        fail("%s stopped with %d:\n%s" % (" ".join(cmd), r.returncode, r.stdout[-3000:]))
    return r


def files_under(root):
    out = set()
    for folder, _, names in os.walk(root):
        for name in names:
            out.add(os.path.relpath(os.path.join(folder, name), root))
    return out


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is not a PNG")
    return struct.unpack(">II", head[16:24])


def check_layout(prefix):
    need = ["bin/tamsolo-academy", "bin/tamsolo-save", "share/tamsolo-academy/Scenes/build.json",
            "share/tamsolo-academy/Content/catalogue.json", "share/applications/%s.desktop" % APP_ID,
            "share/metainfo/%s.metainfo.xml" % APP_ID, "share/icons/hicolor/scalable/apps/%s.svg" % APP_ID,
            "share/man/man6/tamsolo-academy.6.gz", "share/man/man1/tamsolo-save.1.gz",
            DOC + "copyright", DOC + "changelog.gz", DOC + "CREDITS.md", DOC + "LICENSE"]
    need += ["share/icons/hicolor/%dx%d/apps/%s.png" % (px, px, APP_ID) for px in ICON_SIZES]
    for rel in need:
        if not os.path.isfile(os.path.join(prefix, rel)):
            fail("the install lacks " + rel)
    for px in ICON_SIZES:
        size = png_size(os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/%s.png" % (px, px, APP_ID)))
        if size != (px, px):
            fail("the %d px icon is %dx%d" % (px, size[0], size[1]))
    for program in ("tamsolo-academy", "tamsolo-save"):
        path = os.path.join(prefix, "bin", program)
        if not os.access(path, os.X_OK):
            fail(program + " is not executable")
        sections = run(["readelf", "-SW", path]).stdout
        if re.search(r"\] \.(symtab|debug_\w+) ", sections):
            fail(program + " is installed with its symbols or debug information")


def check_metadata(prefix):
    run(["desktop-file-validate", os.path.join(prefix, "share/applications/%s.desktop" % APP_ID)])
    metainfo = os.path.join(prefix, "share/metainfo/%s.metainfo.xml" % APP_ID)
    run(["appstreamcli", "validate", "--no-net", metainfo])
    # The newest release named in the metainfo is the version the program reports.
    component = ET.parse(metainfo).getroot()
    release = component.find("releases/release").get("version")
    if not component.findtext("project_license"):
        fail("the metainfo names no project_license")
    with gzip.open(os.path.join(prefix, DOC + "changelog.gz"), "rt") as f:
        top = re.match(r"tamsolo-academy \(([^)]+)\)", f.readline())
    if not top or top.group(1) != release:
        fail("the changelog's newest entry is %s; the metainfo's newest release is %s" % (
            top and top.group(1), release))
    for program in ("tamsolo-academy", "tamsolo-save"):
        said = run([os.path.join(prefix, "bin", program), "--version"]).stdout.strip()
        if said != "%s %s" % (program, release):
            fail("%s --version says %r; the metainfo's newest release is %s" % (program, said, release))


def check_runs(prefix, work):
    env = {k: v for k, v in os.environ.items() if k != "TAMSOLO_ASSETS"}
    app = os.path.join(prefix, "bin", "tamsolo-academy")
    data = os.path.join(work, "data")
    os.mkdir(data)
    # A first start with an empty data folder, from a folder unrelated to the build.
    run([app, "--headless", "--seed", "1", "--data-dir", data, "--script", FIRST_START], cwd=work, env=env)
    run([os.path.join(prefix, "bin", "tamsolo-save"), "dump", os.path.join(data, "file")])
    run([app, "--headless", "--frames", "200", "--data-dir", data], cwd=work, env=env)
    # Without its assets the program says where it looked and stops, rather than using another tree's.
    shutil.rmtree(os.path.join(prefix, "share", "tamsolo-academy"))
    r = run([app, "--headless", "--frames", "5", "--data-dir", data], ok=(2,), cwd=work, env=env)
    if "no asset folder found" not in r.stdout or "--assets" not in r.stdout:
        fail("a program without assets should say so:\n" + r.stdout)


def check_package(work, installed):
    out = os.path.join(work, "package")
    run([CPACK, "-G", "DEB", "-B", out, "--config", os.path.join(BUILD, "CPackConfig.cmake")])
    debs = [f for f in os.listdir(out) if f.endswith(".deb")]
    if len(debs) != 1:
        fail("cpack made %s" % debs)
    deb = os.path.join(out, debs[0])
    listed = set()
    for line in run(["dpkg-deb", "-c", deb]).stdout.splitlines():
        path = line.split()[-1] if " -> " not in line else line.split(" -> ")[0].split()[-1]
        if not line.startswith("d"):
            listed.add(os.path.relpath(path, "./usr"))
    installed = installed - INSTALL_ONLY
    if listed != installed:
        fail("the package and the install differ: only in the package %s, only in the install %s" % (
            sorted(listed - installed)[:10], sorted(installed - listed)[:10]))
    depends = run(["dpkg-deb", "-f", deb, "Depends"]).stdout
    for lib in ("libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libopenal1", "libsndfile1",
                "libcurl4", "fonts-comic-neue"):
        if not re.search(r"(^|[ ,|])%s\b" % re.escape(lib), depends):
            fail("the package should depend on %s; it depends on: %s" % (lib, depends))
    if shutil.which("lintian") is None:
        fail("lintian is missing (scripts/setup.sh installs it)")
    # Info tags are left: they ask for a split data package and Debian's build flags, not for fixes.
    print(run(["lintian", "--fail-on", "error,warning", deb]).stdout, end="")


def main():
    work = tempfile.mkdtemp(prefix="tamsolo-install-")
    try:
        # A prefix install, moved afterwards: the program must find its assets from where it is.
        run([CMAKE, "--install", BUILD, "--strip", "--prefix", os.path.join(work, "first")])
        prefix = os.path.join(work, "moved")
        os.rename(os.path.join(work, "first"), prefix)
        check_layout(prefix)
        installed = files_under(prefix)

        # DESTDIR puts the same tree under a staging root.
        stage = os.path.join(work, "stage")
        run([CMAKE, "--install", BUILD, "--strip", "--prefix", "/usr"], env=dict(os.environ, DESTDIR=stage))
        staged = files_under(os.path.join(stage, "usr"))
        if staged != installed:
            fail("DESTDIR and --prefix installs differ: %s" % sorted(staged ^ installed)[:10])

        check_metadata(prefix)
        check_package(work, installed)
        check_runs(prefix, work)
        print("install: ok (%d files)" % len(installed))
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
