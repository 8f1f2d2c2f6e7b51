"""The content's sources: what each set holds, which picture shows each item, and every spoken line.

Pictures name their source as "tw:<codepoints>" (a Twemoji SVG), "om:<codepoints>" (an OpenMoji SVG),
or "own:<name>" (drawn by pictures.py). A "say" text is what the voice reads when the written text
would be misread (a letter alone, a number word).
"""

LETTER_SAY = {
    "A": "ay", "B": "bee", "C": "see", "D": "dee", "E": "ee", "F": "eff", "G": "jee", "H": "aitch",
    "I": "eye", "J": "jay", "K": "kay", "L": "ell", "M": "em", "N": "en", "O": "oh", "P": "pee",
    "Q": "cue", "R": "ar", "S": "ess", "T": "tee", "U": "you", "V": "vee", "W": "double you",
    "X": "ex", "Y": "why", "Z": "zee",
}
LETTERS = list(LETTER_SAY)

NUMBER_WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
                "nineteen", "twenty"]

SHAPE_NAMES = {"circle": "Circle", "square": "Square", "triangle": "Triangle", "rectangle": "Rectangle",
               "oval": "Oval", "diamond": "Diamond", "star": "Star", "heart": "Heart"}

PRAISE = ["Great job!", "Well done!", "You did it!", "Super!", "Amazing!", "Fantastic!", "Hooray!",
          "Good work!"]
FAIL = ["Try again!", "Oops! Try again!", "Not quite. Try again!", "Almost! Have another go!"]
GREETING = "Hello! Welcome to Tamsolo Academy. Let's play and learn!"

# Lines of the popups and small screens (the child hears what the adult reads).
POPUP_LINES = {
    "unlock": "Unlock this game with your stickers!",
    "not_enough": "You don't have enough stickers. Play more to collect them and try again.",
    "reward": "You won a sticker!",
    "parent_gate": "Ask a grown-up to help.",
    "quit": "Do you want to stop playing?",
    "next": "Let's go on!",
    "review": "Do you like playing? Ask a grown-up to give us stars!",
    "settings": "Sound and music.",
    "grown_ups": "This part is for grown-ups.",
    "level_up": "You're getting so good!",
    "time_warning": "Five more minutes of play today!",
    "rest": "Time to rest now. See you tomorrow!",
}

# The other words written on a child's screens, each with its clip; a "say" text where the voice would
# misread the written one.
SCREEN_WORDS = {
    "Paused": None, "Home": None, "Play": None, "Again": None, "Keep playing": None, "Stop": None,
    "Sound": None, "Music": None, "On": None, "Off": None, "Options": None, "Menu": None,
    "Rate us (grown-ups)": "Rate us. For grown-ups.", "Rate": None, "Follow": None, "More apps": None,
    "Grown-ups": None, "Daily reward": None, "Best scores": None, "Not enough coins": None,
    "Try again!": None, "New best!": None, "Well done!": None, "How to play": None, "Get ready!": None,
    "Grown-ups: tap the picture to see this app in the store.":
        "Grown-ups, tap the picture to see this app in the store.",
}

# Lines for the grown-up that are written and never spoken: the parental gate's questions (a child who
# cannot read must not be told the answer) and the privacy notice.
WRITTEN_TEXTS = {
    "gate": {
        "number": "Grown-ups: slide the arrow to the number {0}.",
        "sum": "Grown-ups: slide the arrow to {0} plus {1}.",
        "again": "Not that one. Here is a new question.",
    },
    "privacy": {
        "title": "Privacy",
        "web": "Read it on the web",
        "sections": [
            ["What the app keeps, on this device only",
             "Your child's progress: stickers, coins, unlocked and played games and their ticks, the sound "
             "and music switches, the name a grown-up typed in, the time of the first start and of the next "
             "reminder. Also a log of what the app did, for finding faults, and the pictures your child "
             "saves. All of it stays in the app's own folder on this device and is never sent anywhere."],
            ["What the app collects about your child",
             "Nothing. No name, progress, contacts, location, photos or device identifier is sent to us or "
             "to anyone else. The app counts what is played only in its own log on this device."],
            ["What the online settings fetch",
             "When the device is online, the app downloads one small settings file from our server: how "
             "often ads may show, and which of our other apps to suggest, with their pictures. The request "
             "carries nothing from the app's folder. Offline, the app uses the copy it came with."],
            ["Advertisements",
             "The app shows a banner and, at most once every few minutes and never in the first minutes of "
             "play, a full-screen advertisement with a large close button. The app adds nothing about your "
             "child to its ad requests."],
            ["For grown-ups only",
             "Links out of the app, rating, the grown-ups screen and this notice open only after a question "
             "a grown-up answers. 'Start over' on the grown-ups screen clears the progress; removing the "
             "app removes its folder."],
        ],
    },
}

