#!/usr/bin/env python3
"""Writes the app's templates and scenes under assets/ from the catalogue
(assets/Content/catalogue.json). Same catalogue, same bytes.

    tools/templates/generate.py                    everything, into assets/
    tools/templates/generate.py --activities DIR   only the activities' templates and pictures, into DIR
                                                   (a check that the committed ones are current)

scenes.py (the scenes and the app's own screens), kidsworld.py (scene 2: levels, planes, shop), menus.py
(menus, sub-menus, popups) and dialogs.py (the small screens, the tutorial message and the parents' screen)
write their own files. Each activity kind is a folder activities/<kind>/ whose templates.py defines
    KINDS = ("<catalogue kind>", ...)
    generate(catalogue, assets_dir, out_dir=None)
writing the templates of the catalogue entries of those kinds: inputs are read under assets_dir, output
goes to out_dir (assets_dir when None). They are found here by their folders; a catalogue entry whose kind
has no generator stops the run, unless its kind is still to come.
"""

import glob
import importlib
import importlib.util
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
MODULES = ("scenes", "kidsworld", "menus", "dialogs")
# Kinds whose activity is not built yet: their entries open a "coming soon" panel. A kind leaves this list
# when its folder's generator arrives.
STILL_TO_COME = ()


def activity_generators():
    """{catalogue kind: module} of every activities/<kind>/templates.py."""
    sys.path.insert(0, HERE)
    found = {}
    for file in sorted(glob.glob(os.path.join(ROOT, "activities", "*", "templates.py"))):
        folder = os.path.basename(os.path.dirname(file))
        module_source = importlib.util.spec_from_file_location("activity_templates_" + folder, file)
        module = importlib.util.module_from_spec(module_source)
        module_source.loader.exec_module(module)
        kinds = getattr(module, "KINDS", None)
        if not kinds or not callable(getattr(module, "generate", None)):
            sys.exit("templates: %s needs KINDS and generate(catalogue, assets_dir, out_dir=None)" % file)
        for kind in kinds:
            if kind in found:
                sys.exit("templates: kind %r has two generators (%s and %s)" % (kind, found[kind].__file__, file))
            if kind in STILL_TO_COME:
                sys.exit("templates: kind %r has a generator in %s but is still listed as to come" % (kind, file))
            found[kind] = module
    return found


def check_kinds(catalogue, generators):
    missing = sorted({"%s (%s)" % (a["kind"], path) for path, a in catalogue["activities"].items()
                      if a["kind"] not in generators and a["kind"] not in STILL_TO_COME})
    if missing:
        sys.exit("templates: no generator in activities/<kind>/templates.py for the kind of: " + ", ".join(missing))


def generate_activities(catalogue, generators, out_dir=None):
    for module in sorted(set(generators.values()), key=lambda m: m.__file__):
        module.generate(catalogue, ASSETS, out_dir)
        print("templates: %s done" % os.path.relpath(module.__file__, ROOT))


def main():
    sys.path.insert(0, HERE)
    with open(os.path.join(ASSETS, "Content", "catalogue.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    generators = activity_generators()
    check_kinds(catalogue, generators)
    if len(sys.argv) == 3 and sys.argv[1] == "--activities":
        generate_activities(catalogue, generators, sys.argv[2])
        return
    if len(sys.argv) > 1:
        sys.exit(__doc__)
    for name in MODULES:
        importlib.import_module(name).generate(catalogue, ASSETS)
        print("templates: %s done" % name)
    generate_activities(catalogue, generators)
    # Last, once every real template is written: the kinds still to come say "coming soon".
    import scenes  # noqa: E402
    scenes.coming_soon_activities(catalogue, ASSETS, STILL_TO_COME)


if __name__ == "__main__":
    main()
