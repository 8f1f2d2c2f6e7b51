"""What every activity screen shares: its canvas, the background that takes the presses meant for the menu
underneath, the back and say-again buttons in the top corners, the next button at the bottom right, and
the link to the activity that follows. The activity kinds' generators (activities/<kind>/templates.py)
build their screens from these, so that every kind looks and leaves alike."""

from ui import button, call, canvas, image, obj, rect, stretch

CANVAS_W, CANVAS_H = 1920, 1080
# Above the menus, below the head-up display (50) and the popups (100) such as the reward.
SORTING_ORDER = 20
# A calm colour until the activity draws its background picture; keeps the templates quick to load.
BACKGROUND_COLOUR = "#E8F6FFFF"
CORNER_BUTTON = 140
NEXT_BUTTON = 160
# Every touch target of a child is at least this big on the canvas.
MIN_TARGET = 120
# The frame's buttons, as the shared behaviours find them (the re-prompt's hint and done-when-shown, the
# activity components' nextBtn).
BACK, TITLE, NEXT = "BackBtn", "TitleBtn", "NextBtn"


def offset(x, y):
    """A canvas point (top left origin, y down) as an offset from the canvas centre, y up."""
    return round(x - CANVAS_W / 2, 2), round(CANVAS_H / 2 - y, 2)


def clip_or_none(path):
    return path if path else None


IDLE_SECONDS = 10  # a child who has done nothing this long hears the instruction again
IDLE_PROMPTS = 2  # then it stays quiet until the next touch


def reprompt(entry, hint=TITLE, done=NEXT, on_prompt=None):
    """The gentle re-prompt: the entry's instruction (its hint line, else its title) said again, and
    `hint` pulsing, after IDLE_SECONDS without a touch; quiet once `done` (the next button) shows."""
    clip = entry.get("hintSound") or entry.get("titleSound")
    result = {"type": "IdleReprompt", "instruction": clip_or_none(clip),
              "idleSeconds": IDLE_SECONDS, "maxPrompts": IDLE_PROMPTS}
    if done:
        result["doneWhenShown"] = {"ref": done}
    if hint:
        result["hint"] = {"ref": hint}
    if on_prompt:
        result["onPrompt"] = on_prompt
    return result


def press(component, method, arg=None):
    """A button calling `method` of the activity component on the template's root."""
    return button([call("", component, method, arg)])


def background(sprite=None):
    """Takes the presses that would otherwise reach the menu underneath. Activities that draw a random
    background do so when they start; until then (or for good, given no `sprite`) a calm colour."""
    return obj("Background", stretch(), [image(sprite) if sprite else image(color=BACKGROUND_COLOUR)])


def back_button(component, method="EndActivity"):
    return obj(BACK, rect(110, -110, CORNER_BUTTON, CORNER_BUTTON, anchor=(0, 1)),
               [image("UI/back"), press(component, method)])


def title_button(component, method="PlayTitleSound"):
    return obj(TITLE, rect(-110, -110, CORNER_BUTTON, CORNER_BUTTON, anchor=(1, 1)),
               [image("UI/speaker"), press(component, method)])


def next_button(component, method="CompleteActivity"):
    """Hidden until the child has succeeded."""
    return obj(NEXT, rect(-130, 130, NEXT_BUTTON, NEXT_BUTTON, anchor=(1, 0)),
               [image("UI/next"), press(component, method)], active=False)


class Frame:
    """The shared frame of a kind's screens, declared once in its templates.py: the activity component its
    buttons call, the methods of its back, say-again and next buttons (None: the screen has no such
    button), and the child the idle re-prompt pulses (None: nothing pulses). The buttons, the component's
    `nextBtn` and the re-prompt come from it, so that they always name children the screen has."""

    def __init__(self, component, back="EndActivity", title="PlayTitleSound", next="CompleteActivity",
                 hint=TITLE):
        if hint == TITLE and not title:
            raise ValueError("%s: the re-prompt pulses the say-again button, which the frame does not have"
                             % component)
        self.component, self.back, self.title, self.next, self.hint = component, back, title, next, hint

    def back_button(self):
        return back_button(self.component, self.back)

    def title_button(self):
        return title_button(self.component, self.title)

    def next_button(self):
        return next_button(self.component, self.next)

    def buttons(self):
        """The frame's buttons in their drawing order: back, say-again, next."""
        return ([self.back_button()] if self.back else []) + ([self.title_button()] if self.title else []) + \
            ([self.next_button()] if self.next else [])

    def refs(self):
        """The activity component's references to the frame's children, to spread into its settings."""
        return {"nextBtn": {"ref": NEXT}} if self.next else {}

    def reprompt(self, entry, on_prompt=None):
        return reprompt(entry, hint=self.hint, done=NEXT if self.next else None, on_prompt=on_prompt)


def components(activity_component, entry, *extra):
    """The root's components: canvas, the activity, any extra ones, and the link to the following
    activity when the catalogue entry names one."""
    result = [canvas(SORTING_ORDER), activity_component, *extra]
    if entry.get("nextActivity"):
        result.append({"type": "NextActivityHandler", "nextActivity": entry["nextActivity"]})
    return result


def name_of(path):
    return path.split("/")[-1]


QUESTION = "Question"
QUESTION_OPTIONS = 3
QUESTION_PICTURE = 380
QUESTION_SHADE = "#1E2A4ACC"


def question_panel(prompt, hide=()):
    """The "which one is …?" panel (PictureQuestion), hidden until the activity asks: a shade that takes
    every press meant for the screen under it, up to QUESTION_OPTIONS pictures on cards in a row (the shown
    ones centred), and its own say-again button in the title button's corner. `hide`: the screen's children
    put away while it asks (what it asks about, the title button its own say-again stands for)."""
    options = []
    for k in range(QUESTION_OPTIONS):
        name = "Option_%d" % k
        options.append(obj(name, rect(0, 0, QUESTION_PICTURE + 60, QUESTION_PICTURE + 60),
                           [image("UI/card"), button([call(QUESTION, "PictureQuestion", "OnPress_Option", k)])], children=[
            obj("Picture", rect(0, 0, QUESTION_PICTURE, QUESTION_PICTURE),
                [image(preserve_aspect=True, raycast=False)]),
        ]))
    question = {"type": "PictureQuestion", "prompt": clip_or_none(prompt),
                "options": [{"ref": "%s/Options/Option_%d/Picture" % (QUESTION, k), "component": "Image"}
                            for k in range(QUESTION_OPTIONS)],
                "hideWhileAsking": [{"ref": path} for path in hide]}
    return obj(QUESTION, stretch(), [image(color=QUESTION_SHADE), question], children=[
        obj("Options", rect(0, 0, CANVAS_W, QUESTION_PICTURE + 60),
            [{"type": "HorizontalLayoutGroup", "spacing": 80, "childAlignment": "MiddleCenter",
              "childControlWidth": False, "childControlHeight": False}], children=options),
        obj("SayAgain", rect(-110, -110, CORNER_BUTTON, CORNER_BUTTON, anchor=(1, 1)),
            [image("UI/speaker"), button([call(QUESTION, "PictureQuestion", "SayQuestion")])]),
    ], active=False)
