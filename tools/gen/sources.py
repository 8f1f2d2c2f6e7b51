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

# ---------------------------------------------------------------------------------------------------
# The grown set. Every entry names the subject its main-menu cell stands under.
SUBJECTS = ["letters", "numbers", "world", "art", "games"]

# Picture books beyond INTRO_SETS, gathered in sub-menus: (sub-menu id, title, picture of its cell,
# subject, [(book id, title, cell picture, [(item id, name, picture, line)])]). An item id names one
# picture under Pictures/Things/, the same picture wherever it is used.
BOOK_SHELVES = [
    ("animal_books", "Animal Books", "tw:1f43e", "world", [
        ("sea", "Sea Animals", "tw:1f433", [
            ("whale", "Whale", "tw:1f433", "The whale is the biggest animal of all."),
            ("dolphin", "Dolphin", "tw:1f42c", "The dolphin jumps out of the water."),
            ("octopus", "Octopus", "tw:1f419", "The octopus has eight arms."),
            ("crab", "Crab", "tw:1f980", "The crab walks sideways."),
            ("shark", "Shark", "tw:1f988", "The shark has sharp teeth."),
            ("turtle", "Turtle", "tw:1f422", "The turtle swims slowly."),
            ("seal", "Seal", "tw:1f9ad", "The seal claps its flippers."),
            ("tropical_fish", "Fish", "tw:1f420", "The little fish is very colourful."),
        ]),
        ("garden", "Garden Animals", "tw:1f40c", [
            ("snail", "Snail", "tw:1f40c", "The snail carries its house on its back."),
            ("worm", "Worm", "tw:1fab1", "The worm wriggles in the soil."),
            ("ladybird", "Ladybird", "tw:1f41e", "The ladybird has black spots."),
            ("bee", "Bee", "tw:1f41d", "The bee makes sweet honey."),
            ("butterfly", "Butterfly", "tw:1f98b", "The butterfly has pretty wings."),
            ("hedgehog", "Hedgehog", "tw:1f994", "The hedgehog is prickly."),
            ("rabbit", "Rabbit", "tw:1f407", "The rabbit hops across the garden."),
            ("frog", "Frog", "tw:1f438", "The frog says ribbit!"),
        ]),
        ("birds", "Birds", "tw:1f426", [
            ("owl", "Owl", "tw:1f989", "The owl says hoo hoo!"),
            ("parrot", "Parrot", "tw:1f99c", "The parrot can talk."),
            ("eagle", "Eagle", "tw:1f985", "The eagle flies high in the sky."),
            ("swan", "Swan", "tw:1f9a2", "The swan glides on the lake."),
            ("flamingo", "Flamingo", "tw:1f9a9", "The flamingo stands on one leg."),
            ("peacock", "Peacock", "tw:1f99a", "The peacock has a beautiful tail."),
            ("dove", "Dove", "tw:1f54a", "The white dove says coo."),
            ("chick", "Chick", "tw:1f424", "The little chick says cheep cheep!"),
        ]),
        ("bugs", "Little Bugs", "tw:1f41c", [
            ("ant", "Ant", "tw:1f41c", "The ant is small but strong."),
            ("beetle", "Beetle", "tw:1fab2", "The beetle has a hard shell."),
            ("cricket", "Cricket", "tw:1f997", "The cricket sings chirp chirp."),
            ("mosquito", "Mosquito", "tw:1f99f", "The mosquito goes bzzz."),
            ("fly", "Fly", "tw:1fab0", "The fly buzzes around."),
            ("caterpillar", "Caterpillar", "tw:1f41b", "The caterpillar munches leaves."),
            ("spider", "Spider", "tw:1f577", "The spider spins a web."),
            ("scorpion", "Scorpion", "tw:1f982", "The scorpion has a curly tail."),
        ]),
        ("dinosaurs", "Dinosaurs", "tw:1f996", [
            ("t_rex", "T-Rex", "tw:1f996", "The T-Rex was a big, big dinosaur."),
            ("long_neck", "Long neck", "tw:1f995", "This dinosaur had a very long neck."),
            ("lizard", "Lizard", "tw:1f98e", "Lizards are cousins of the dinosaurs."),
            ("crocodile", "Crocodile", "tw:1f40a", "Crocodiles lived at the time of the dinosaurs."),
            ("bone", "Bone", "tw:1f9b4", "We find dinosaur bones in the ground."),
            ("egg", "Egg", "tw:1f95a", "Baby dinosaurs hatched from eggs."),
            ("volcano", "Volcano", "tw:1f30b", "There were volcanoes in dinosaur times."),
            ("footprints", "Footprints", "tw:1f463", "Dinosaurs left big footprints."),
        ]),
        ("pets", "Pets", "tw:1f436", [
            ("puppy", "Puppy", "tw:1f436", "The puppy wags its tail."),
            ("kitten", "Kitten", "tw:1f431", "The kitten plays with wool."),
            ("hamster", "Hamster", "tw:1f439", "The hamster stuffs its cheeks."),
            ("bunny", "Bunny", "tw:1f430", "The bunny has long ears."),
            ("mouse", "Mouse", "tw:1f42d", "The mouse says squeak!"),
            ("poodle", "Poodle", "tw:1f429", "The poodle has curly fur."),
            ("budgie", "Bird", "tw:1f426", "The little bird sings a song."),
            ("goldfish", "Goldfish", "tw:1f41f", "The goldfish swims round its bowl."),
        ]),
        ("forest", "Forest Animals", "tw:1f98a", [
            ("fox", "Fox", "tw:1f98a", "The fox has a bushy tail."),
            ("deer", "Deer", "tw:1f98c", "The deer runs through the forest."),
            ("wolf", "Wolf", "tw:1f43a", "The wolf howls at the moon."),
            ("boar", "Boar", "tw:1f417", "The wild boar digs with its snout."),
            ("badger", "Badger", "tw:1f9a1", "The badger digs a burrow."),
            ("raccoon", "Raccoon", "tw:1f99d", "The raccoon looks like it wears a mask."),
            ("beaver", "Beaver", "tw:1f9ab", "The beaver builds a dam."),
            ("bat", "Bat", "tw:1f987", "The bat sleeps upside down."),
        ]),
        ("farm_book", "Farm Animals", "tw:1f404", [
            ("cow_face", "Cow", "tw:1f42e", "The cow gives us milk."),
            ("pig_face", "Pig", "tw:1f437", "The pig rolls in the mud."),
            ("ram", "Ram", "tw:1f40f", "The ram has curly horns."),
            ("horse_face", "Horse", "tw:1f434", "The horse gallops in the field."),
            ("turkey", "Turkey", "tw:1f983", "The turkey says gobble gobble!"),
            ("ox", "Ox", "tw:1f402", "The ox pulls the cart."),
            ("llama", "Llama", "tw:1f999", "The llama has soft wool."),
            ("goose", "Goose", "tw:1fabf", "The goose says honk honk!"),
        ]),
    ]),
    ("things_books", "My Things", "tw:1f9f8", "world", [
        ("food", "Food", "tw:1f355", [
            ("bread", "Bread", "tw:1f35e", "Fresh bread for breakfast."),
            ("cheese", "Cheese", "tw:1f9c0", "Cheese is made from milk."),
            ("pizza", "Pizza", "tw:1f355", "A hot slice of pizza."),
            ("spaghetti", "Spaghetti", "tw:1f35d", "Spaghetti is long and slurpy."),
            ("rice", "Rice", "tw:1f35a", "A bowl of white rice."),
            ("soup", "Soup", "tw:1f372", "A warm bowl of soup."),
            ("milk", "Milk", "tw:1f95b", "A glass of cold milk."),
            ("pancakes", "Pancakes", "tw:1f95e", "Pancakes with syrup."),
        ]),
        ("treats", "Treats", "tw:1f9c1", [
            ("cake", "Cake", "tw:1f382", "A birthday cake with candles."),
            ("ice_cream", "Ice cream", "tw:1f366", "A cold ice cream cone."),
            ("cookie", "Cookie", "tw:1f36a", "A crunchy cookie."),
            ("doughnut", "Doughnut", "tw:1f369", "A round doughnut with a hole."),
            ("lollipop", "Lollipop", "tw:1f36d", "A swirly lollipop."),
            ("chocolate", "Chocolate", "tw:1f36b", "A bar of chocolate."),
            ("cupcake", "Cupcake", "tw:1f9c1", "A little cupcake."),
            ("popcorn", "Popcorn", "tw:1f37f", "Pop, pop, popcorn!"),
        ]),
        ("clothes", "Clothes", "tw:1f455", [
            ("t_shirt", "T-shirt", "tw:1f455", "I wear a T-shirt."),
            ("jeans", "Jeans", "tw:1f456", "Blue jeans for playing."),
            ("dress", "Dress", "tw:1f457", "A pretty dress."),
            ("socks", "Socks", "tw:1f9e6", "Warm socks for my feet."),
            ("shoe", "Shoes", "tw:1f45f", "Shoes for running."),
            ("cap", "Cap", "tw:1f9e2", "A cap for a sunny day."),
            ("scarf", "Scarf", "tw:1f9e3", "A scarf keeps my neck warm."),
            ("gloves", "Gloves", "tw:1f9e4", "Gloves keep my hands warm."),
            ("coat", "Coat", "tw:1f9e5", "A coat for cold days."),
        ]),
        ("toys", "Toys", "tw:1fa80", [
            ("teddy", "Teddy bear", "tw:1f9f8", "A soft teddy bear to hug."),
            ("ball", "Ball", "tw:26bd", "Kick the ball!"),
            ("kite", "Kite", "tw:1fa81", "The kite flies in the wind."),
            ("yo_yo", "Yo-yo", "tw:1fa80", "The yo-yo goes up and down."),
            ("blocks", "Blocks", "tw:1f9f1", "Build a tower with blocks."),
            ("puzzle", "Puzzle", "tw:1f9e9", "Fit the puzzle pieces together."),
            ("robot", "Robot", "tw:1f916", "The robot goes beep boop."),
            ("dolls", "Dolls", "tw:1fa86", "Little dolls inside big dolls."),
        ]),
        ("home", "My Home", "tw:1f3e0", [
            ("bed", "Bed", "tw:1f6cf", "I sleep in my bed."),
            ("chair", "Chair", "tw:1fa91", "I sit on a chair."),
            ("door", "Door", "tw:1f6aa", "Knock knock on the door!"),
            ("window", "Window", "tw:1fa9f", "I look out of the window."),
            ("bath", "Bath", "tw:1f6c1", "Splash in the bath!"),
            ("sofa", "Sofa", "tw:1f6cb", "We sit on the sofa."),
            ("toilet", "Toilet", "tw:1f6bd", "Wash your hands after the toilet."),
            ("key", "Key", "tw:1f511", "A key opens the door."),
        ]),
        ("kitchen", "Kitchen", "tw:1f373", [
            ("spoon", "Spoon", "tw:1f944", "I eat soup with a spoon."),
            ("fork_knife", "Fork and knife", "tw:1f374", "A fork and a knife for dinner."),
            ("cup", "Cup", "tw:2615", "A warm cup of tea."),
            ("plate", "Plate", "tw:1f37d", "A plate for my food."),
            ("bowl", "Bowl", "tw:1f963", "A bowl and a spoon."),
            ("teapot", "Teapot", "tw:1fad6", "Pour the tea from the teapot."),
            ("pan", "Pan", "tw:1f373", "Cooking an egg in the pan."),
            ("baby_bottle", "Bottle", "tw:1f37c", "A bottle of milk for the baby."),
        ]),
        ("school", "At School", "tw:1f392", [
            ("backpack", "School bag", "tw:1f392", "My school bag."),
            ("pencil", "Pencil", "tw:270f", "I draw with a pencil."),
            ("crayon", "Crayon", "tw:1f58d", "Colour with a crayon."),
            ("book", "Book", "tw:1f4d6", "Let's read a book."),
            ("scissors", "Scissors", "tw:2702", "Cut the paper with scissors."),
            ("ruler", "Ruler", "tw:1f4cf", "A ruler is long and straight."),
            ("paints", "Paints", "tw:1f3a8", "Paint a picture."),
            ("abacus", "Abacus", "tw:1f9ee", "Count with the beads."),
        ]),
    ]),
    ("world_books", "Our World", "tw:1f30d", "world", [
        ("weather", "Weather", "tw:26c5", [
            ("sunny", "Sunny", "tw:2600", "The sun is hot and bright."),
            ("cloudy", "Cloudy", "tw:2601", "A big fluffy cloud."),
            ("rainy", "Rainy", "tw:1f327", "Rain falls from the clouds."),
            ("snowy", "Snowy", "tw:1f328", "Snow falls in winter."),
            ("windy", "Windy", "tw:1f32c", "The wind blows whoosh!"),
            ("rainbow", "Rainbow", "tw:1f308", "A rainbow after the rain."),
            ("stormy", "Stormy", "tw:26c8", "Thunder goes boom!"),
            ("foggy", "Foggy", "tw:1f32b", "Fog makes everything grey."),
        ]),
        ("feelings", "Feelings", "tw:1f60a", [
            ("happy", "Happy", "tw:1f600", "I feel happy! I smile."),
            ("sad", "Sad", "tw:1f622", "I feel sad. I cry."),
            ("angry", "Angry", "tw:1f620", "I feel angry. Grr!"),
            ("scared", "Scared", "tw:1f628", "I feel scared."),
            ("surprised", "Surprised", "tw:1f62e", "Oh! I feel surprised!"),
            ("sleepy", "Sleepy", "tw:1f634", "I feel sleepy. Yawn!"),
            ("silly", "Silly", "tw:1f61c", "I feel silly!"),
            ("loved", "Loved", "tw:1f970", "I feel loved."),
        ]),
        ("jobs", "Jobs", "tw:1f477", [
            ("doctor", "Doctor", "tw:1f9d1-200d-2695-fe0f", "A doctor helps us get better."),
            ("firefighter", "Firefighter", "tw:1f9d1-200d-1f692", "A firefighter puts out fires."),
            ("police", "Police officer", "tw:1f46e", "A police officer keeps us safe."),
            ("cook", "Cook", "tw:1f9d1-200d-1f373", "A cook makes yummy food."),
            ("farmer", "Farmer", "tw:1f9d1-200d-1f33e", "A farmer grows our food."),
            ("teacher", "Teacher", "tw:1f9d1-200d-1f3eb", "A teacher helps us learn."),
            ("builder", "Builder", "tw:1f477", "A builder builds houses."),
            ("astronaut", "Astronaut", "tw:1f9d1-200d-1f680", "An astronaut flies into space."),
        ]),
        ("space", "Space", "tw:1f680", [
            ("moon", "Moon", "tw:1f319", "The moon shines at night."),
            ("star", "Star", "tw:2b50", "Stars twinkle in the sky."),
            ("rocket", "Rocket", "tw:1f680", "The rocket blasts off!"),
            ("ringed_planet", "Planet", "tw:1fa90", "This planet has rings."),
            ("comet", "Comet", "tw:2604", "A comet has a long tail."),
            ("satellite", "Satellite", "tw:1f6f0", "A satellite goes round the Earth."),
            ("telescope", "Telescope", "tw:1f52d", "Look at the stars with a telescope."),
            ("globe", "Earth", "tw:1f30d", "The Earth is our home."),
        ]),
        ("sports", "Sports", "tw:26bd", [
            ("football", "Football", "tw:26bd", "Kick the football into the goal!"),
            ("basketball", "Basketball", "tw:1f3c0", "Bounce the basketball."),
            ("tennis", "Tennis", "tw:1f3be", "Hit the tennis ball."),
            ("swimming", "Swimming", "tw:1f3ca", "Swimming in the pool."),
            ("cycling", "Cycling", "tw:1f6b4", "Riding a bike is fun."),
            ("skiing", "Skiing", "tw:26f7", "Skiing down the snowy hill."),
            ("running", "Running", "tw:1f3c3", "Run, run, as fast as you can!"),
            ("baseball", "Baseball", "tw:26be", "Hit the ball with the bat."),
        ]),
        ("plants", "Plants", "tw:1f33b", [
            ("sunflower", "Sunflower", "tw:1f33b", "The sunflower turns to the sun."),
            ("tulip", "Tulip", "tw:1f337", "A red tulip."),
            ("rose", "Rose", "tw:1f339", "A rose smells sweet."),
            ("daisy", "Daisy", "tw:1f33c", "A little daisy."),
            ("cactus", "Cactus", "tw:1f335", "The cactus is prickly."),
            ("tree", "Tree", "tw:1f333", "A big green tree."),
            ("mushroom", "Mushroom", "tw:1f344", "A mushroom grows in the wood."),
            ("palm_tree", "Palm tree", "tw:1f334", "A palm tree on the beach."),
        ]),
        ("beach", "At the Beach", "tw:1f3d6", [
            ("sea_wave", "Wave", "tw:1f30a", "The waves splash on the sand."),
            ("shell", "Shell", "tw:1f41a", "A shell from the sea."),
            ("sun_hat", "Sun hat", "tw:1f452", "A hat keeps the sun off."),
            ("sunglasses", "Sunglasses", "tw:1f576", "Sunglasses for bright days."),
            ("beach_umbrella", "Umbrella", "tw:26f1", "Sit in the shade."),
            ("sailboat", "Sailboat", "tw:26f5", "A sailboat on the sea."),
            ("ice_lolly", "Ice lolly", "tw:1f367", "A cold treat on a hot day."),
            ("swimsuit", "Swimsuit", "tw:1fa71", "Put on your swimsuit."),
        ]),
        ("bedtime", "Bedtime", "tw:1f319", [
            ("pyjamas", "Bath time", "tw:1f6c0", "First, a warm bath."),
            ("toothbrush", "Toothbrush", "tw:1faa5", "Brush your teeth."),
            ("book_bedtime", "Story", "tw:1f4da", "A story before sleep."),
            ("teddy_bedtime", "Teddy", "tw:1f9f8", "Hug your teddy bear."),
            ("lamp", "Night light", "tw:1f56f", "A little light in the dark."),
            ("night", "Night", "tw:1f303", "The stars come out at night."),
            ("sleeping", "Sleep", "tw:1f634", "Close your eyes. Good night!"),
            ("alarm", "Morning", "tw:23f0", "Ring ring! Good morning!"),
        ]),
    ]),
]

