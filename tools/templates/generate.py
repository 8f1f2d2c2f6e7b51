#!/usr/bin/env python3
"""Writes the app's templates and scenes under assets/ from the catalogue
(assets/Content/catalogue.json). Same catalogue, same bytes.

    tools/templates/generate.py                    everything, into assets/
    tools/templates/generate.py --out DIR [NAME..] the named generators (all when none), into DIR
    tools/templates/generate.py --activities DIR   every activity kind's generator, into DIR
    tools/templates/generate.py --list             the generators' names, one a line
    tools/templates/generate.py --check [NAME..]   whether the committed files are what the named
                                                   generators (all when none) write; exit status 1 if not

The generators: scenes.py (the scenes and the app's own screens, and a "coming soon" panel for each kind
still to come), kidsworld.py (scene 2: levels, planes, shop), menus.py (menus, sub-menus, popups),
dialogs.py (the small screens, the tutorial message and the parents' screen), children.py (the children's
picker and the grown-ups' Children dialog) and ads_panel.py (the ads developer panel); and each activity kind, a folder activities/<kind>/ whose templates.py defines
    KINDS = ("<catalogue kind>", ...)
    generate(catalogue, assets_dir, out_dir=None)
Every generator writes through ui.write; it reads its inputs (the catalogue, pictures and points files the
content tools make) under assets_dir and writes under out_dir (assets_dir when None). It never reads what a
template generator writes: --check runs it on a copy of assets/ without any generated template and
fails on a missing input. Every activities/<kind>/ folder must have its templates.py, and a catalogue
entry whose kind has no generator stops the run, unless its kind is still to come.
"""

import filecmp
import glob
import importlib
import importlib.util
import json
import os
import re
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
MODULES = ("scenes", "kidsworld", "menus", "dialogs", "children", "ads_panel")
# Hand-made files in the folders the generators write: the widget gallery's scene.
HAND_MADE = {"Scenes/Gallery.json"}
# Kinds whose activity is not built yet: their entries open a "coming soon" panel. A kind leaves this list
# when its folder's generator arrives.
STILL_TO_COME = ()


def fail(message):
    sys.exit("templates: " + message)


# The component type names every template written in this run uses, by resource path: a name that no
# RegisterType<T>("Name") of the app registers would only show when the app loads the template.
USED_TYPES = {}
SOURCE_FOLDERS_SKIPPED = {"tests", "bench", "tools", "dist", "docs", "assets", "node_modules"}
REGISTERED = re.compile(r'RegisterType<[\w:]+>\("(\w+)"\)')


def _types_in(node, out):
    if isinstance(node, dict):
        for c in node.get("components", ()):
            if isinstance(c, dict) and isinstance(c.get("type"), str):
                out.add(c["type"])
        if isinstance(node.get("component"), str):
            out.add(node["component"])
        for value in node.values():
            _types_in(value, out)
    elif isinstance(node, list):
        for value in node:
            _types_in(value, out)


def _recording(write):
    def recorded(assets_dir, resource_path, data):
        _types_in(data, USED_TYPES.setdefault(resource_path, set()))
        write(assets_dir, resource_path, data)
    return recorded


def registered_types():
    """Every type name the app's sources register."""
    names = set()
    for base, dirs, files in os.walk(ROOT):
        if base == ROOT:
            dirs[:] = [d for d in dirs if d not in SOURCE_FOLDERS_SKIPPED and not d.startswith((".", "build"))]
        for f in files:
            if f.endswith(".cpp"):
                with open(os.path.join(base, f), encoding="utf-8") as source:
                    names.update(REGISTERED.findall(source.read()))
    return names


def check_registered():
    known = registered_types()
    unknown = {}
    for path, types in sorted(USED_TYPES.items()):
        for t in types - known:
            unknown.setdefault(t, []).append(path)
    if unknown:
        fail("templates use component types that no RegisterType<T>(\"Name\") in the app's sources registers "
             "(does the kind's register_<folder>.cpp register them under these names?): " +
             ", ".join("%s (%d templates, e.g. %s)" % (t, len(p), p[0]) for t, p in sorted(unknown.items())))


def activity_generators():
    """{folder name: module} of every activities/<kind>/templates.py; every kind folder must have one."""
    sys.path.insert(0, HERE)
    found = {}
    for folder in sorted(glob.glob(os.path.join(ROOT, "activities", "*", ""))):
        name = os.path.basename(os.path.dirname(folder))
        file = os.path.join(folder, "templates.py")
        if not os.path.isfile(file):
            fail("activities/%s/ has no templates.py: every activity kind's folder writes its templates" % name)
        located = importlib.util.spec_from_file_location("activity_templates_" + name, file)
        module = importlib.util.module_from_spec(located)
        located.loader.exec_module(module)
        if not getattr(module, "KINDS", None) or not callable(getattr(module, "generate", None)):
            fail("%s needs KINDS and generate(catalogue, assets_dir, out_dir=None)" % file)
        found[name] = module
    return found