# The first time a sub-menu of a kind opens, its character says how to play (kinds without a line say
# nothing).
TUTORIAL_HINTS = {
    "trace": "Put your finger in the ring and follow the arrow along the dots.",
    "colouring": "Pick a colour, then tap the picture to paint it.",
    "missing": "Find the missing one. Tap it, or drag it into the gap.",
    "intro": "Tap the picture to hear its name, then go on with the arrow.",
    "scroll": "Slide the pictures along and tap one to hear it.",
    "reveal": "Tap the play button and watch the pictures come one by one.",
}

# Picture introductions: (id, title, [(item id, name, picture, line said on a press)]).
INTRO_SETS = [
    ("animals", "Animals", [
        ("lion", "Lion", "tw:1f981", "The lion says roar!"),
        ("elephant", "Elephant", "tw:1f418", "The elephant has a long trunk."),
        ("giraffe", "Giraffe", "tw:1f992", "The giraffe has a very long neck."),
        ("monkey", "Monkey", "tw:1f412", "The monkey loves bananas."),
        ("zebra", "Zebra", "tw:1f993", "The zebra has black and white stripes."),
        ("tiger", "Tiger", "tw:1f405", "The tiger is big and striped."),
        ("bear", "Bear", "tw:1f43b", "The bear is big and furry."),
        ("penguin", "Penguin", "tw:1f427", "The penguin waddles on the ice."),
        ("kangaroo", "Kangaroo", "tw:1f998", "The kangaroo jumps and jumps."),
        ("crocodile", "Crocodile", "tw:1f40a", "The crocodile has many teeth."),
    ]),
    ("fruits", "Fruits", [
        ("apple", "Apple", "tw:1f34e", "A red and crunchy apple."),
        ("banana", "Banana", "tw:1f34c", "A long yellow banana."),
        ("orange", "Orange", "tw:1f34a", "A round and juicy orange."),
        ("grapes", "Grapes", "tw:1f347", "A bunch of purple grapes."),
        ("strawberry", "Strawberry", "tw:1f353", "A sweet red strawberry."),
        ("watermelon", "Watermelon", "tw:1f349", "A big green watermelon."),
        ("pear", "Pear", "tw:1f350", "A soft green pear."),
        ("cherries", "Cherries", "tw:1f352", "Two little red cherries."),
        ("pineapple", "Pineapple", "tw:1f34d", "A spiky pineapple."),
        ("lemon", "Lemon", "tw:1f34b", "A sour yellow lemon."),
    ]),
    ("vegetables", "Vegetables", [
        ("carrot", "Carrot", "tw:1f955", "An orange carrot. Crunch, crunch!"),
        ("broccoli", "Broccoli", "tw:1f966", "Broccoli looks like a little tree."),
        ("tomato", "Tomato", "tw:1f345", "A round red tomato."),
        ("potato", "Potato", "tw:1f954", "A brown potato grows under the ground."),
        ("corn", "Corn", "tw:1f33d", "Yellow corn on the cob."),
        ("cucumber", "Cucumber", "tw:1f952", "A long green cucumber."),
        ("pepper", "Pepper", "tw:1fad1", "A shiny green pepper."),
        ("eggplant", "Eggplant", "tw:1f346", "A purple eggplant."),
        ("onion", "Onion", "tw:1f9c5", "An onion has many layers."),
        ("garlic", "Garlic", "tw:1f9c4", "Garlic smells very strong."),
    ]),
    ("vehicles", "Vehicles", [
        ("car", "Car", "tw:1f697", "The car goes beep beep!"),
        ("bus", "Bus", "tw:1f68c", "The bus takes us to school."),
        ("train", "Train", "tw:1f682", "The train goes choo choo!"),
        ("airplane", "Airplane", "tw:2708", "The airplane flies in the sky."),
        ("boat", "Boat", "tw:26f5", "The boat sails on the water."),
        ("bicycle", "Bicycle", "tw:1f6b2", "A bicycle has two wheels."),
        ("fire_engine", "Fire engine", "tw:1f692", "The fire engine goes nee naw!"),
        ("tractor", "Tractor", "tw:1f69c", "The tractor works on the farm."),
        ("helicopter", "Helicopter", "tw:1f681", "The helicopter goes round and round."),
        ("rocket", "Rocket", "tw:1f680", "The rocket flies to the moon."),
    ]),
    ("colours", "Colours", [
        ("red", "Red", "tw:2764", "Red, like a strawberry."),
        ("orange", "Orange", "tw:1f9e1", "Orange, like an orange."),
        ("yellow", "Yellow", "tw:1f49b", "Yellow, like the sun."),
        ("green", "Green", "tw:1f49a", "Green, like the grass."),
        ("blue", "Blue", "tw:1f499", "Blue, like the sky."),
        ("purple", "Purple", "tw:1f49c", "Purple, like grapes."),
        ("pink", "Pink", "tw:1fa77", "Pink, like a flamingo."),
        ("brown", "Brown", "tw:1f90e", "Brown, like chocolate."),
        ("black", "Black", "tw:1f5a4", "Black, like the night."),
        ("white", "White", "tw:1f90d", "White, like snow."),
    ]),
    ("shapes", "Shapes", [
        ("circle", "Circle", "own:shape_circle", "A circle is round like a ball."),
        ("square", "Square", "own:shape_square", "A square has four sides the same."),
        ("triangle", "Triangle", "own:shape_triangle", "A triangle has three sides."),
        ("rectangle", "Rectangle", "own:shape_rectangle", "A rectangle is like a door."),
        ("oval", "Oval", "own:shape_oval", "An oval is like an egg."),
        ("diamond", "Diamond", "own:shape_diamond", "A diamond is like a kite."),
        ("star", "Star", "own:shape_star", "A star twinkles in the sky."),
        ("heart", "Heart", "own:shape_heart", "A heart means I love you."),
    ]),
    ("body", "My Body", [
        ("eye", "Eye", "tw:1f441", "I see with my eyes."),
        ("ear", "Ear", "tw:1f442", "I hear with my ears."),
        ("nose", "Nose", "tw:1f443", "I smell with my nose."),
        ("mouth", "Mouth", "tw:1f444", "I eat and talk with my mouth."),
        ("tongue", "Tongue", "tw:1f445", "I taste with my tongue."),
        ("tooth", "Tooth", "tw:1f9b7", "I brush my teeth every day."),
        ("hand", "Hand", "tw:270b", "I wave with my hand."),
        ("arm", "Arm", "tw:1f4aa", "My arms are strong."),
        ("leg", "Leg", "tw:1f9b5", "I walk with my legs."),
        ("foot", "Foot", "tw:1f9b6", "I have ten toes on my feet."),
    ]),
    ("music", "Music", [
        ("guitar", "Guitar", "tw:1f3b8", "Strum the guitar!"),
        ("piano", "Piano", "tw:1f3b9", "Play the piano keys!"),
        ("drum", "Drum", "tw:1f941", "Bang the drum! Boom, boom!"),
        ("trumpet", "Trumpet", "tw:1f3ba", "Blow the trumpet! Toot, toot!"),
        ("violin", "Violin", "tw:1f3bb", "The violin sings a song."),
        ("saxophone", "Saxophone", "tw:1f3b7", "The saxophone plays jazz."),
        ("banjo", "Banjo", "tw:1fa95", "Pluck the banjo strings."),
        ("accordion", "Accordion", "tw:1fa97", "Squeeze the accordion!"),
        ("maracas", "Maracas", "tw:1fa87", "Shake the maracas! Shake, shake!"),
        ("flute", "Flute", "tw:1fa88", "The flute sounds like a bird."),
    ]),
]