# Quizzes beyond the first four, by sub-menu: (sub-menu id or None for a main-menu entry, title, picture
# of its cell, subject, [(quiz id, title, question, cell picture, [(picture, name, spoken as)])]).
# Pictures: "num:<n>" a number card, "low:<c>" a small-letter card, "word:<text>" a card with a short
# word, "blob:<#rgb>" a round patch of paint, any other a picture source.
DAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]
TENS = {25: "twenty-five", 30: "thirty", 35: "thirty-five", 40: "forty", 45: "forty-five", 50: "fifty",
        60: "sixty", 70: "seventy", 80: "eighty", 90: "ninety", 100: "one hundred"}
RAINBOW_COLOURS = [("Red", "#e03131"), ("Orange", "#f76707"), ("Yellow", "#fcc419"), ("Green", "#37b24d"),
                   ("Blue", "#1c7ed6"), ("Indigo", "#4c3bcf"), ("Violet", "#ae3ec9")]
QUIZ_SHELVES = [
    (None, None, None, "letters", [
        ("small_letters", "Missing Small Letter", "Which small letter is missing?", "low:b",
         [("low:" + ch.lower(), None, None) for ch in LETTER_SAY]),
    ]),
    ("number_quizzes", "Number Quizzes", "num:5", "numbers", [
        ("numbers_10", "Numbers to 10", "Which number is missing?", "num:4",
         [("num:%d" % n, None, None) for n in range(1, 11)]),
        ("by_two", "Count by 2", "Count by twos! Which number is missing?", "num:2",
         [("num:%d" % n, None, None) for n in range(2, 21, 2)]),
        ("by_five", "Count by 5", "Count by fives! Which number is missing?", "num:5",
         [("num:%d" % n, None, None) for n in range(5, 51, 5)]),
        ("by_ten", "Count by 10", "Count by tens! Which number is missing?", "num:10",
         [("num:%d" % n, None, None) for n in range(10, 101, 10)]),
    ]),
    ("time_quizzes", "Time Quizzes", "tw:1f4c5", "world", [
        ("week", "Days of the Week", "Which day is missing?", "word:Mon",
         [("word:" + d[:3], d, None) for d in DAYS]),
        ("months", "Months", "Which month is missing?", "word:Jan",
         [("word:" + m[:3], m, None) for m in MONTHS]),
        ("seasons", "Seasons", "Which season is missing?", "tw:1f342",
         [("tw:1f337", "Spring", None), ("tw:2600", "Summer", None), ("tw:1f342", "Autumn", None),
          ("tw:2603", "Winter", None), ("tw:1f338", "Spring again", None)]),
        ("clock", "O'Clock", "What time is missing?", "tw:1f552",
         [("tw:%x" % (0x1f550 + h), "%s o'clock" % NUMBER_WORDS[h + 1].capitalize(), None) for h in range(12)]),
        ("growing_up", "Growing Up", "Who is missing? From little to big!", "tw:1f476",
         [("tw:1f476", "Baby", None), ("tw:1f9d2", "Child", None), ("tw:1f9d1", "Teenager", None),
          ("tw:1f9d4", "Grown-up", None), ("tw:1f9d3", "Grandparent", None)]),
    ]),
    ("order_quizzes", "In Order", "tw:1f308", "world", [
        ("rainbow", "Rainbow Colours", "Which colour of the rainbow is missing?", "tw:1f308",
         [("blob:" + rgb, name, None) for name, rgb in RAINBOW_COLOURS]),
        ("animal_sizes", "Animal Sizes", "Which animal is missing? From small to big!", "tw:1f418",
         [("tw:1f401", "Mouse", None), ("tw:1f407", "Rabbit", None), ("tw:1f415", "Dog", None),
          ("tw:1f40e", "Horse", None), ("tw:1f418", "Elephant", None), ("tw:1f40b", "Whale", None)]),
        ("big_to_small", "Big to Small", "Which size is missing? From big to small!", "tw:1f34e",
         [("Pictures/Sizes/" + i, name, None) for i, name, _s in reversed(SIZES)]),
        ("growing_plant", "Growing Plant", "What is missing? A seed grows into a tree!", "tw:1f331",
         [("tw:1fad8", "Seed", None), ("tw:1f331", "Sprout", None), ("tw:1f33f", "Plant", None),
          ("tw:1fab4", "Young tree", None), ("tw:1f333", "Tree", None)]),
        ("moon", "Moon Shapes", "Which moon is missing?", "tw:1f313",
         [("tw:1f311", "New moon", None), ("tw:1f312", "Thin moon", None), ("tw:1f313", "Half moon", None),
          ("tw:1f314", "Nearly full moon", None), ("tw:1f315", "Full moon", None)]),
    ]),
]

