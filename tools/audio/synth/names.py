"""Member names of the game's sound enumerations, in value order; each
file is assets/Audio/SE/<name>.ogg or assets/Audio/BGM/<name>.ogg."""

SE = ["Splash", "Select", "Back", "Error", "Page", "Balloon1", "Balloon2", "Coin",
      "NewGuest", "NewGuchi", "NewFood", "GuestLevelUp", "Fever", "Register", "Talk",
      "Welcom"]

BGM = ["Main", "EndingNormal", "EndingGood", "EndingBad"]