# The "A for Apple" strip: letter -> (word, picture).
ALPHABET_WORDS = {
    "A": ("apple", "tw:1f34e"), "B": ("ball", "tw:26bd"), "C": ("cat", "tw:1f408"), "D": ("dog", "tw:1f415"),
    "E": ("elephant", "tw:1f418"), "F": ("fish", "tw:1f41f"), "G": ("grapes", "tw:1f347"),
    "H": ("house", "tw:1f3e0"), "I": ("ice cream", "tw:1f366"), "J": ("juice", "tw:1f9c3"),
    "K": ("kite", "tw:1fa81"), "L": ("lion", "tw:1f981"), "M": ("monkey", "tw:1f412"), "N": ("nest", "tw:1faba"),
    "O": ("orange", "tw:1f34a"), "P": ("pig", "tw:1f416"), "Q": ("queen", "tw:1f478"), "R": ("rabbit", "tw:1f407"),
    "S": ("sun", "tw:2600"), "T": ("tree", "tw:1f333"), "U": ("umbrella", "tw:2602"), "V": ("violin", "tw:1f3bb"),
    "W": ("watermelon", "tw:1f349"), "X": ("xylophone", "own:xylophone"), "Y": ("yo-yo", "tw:1fa80"),
    "Z": ("zebra", "tw:1f993"),
}

