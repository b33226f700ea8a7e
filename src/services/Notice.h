#pragma once
// Every floating notice the game shows, by name. The value is the notice's type number in the
// catalogue (NotificeController::Text); only the notice itself turns one into a number. A rule
// that may refuse answers with a result of its own, and its NoticeFor(result) says which
// notice, if any, that result shows.
enum class Notice {
    CastleLockedByStage = 0,  // "You can upgrade your castle after passed " + (key_stage + 1) + " level!"
    UpgradeCastleFirst = 1,   // "Upgrade your castle first!"
    ItemsTooFew = 2,          // "Item less than 5"
    NotEnoughStars = 3,       // "Not enough stars!"
    Max = 4,                  // "Max!"
    NotEnoughCoins = 5,       // "Not enough coins!"
    NotEnoughDiamonds = 6,    // "Not enough diamonds!"
    NotEnoughStones = 7,      // "Not enough soul stones!"
    UpgradeHeroFirst = 8,     // "Upgrade your hero first!"
    UnlockHeroFirst = 9,      // "Unlock this hero first!"
    EquipmentLocked = 10,     // "Unlock after pass 5 level!"
    TotemLocked = 11,         // "Unlock after pass 8 level!"
    MineLocked = 12,          // "Unlock after pass 10 levels!"
    ComeTomorrow = 13,        // "Please coming tomorrow!"
    UpgradeItemFailed = 14,   // "Upgrade Item failed!"
};