# Scroll strips beyond the first three: (id, caption, subject, line said on opening, cell picture,
# [(caption, picture, line)]).
ANIMAL_ALPHABET = [
    ("A", "ant", "tw:1f41c"), ("B", "bear", "tw:1f43b"), ("C", "cat", "tw:1f408"), ("D", "duck", "tw:1f986"),
    ("E", "elephant", "tw:1f418"), ("F", "fox", "tw:1f98a"), ("G", "giraffe", "tw:1f992"),
    ("H", "horse", "tw:1f40e"), ("I", "iguana", "tw:1f98e"), ("J", "jellyfish", "tw:1fabc"),
    ("K", "kangaroo", "tw:1f998"), ("L", "lion", "tw:1f981"), ("M", "monkey", "tw:1f412"),
    ("N", "nightingale", "tw:1f426"), ("O", "octopus", "tw:1f419"), ("P", "penguin", "tw:1f427"),
    ("Q", "queen bee", "tw:1f41d"), ("R", "rabbit", "tw:1f407"), ("S", "snake", "tw:1f40d"),
    ("T", "tiger", "tw:1f405"), ("U", "unicorn", "tw:1f984"), ("V", "vulture", "tw:1f985"),
    ("W", "whale", "tw:1f433"), ("X", "x-ray fish", "tw:1f41f"), ("Y", "yak", "tw:1f403"),
    ("Z", "zebra", "tw:1f993"),
]
OPPOSITES = [
    ("Big", "tw:1f418", "Big, like an elephant."), ("Small", "tw:1f401", "Small, like a mouse."),
    ("Hot", "tw:1f525", "Hot, like a fire."), ("Cold", "tw:1f9ca", "Cold, like ice."),
    ("Day", "tw:1f3d9", "In the day, the sun shines."), ("Night", "tw:1f303", "At night, we see the stars."),
    ("Happy", "tw:1f600", "Happy, with a smile."), ("Sad", "tw:1f622", "Sad, with a tear."),
    ("Fast", "tw:1f406", "Fast, like a leopard."), ("Slow", "tw:1f40c", "Slow, like a snail."),
    ("Up", "tw:2b06", "The arrow points up."), ("Down", "tw:2b07", "The arrow points down."),
    ("Wet", "tw:1f4a7", "Wet, like a drop of water."), ("Dry", "tw:1f3dc", "Dry, like the desert."),
    ("Open", "tw:1f513", "The lock is open."), ("Closed", "tw:1f512", "The lock is closed."),
]