# Things to count, one kind per number: (singular, plural, picture).
COUNT_THINGS = [
    ("sun", "suns", "tw:2600"), ("shoe", "shoes", "tw:1f45f"), ("duck", "ducks", "tw:1f986"),
    ("apple", "apples", "tw:1f34e"), ("star", "stars", "tw:2b50"), ("balloon", "balloons", "tw:1f388"),
    ("flower", "flowers", "tw:1f33c"), ("fish", "fish", "tw:1f41f"), ("butterfly", "butterflies", "tw:1f98b"),
    ("car", "cars", "tw:1f697"), ("strawberry", "strawberries", "tw:1f353"), ("cookie", "cookies", "tw:1f36a"),
    ("ladybird", "ladybirds", "tw:1f41e"), ("leaf", "leaves", "tw:1f343"), ("heart", "hearts", "tw:2764"),
    ("bee", "bees", "tw:1f41d"), ("cherry", "cherries", "tw:1f352"), ("snowflake", "snowflakes", "tw:2744"),
    ("frog", "frogs", "tw:1f438"), ("egg", "eggs", "tw:1f95a"),
]

FARM = [
    ("cow", "Cow", "tw:1f404", "The cow says moo!"),
    ("pig", "Pig", "tw:1f416", "The pig says oink oink!"),
    ("sheep", "Sheep", "tw:1f411", "The sheep says baa!"),
    ("horse", "Horse", "tw:1f40e", "The horse says neigh!"),
    ("hen", "Hen", "tw:1f414", "The hen says cluck cluck!"),
    ("rooster", "Rooster", "tw:1f413", "The rooster says cock-a-doodle-doo!"),
    ("duck", "Duck", "tw:1f986", "The duck says quack quack!"),
    ("goat", "Goat", "tw:1f410", "The goat says maa!"),
    ("dog", "Dog", "tw:1f415", "The dog says woof woof!"),
    ("cat", "Cat", "tw:1f408", "The cat says meow!"),
    ("donkey", "Donkey", "tw:1facf", "The donkey says hee-haw!"),
]

# Quiz sequences in their order; the picture of a size step is one apple drawn at that size.
SIZES = [("tiny", "Tiny", 0.22), ("very_small", "Very small", 0.34), ("small", "Small", 0.48),
         ("medium", "Medium", 0.62), ("big", "Big", 0.8), ("huge", "Huge", 1.0)]
