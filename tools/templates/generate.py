#!/usr/bin/env python3
"""Writes the app's templates and scenes under assets/ from the catalogue
(assets/Content/catalogue.json). Same catalogue, same bytes.

    tools/templates/generate.py

Each module here with a generate(catalogue, assets_dir) function writes its own files: scenes.py (the
scenes and the app's own screens), menus.py (menus, sub-menus, popups), activities.py (the activities).
"""

import importlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
MODULES = ("scenes", "menus", "activities")


def main():
    sys.path.insert(0, HERE)
    with open(os.path.join(ASSETS, "Content", "catalogue.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    for name in MODULES:
        if not os.path.exists(os.path.join(HERE, name + ".py")):
            continue
        module = importlib.import_module(name)
        module.generate(catalogue, ASSETS)
        print("templates: %s done" % name)
    # Last, once every real template is written: what is still missing says "coming soon".
    import scenes  # noqa: E402
    scenes.coming_soon_activities(catalogue, ASSETS)


if __name__ == "__main__":
    main()
