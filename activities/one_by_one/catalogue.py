"""The one-by-one reveals' part of the catalogue: one activity and one main-menu entry per reveal."""

KIND = "Reveal"
PLACE = (2, 30)  # main-menu row, then order within the row
FREE = {"rainbow"}


def build(c):
    for rid, caption, start, items, end in c.S.REVEALS:
        folder = "Pictures/%s/" % rid.capitalize()
        c.activities["Activities/Reveal_" + rid] = {
            "kind": KIND, "caption": caption, "startSound": c.line(start), "endSound": c.line(end),
            "hintSound": c.line("Press play to start!"), "orderSound": c.line("Put them in the order they came!"),
            "layout": "stack" if rid == "rainbow" else "row",
            "disableObjectColor": [0.25, 0.25, 0.3, 0.35],
            "objects": [{"caption": text, "img": folder + iid, "sound": c.line(text)} for iid, text, _src in items]}
    return [c.entry("reveal_" + rid, caption, free=rid in FREE, activity="Activities/Reveal_" + rid)
            for rid, caption, *_r in c.S.REVEALS]
