#!/usr/bin/env python3
"""Writes the installed app icon into dist/icons/: the scalable SVG and the PNGs of the hicolor theme,
from the same drawing as the in-app assets/UI/icon. Same sources, same bytes.

    tools/icons.py      (needs tools/setup-tools.sh once)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen import common, pictures  # noqa: E402

APP_ID = "com.tamsolo.academy"
SIZES = (48, 128, 256)
OUT = os.path.join(common.ROOT, "dist", "icons")


def main():
    if not os.path.isdir(common.TWEMOJI):
        sys.exit("icons: the picture sets are missing; run tools/setup-tools.sh")
    svg = pictures.icon()
    common.write_text(os.path.join(OUT, APP_ID + ".svg"), svg + "\n")
    for px in SIZES:
        common.svg_to_png(svg, os.path.join(OUT, "%d" % px, APP_ID + ".png"), px, px)
    print("icons: %s.svg and %s px" % (APP_ID, ", ".join(map(str, SIZES))))


if __name__ == "__main__":
    main()
