"""The developer panel whose buttons drive the ad manager (Menues/TestAds). Each button is named after the
TestAdsListner operation it calls.
"""

from ui import write

BUTTONS = [
    ("Init", "Initialise"),
    ("Admob_Destroy_Banner", "Hide banner"),
    ("Admob_LoadnShow_Banner", "Show banner"),
    ("Admob_Load_IAD", "Load interstitial"),
    ("Admob_Show_IAD", "Show interstitial"),
    ("Admob_Load_RAD", "Load rewarded"),
    ("Admob_Show_RAD", "Show rewarded"),
    ("Admob_Load_RIAD", "Load rewarded interstitial"),
    ("Admob_Show_RIAD", "Show rewarded interstitial"),
    ("Admob_Load_OAD", "Load app open"),
    ("Admob_Show_OAD", "Show app open"),
]

BUTTON_W, BUTTON_H, GAP = 520, 72, 10
TITLE_H = 90
PANEL_W = BUTTON_W + 40
PANEL_H = TITLE_H + len(BUTTONS) * (BUTTON_H + GAP) + 30


def rect(anchor_min, anchor_max, position, size, pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def label(text, size, color):
    return {"name": "Label", "rect": rect((0, 0), (1, 1), (0, 0), (0, 0)),
            "components": [{"type": "Text", "text": text, "fontSize": size, "color": color,
                            "alignment": "MiddleCenter", "raycastTarget": False}]}


def button(index, method, text):
    y = -(TITLE_H + index * (BUTTON_H + GAP))
    return {"name": method, "rect": rect((0.5, 1), (0.5, 1), (0, y), (BUTTON_W, BUTTON_H), (0.5, 1)),
            "components": [{"type": "Image", "color": "#4A90D9FF"},
                           {"type": "Button", "onClick": [{"target": "", "component": "TestAdsListner",
                                                           "method": method}]}],
            "children": [label(text, 34, "#FFFFFFFF")]}


def panel():
    title = {"name": "Title", "rect": rect((0.5, 1), (0.5, 1), (0, -10), (BUTTON_W, TITLE_H - 20), (0.5, 1)),
             "components": [{"type": "Text", "text": "Ads test panel", "fontSize": 44, "color": "#FFFFFFFF",
                             "alignment": "MiddleCenter", "raycastTarget": False}]}
    return {"name": "Panel", "rect": rect((0, 0.5), (0, 0.5), (40, 0), (PANEL_W, PANEL_H), (0, 0.5)),
            "components": [{"type": "Image", "color": "#1B2A3ADD"}],
            "children": [title] + [button(i, m, t) for i, (m, t) in enumerate(BUTTONS)]}


def generate(cat, assets_dir, out_dir=None):
    template = {"name": "TestAds",
                "components": [{"type": "Canvas", "sortingOrder": 1000}, {"type": "TestAdsListner"}],
                "children": [panel()]}
    write(out_dir or assets_dir, "Menues/TestAds", template)