# One-by-one reveals beyond the first four, as REVEALS with the subject: (id, caption, subject, start,
# [(item id, line, picture)], end).
MORE_REVEALS = [
    ("plant", "A Seed Grows", "world", "How does a seed grow?", [
        ("seed", "First, a little seed.", "tw:1fad8"), ("sprout", "Then, a green sprout.", "tw:1f331"),
        ("plant", "It grows leaves.", "tw:1f33f"), ("flower", "And now, a flower!", "tw:1f33b")],
     "The seed grew into a flower!"),
    ("seasons", "Seasons", "world", "Let's see the four seasons!", [
        ("spring", "Spring: the flowers grow.", "tw:1f337"), ("summer", "Summer: the sun is hot.", "tw:1f3d6"),
        ("autumn", "Autumn: the leaves fall.", "tw:1f342"), ("winter", "Winter: the snow comes.", "tw:2603")],
     "Those are the four seasons!"),
    ("day_night", "Day and Night", "world", "What happens in a day?", [
        ("sunrise", "In the morning, the sun comes up.", "tw:1f305"), ("noon", "At noon, the sun is high.", "tw:2600"),
        ("sunset", "In the evening, the sun goes down.", "tw:1f307"),
        ("night", "At night, the moon and stars shine.", "tw:1f303")],
     "Day and night, day and night!"),
    ("water", "Water Cycle", "world", "Where does the rain come from?", [
        ("sea", "The sun warms the sea.", "tw:1f30a"), ("cloud", "The water rises and makes clouds.", "tw:2601"),
        ("rain", "The clouds let the rain fall.", "tw:1f327"),
        ("river", "The rain runs back to the sea.", "tw:1f3de")],
     "Round and round goes the water!"),
    ("house", "Building a House", "world", "Let's build a house!", [
        ("plan", "First, draw a plan.", "tw:1f4d0"), ("bricks", "Then, lay the bricks.", "tw:1f9f1"),
        ("crane", "The crane lifts the roof.", "tw:1f3d7"), ("house", "The house is ready!", "tw:1f3e1")],
     "Welcome home!"),
    ("week", "A Week", "world", "Let's count the days of the week!", [
        (d.lower(), d, "word:" + d[:3]) for d in DAYS],
     "Seven days make a week!"),
    ("teeth", "Brushing Teeth", "world", "How do we brush our teeth?", [
        ("toothbrush", "Take your toothbrush.", "tw:1faa5"), ("water", "Wet it with water.", "tw:1f4a7"),
        ("tooth", "Brush every tooth.", "tw:1f9b7"), ("smile", "A big clean smile!", "tw:1f601")],
     "Sparkly clean teeth!"),
    ("cake", "Baking a Cake", "world", "Let's bake a cake!", [
        ("eggs", "Crack the eggs.", "tw:1f95a"), ("milk", "Pour in the milk.", "tw:1f95b"),
        ("butter", "Mix in the butter.", "tw:1f9c8"), ("cake", "Bake it. Yummy cake!", "tw:1f370")],
     "Time to eat the cake!"),
    ("dressing", "Getting Dressed", "world", "Let's get dressed!", [
        ("socks", "Socks on your feet.", "tw:1f9e6"), ("jeans", "Jeans on your legs.", "tw:1f456"),
        ("t_shirt", "A T-shirt on top.", "tw:1f455"), ("coat", "A coat to go out.", "tw:1f9e5")],
     "All dressed and ready to go!"),
    ("apple", "Apple Tree", "world", "How does an apple grow?", [
        ("blossom", "First, a pretty blossom.", "tw:1f338"), ("green", "Then, a little green apple.", "tw:1f34f"),
        ("red", "It grows big and red.", "tw:1f34e"), ("pie", "Let's make an apple pie!", "tw:1f967")],
     "Yummy apples from the tree!"),
]

