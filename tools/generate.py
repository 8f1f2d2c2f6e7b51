#!/usr/bin/env python3
"""Regenerates the app's content under assets/ from the sources in tools/gen/: pictures, colouring
pages, tracing points, voice-overs, effects, music and the catalogue. Same sources, same bytes.

    tools/generate.py            everything
    tools/generate.py --no-voice everything but the voice-overs (they take the longest); clips that a
                                 new line needs are still made
    tools/generate.py --catalogue-only
                                 the catalogue, its ledger of activity numbers, menus and templates
                                 from the committed pictures; none of the art and voice tools
    tools/generate.py --check    whether the committed catalogue and tracing points are what the sources
                                 give and every voice clip the catalogue names is there (needs none of
                                 the tools); exit status 1 if not
"""

import argparse
import filecmp
import glob
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen import audio, catalogue, colouring, common, pictures, promo, sources, strokes  # noqa: E402

GENERATED = ["Assets/Images", "Pictures", "UI", "Stickers", "Audio/Sfx", "Audio/Music", "Content/Tracing"]
# Hand-made files inside generated folders: the widget gallery's test pictures.
KEEP = {"UI": ("Gallery",)}


def content_files(rects, pages):
    """({asset path: data} of the catalogue, its ledger of activity numbers and the kinds' data files (the
    tracing points, the colouring pages); the voice jobs)."""
    ledger = catalogue.read_ledger(common.asset(catalogue.LEDGER) + ".json")
    cat, voice_jobs, files, new_ledger = catalogue.build(rects, pages, ledger)
    files["Content/catalogue"] = cat
    files[catalogue.LEDGER] = new_ledger
    return files, voice_jobs


def committed_inputs():
    """The tracing rects and colouring regions, taken as committed: the pictures, sounds and colouring
    regions need the tools and the picture sets."""
    rects = {gid: pictures.tracing_figure(gid)[1] for gid in strokes.glyph_table()}
    pages = []
    for pid, *_ in sources.COLOURING:
        with open(common.asset("Colouring/%s/page" % pid) + ".json", encoding="utf-8") as f:
            page = json.load(f)
        pages.append({"regions": page["regions"], "outline": page["outline"]})
    return rects, pages


def check():
    """The faults of the committed catalogue files, as lines."""
    files, voice_jobs = content_files(*committed_inputs())
    faults = []
    with tempfile.TemporaryDirectory(prefix="tamsolo-content-") as tmp:
        for path, data in sorted(files.items()):
            fresh = os.path.join(tmp, path + ".json")
            common.write_json(fresh, data)
            committed = common.asset(path) + ".json"
            if not os.path.exists(committed):
                faults.append("assets/%s.json is not committed" % path)
            elif not filecmp.cmp(fresh, committed, shallow=False):
                faults.append("assets/%s.json differs from what tools/gen writes" % path)
    for file in sorted(glob.glob(common.asset("Content/Tracing") + "/*.json")):
        path = "Content/Tracing/" + os.path.splitext(os.path.basename(file))[0]
        if path not in files:
            faults.append("assets/%s.json is written by no source" % path)
    for job in voice_jobs:
        if not os.path.exists(common.asset(job[0]) + ".ogg"):
            faults.append("assets/%s.ogg, a line the catalogue names, is missing" % job[0])
    return faults


def write_all(files):
    for path, data in sorted(files.items()):
        common.write_json(common.asset(path) + ".json", data)


def catalogue_only():
    """The catalogue and its ledger from the committed pictures and colouring pages, then every template
    and menu; needs none of the art and voice tools. Lines without a clip are listed, not made."""
    files, voice_jobs = content_files(*committed_inputs())
    write_all(files)
    missing = [job[0] for job in voice_jobs if not os.path.exists(common.asset(job[0]) + ".ogg")]
    for path in missing:
        print("generate: assets/%s.ogg is still to be made (tools/generate.sh --no-voice)" % path)
    templates = os.path.join(os.path.dirname(os.path.abspath(__file__)), "templates", "generate.py")
    status = subprocess.call([sys.executable, templates])
    if status:
        sys.exit(status)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--no-voice", action="store_true", help="keep the voice clips as they are")
    ap.add_argument("--check", action="store_true", help="compare the committed catalogue with the sources")
    ap.add_argument("--catalogue-only", action="store_true",
                    help="the catalogue, menus and templates alone, without the art and voice tools")
    args = ap.parse_args()
    if args.catalogue_only:
        catalogue_only()
        return
    if args.check:
        faults = check()
        for line in faults:
            print(line)
        if faults:
            sys.exit(1)
        print("generate: the catalogue and tracing points are current")
        return

    for tool in ("rsvg-convert", "text2wave", "sox", "oggenc", "convert"):
        if not any(os.access(os.path.join(d, tool), os.X_OK) for d in os.environ.get("PATH", "").split(os.pathsep)):
            sys.exit("generate: %s is missing; run tools/setup-tools.sh" % tool)
    if not os.path.isdir(common.TWEMOJI) or not os.path.isdir(common.OPENMOJI):
        sys.exit("generate: the picture sets are missing; run tools/setup-tools.sh")

    for rel in GENERATED:
        common.clean_dir(rel, KEEP.get(rel, ()))
    print("pictures ...", flush=True)
    jobs, rects = pictures.jobs()
    pictures.render(jobs)
    print("cross-promotion pictures ...", flush=True)
    promo.build()
    print("colouring pages ...", flush=True)
    pages = colouring.build()
    print("catalogue and tracing points ...", flush=True)
    files, voice_jobs = content_files(rects, pages)
    write_all(files)
    print("effects and music ...", flush=True)
    audio.make_sounds()
    if not args.no_voice:
        print("voices (%d) ..." % len(voice_jobs), flush=True)
        common.clean_dir("Audio/Voice")
        lengths = common.parallel(audio.make_voice, voice_jobs)
        print("voices: %.2f .. %.2f s" % (min(lengths), max(lengths)))
    else:
        # Each clip depends only on its own line, so making the missing ones gives what a full run would.
        new = [job for job in voice_jobs if not os.path.exists(common.asset(job[0]) + ".ogg")]
        if new:
            print("new voices (%d) ..." % len(new), flush=True)
            common.parallel(audio.make_voice, new)
    print("done: %d pictures, %d colouring regions, %d voice clips" % (
        len(jobs), sum(len(p["regions"]) for p in pages), len(voice_jobs)))


if __name__ == "__main__":
    main()