DAY = [("sunrise", "Sunrise", "tw:1f304"), ("morning", "Morning", "tw:1f305"), ("noon", "Noon", "tw:2600"),
       ("afternoon", "Afternoon", "tw:1f324"), ("sunset", "Sunset", "tw:1f307"), ("evening", "Evening", "tw:1f306"),
       ("night", "Night", "tw:1f303")]

# One-by-one reveals: (id, caption, start line, [(item id, line, picture)], end line).
REVEALS = [
    ("rainbow", "Rainbow", "Let's see the colours of the rainbow!", [
        ("red", "Red", "own:band_0"), ("orange", "Orange", "own:band_1"), ("yellow", "Yellow", "own:band_2"),
        ("green", "Green", "own:band_3"), ("blue", "Blue", "own:band_4"), ("indigo", "Indigo", "own:band_5"),
        ("violet", "Violet", "own:band_6")], "That's a beautiful rainbow!"),
    ("planets", "Planets", "Let's visit the planets!", [
        ("mercury", "Mercury", "own:planet_mercury"), ("venus", "Venus", "own:planet_venus"),
        ("earth", "Earth, our home", "own:planet_earth"), ("mars", "Mars", "own:planet_mars"),
        ("jupiter", "Jupiter", "own:planet_jupiter"), ("saturn", "Saturn", "own:planet_saturn"),
        ("uranus", "Uranus", "own:planet_uranus"), ("neptune", "Neptune", "own:planet_neptune")],
     "Those are the eight planets!"),
    ("butterfly", "Butterfly", "How does a butterfly grow?", [
        ("egg", "First, a tiny egg.", "own:eggs_on_leaf"), ("caterpillar", "Then, a hungry caterpillar.", "tw:1f41b"),
        ("chrysalis", "Next, a chrysalis.", "own:chrysalis"), ("butterfly", "Last, a butterfly!", "tw:1f98b")],
     "That's how a butterfly grows!"),
    ("hen", "Egg to Hen", "How does a chick grow?", [
        ("egg", "First, an egg.", "tw:1f95a"), ("hatching", "Crack! The chick hatches.", "tw:1f423"),
        ("chick", "A fluffy little chick.", "tw:1f425"), ("hen", "And now a big hen!", "tw:1f414")],
     "The little chick grew into a hen!"),
]

# Colouring pages: (id, caption, OpenMoji codepoints, title line).
COLOURING = [
    ("fish", "Fish", "1F420", "Let's colour the fish!"),
    ("butterfly", "Butterfly", "1F98B", "Let's colour the butterfly!"),
    ("house", "House", "1F3E1", "Let's colour the house!"),
    ("rocket", "Rocket", "1F680", "Let's colour the rocket!"),
    ("tractor", "Tractor", "1F69C", "Let's colour the tractor!"),
    ("parrot", "Parrot", "1F99C", "Let's colour the parrot!"),
    ("castle", "Castle", "1F3F0", "Let's colour the castle!"),
    ("teddy", "Teddy bear", "1F9F8", "Let's colour the teddy bear!"),
]
COLOURING_HINT = "Pick a colour, then tap the picture."

# Paint offered beside a colouring page: its name (said when a swatch is picked) and 0..255 RGB.
PALETTE = [("Red", (230, 57, 70)), ("Orange", (247, 127, 0)), ("Yellow", (252, 191, 73)),
           ("Green", (106, 190, 48)), ("Turquoise", (46, 196, 182)), ("Blue", (58, 134, 255)),
           ("Purple", (131, 56, 236)), ("Pink", (255, 112, 166)), ("Brown", (141, 85, 36)),
           ("Black", (40, 40, 40)), ("White", (255, 255, 255))]

# Five sticker kinds; the index is the kind.
STICKERS = [("star", "Star", "tw:2b50"), ("heart", "Heart", "tw:1f496"), ("balloon", "Balloon", "tw:1f388"),
            ("rainbow", "Rainbow", "tw:1f308"), ("teddy", "Teddy bear", "tw:1f9f8")]