def generators():
    """{name: module} of every generator, in the order they run."""
    sys.path.insert(0, HERE)
    import ui  # noqa: E402  (before the generators bind its write)
    if not getattr(ui.write, "recording", False):
        ui.write = _recording(ui.write)
        ui.write.recording = True
    found = {}
    for name in MODULES:
        try:
            found[name] = importlib.import_module(name)
        except ModuleNotFoundError as e:
            if e.name != name:
                raise
            fail("the generator %s.py is missing from %s" % (name, HERE))
    activities = activity_generators()
    kinds = {}
    for name, module in activities.items():
        for kind in module.KINDS:
            if kind in kinds:
                fail("kind %r has two generators (%s and %s)" % (kind, kinds[kind], name))
            if kind in STILL_TO_COME:
                fail("kind %r has a generator in activities/%s but is still listed as to come" % (kind, name))
            kinds[kind] = name
        found[name] = module
    return found, activities, kinds


def check_kinds(catalogue, kinds):
    missing = sorted({"%s (%s)" % (a["kind"], path) for path, a in catalogue["activities"].items()
                      if a["kind"] not in kinds and a["kind"] not in STILL_TO_COME})
    if missing:
        fail("no generator in activities/<kind>/templates.py for the kind of: " + ", ".join(missing))


def load_catalogue(assets_dir):
    with open(os.path.join(assets_dir, "Content", "catalogue.json"), encoding="utf-8") as f:
        return json.load(f)


def run(names, found, catalogue, assets_dir, out_dir=None, quiet=False):
    for name in names:
        if name == "scenes":
            found[name].generate(catalogue, assets_dir, out_dir, STILL_TO_COME)
        else:
            found[name].generate(catalogue, assets_dir, out_dir)
        if not quiet:
            print("templates: %s done" % name)
    check_registered()


def files_under(folder):
    out = set()
    for base, _dirs, files in os.walk(folder):
        for f in files:
            out.add(os.path.relpath(os.path.join(base, f), folder))
    return out


def check(names, found):
    """Regenerates each named generator's files hermetically and compares them with the committed ones;
    the faults found, as lines."""
    faults = []
    with tempfile.TemporaryDirectory(prefix="tamsolo-templates-") as tmp:
        # What every generator writes, so that the inputs can be stripped of it.
        everything = os.path.join(tmp, "all")
        run(list(found), found, load_catalogue(ASSETS), ASSETS, everything, quiet=True)
        generated = files_under(everything)
        inputs = os.path.join(tmp, "inputs")
        shutil.copytree(ASSETS, inputs, ignore=lambda base, names: [
            n for n in names if os.path.relpath(os.path.join(base, n), ASSETS) in generated])
        catalogue = load_catalogue(inputs)
        for name in names:
            out = os.path.join(tmp, "out", name)
            try:
                run([name], found, catalogue, inputs, out, quiet=True)
            except (OSError, AssertionError, ValueError) as e:
                faults.append("%s: fails without the generated templates (does it read one?): %s" % (name, e))
                continue
            written = files_under(out)
            if not written:
                faults.append("%s: wrote nothing" % name)
            for rel in sorted(written):
                committed = os.path.join(ASSETS, rel)
                if not os.path.exists(committed):
                    faults.append("%s: assets/%s is not committed" % (name, rel))
                elif not filecmp.cmp(os.path.join(out, rel), committed, shallow=False):
                    faults.append("%s: assets/%s differs from what the generator writes" % (name, rel))
            # A template left in a folder the generator writes, that no generator writes any more.
            for folder in sorted({os.path.dirname(rel) for rel in written}):
                base = os.path.join(ASSETS, folder)
                for f in sorted(os.listdir(base)):
                    rel = os.path.join(folder, f)
                    if f.endswith(".json") and os.path.isfile(os.path.join(base, f)) and rel not in generated \
                            and rel not in HAND_MADE:
                        faults.append("%s: assets/%s is written by no generator" % (name, rel))
    return faults


def main():
    args = sys.argv[1:]
    found, activities, kinds = generators()
    if args[:1] == ["--list"] and len(args) == 1:
        print("\n".join(found))
        return
    catalogue = load_catalogue(ASSETS)
    check_kinds(catalogue, kinds)
    if args[:1] == ["--check"]:
        names = args[1:] or list(found)
        unknown = [n for n in names if n not in found]
        if unknown:
            fail("no generator named %s (--list shows them)" % ", ".join(unknown))
        faults = check(names, found)
        for line in faults:
            print(line)
        if faults:
            sys.exit(1)
        print("templates: %s current" % ", ".join(names))
        return
    if args[:1] == ["--activities"] and len(args) == 2:
        run(list(activities), found, catalogue, ASSETS, args[1])
        return
    if args[:1] == ["--out"] and len(args) >= 2:
        names = args[2:] or list(found)
        unknown = [n for n in names if n not in found]
        if unknown:
            fail("no generator named %s (--list shows them)" % ", ".join(unknown))
        run(names, found, catalogue, ASSETS, args[1])
        return
    if args:
        sys.exit(__doc__)
    run(list(found), found, catalogue, ASSETS)


if __name__ == "__main__":
    main()