# Colouring pages beyond the first eight, from the fewest regions to the most; split in two sub-menus by
# how many regions a page has.
MORE_COLOURING = [
    ("apple", "Apple", "1F34E"), ("balloon", "Balloon", "1F388"), ("cat", "Cat", "1F408"), ("dog", "Dog", "1F415"),
    ("pig", "Pig", "1F437"), ("whale", "Whale", "1F433"), ("owl", "Owl", "1F989"), ("bee", "Bee", "1F41D"),
    ("boat", "Boat", "26F5"), ("airplane", "Airplane", "2708"), ("cupcake", "Cupcake", "1F9C1"),
    ("orange", "Orange", "1F34A"), ("watermelon", "Watermelon", "1F349"), ("tomato", "Tomato", "1F345"),
    ("sunflower", "Sunflower", "1F33B"), ("dolphin", "Dolphin", "1F42C"), ("horse", "Horse", "1F40E"),
    ("sheep", "Sheep", "1F411"), ("hen", "Hen", "1F414"), ("chick", "Chick", "1F425"), ("rabbit", "Rabbit", "1F430"),
    ("puppy", "Puppy", "1F436"), ("mouse", "Mouse", "1F42D"), ("zebra", "Zebra", "1F993"),
    ("dinosaur", "Dinosaur", "1F996"), ("bicycle", "Bicycle", "1F6B2"), ("helicopter", "Helicopter", "1F681"),
    ("volcano", "Volcano", "1F30B"), ("planet", "Planet", "1FA90"), ("cow", "Cow", "1F42E"),
    ("drum", "Drum", "1F941"), ("eagle", "Eagle", "1F985"), ("tent", "Tent", "1F3D5"),
    ("cherries", "Cherries", "1F352"), ("tulip", "Tulip", "1F337"), ("duck", "Duck", "1F986"),
    ("car", "Car", "1F697"), ("ice_cream", "Ice cream", "1F366"), ("cake", "Cake", "1F382"),
    ("snowman", "Snowman", "2603"), ("unicorn", "Unicorn", "1F984"), ("carrot", "Carrot", "1F955"),
    ("octopus", "Octopus", "1F419"), ("fox", "Fox", "1F98A"), ("bear", "Bear", "1F43B"), ("home", "Home", "1F3E0"),
    ("guitar", "Guitar", "1F3B8"), ("pizza", "Pizza", "1F355"), ("t_shirt", "T-shirt", "1F455"),
    ("caterpillar", "Caterpillar", "1F41B"), ("bus", "Bus", "1F68C"), ("turtle", "Turtle", "1F422"),
    ("umbrella", "Umbrella", "2602"), ("rainbow", "Rainbow", "1F308"), ("hat", "Hat", "1F452"),
    ("lion", "Lion", "1F981"), ("fire_engine", "Fire engine", "1F692"),
    ("doughnut", "Doughnut", "1F369"), ("strawberry", "Strawberry", "1F353"),
    ("peacock", "Peacock", "1F99A"),
]
SIMPLE_REGIONS = 4  # pages of at most this many regions open the easy sub-menu

# Every colouring page, the first eight and then the rest (page ids are folder names, each once).
COLOURING = COLOURING + [(pid, caption, code, "Let's colour the %s!" % (caption if caption[1:2] == "-" else caption.lower()))
                         for pid, caption, code in MORE_COLOURING]
FIRST_COLOURING_PAGES = 8


def quiz_picture(source):
    """The resource path of a quiz card named as in QUIZ_SHELVES."""
    kind, _sep, rest = source.partition(":")
    if source.startswith("Pictures/"):
        return source
    return {"num": "Pictures/Numbers/", "low": "Pictures/SmallLetters/", "word": "Pictures/Words/",
            "blob": "Pictures/Paint/", "tw": "Pictures/Quiz/"}[kind] + rest.lstrip("#")


def thing_picture(iid):
    """The one picture of a picture-book item (BOOK_SHELVES, OPPOSITES) by its id."""
    return "Pictures/Things/" + iid


def opposite_id(word):
    return "opposite_" + word.lower()
