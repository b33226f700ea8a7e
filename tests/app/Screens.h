#pragma once
// Every screen of the game, each reached from a prepared save by a play script. The screen
// smoke test opens each one and checks it; `scripts/screens` renders the same list into
// build/screens/ and the contact sheet docs/screens.png. A new screen is one row here.
#include <array>
#include <cstddef>

namespace screens {

/// The progress a screen starts from (written as the save, then loaded as a start would).
enum class Save {
    FirstStart,  // nothing saved: the menu shows the login dialog
    Early,       // a guest four stages in, tutorial done
    Late,        // a guest forty stages in: every hero, items, coins and diamonds to spare
    Maxed,       // Late with the first hero, castle, a talent and a totem at the top
    NewDay,      // Late on the first start of a new day: the sign-in opens by itself
};

/// What the script leaves to the test once it has run (a battle cannot be won by taps alone).
enum class Then { Nothing, WinBattle, LoseBattle };

struct Screen {
    const char* name;   // the image's file name (build/screens/NAME.png)
    const char* label;  // the thumbnail's caption on the sheet
    Save save;
    const char* scene;   // the first scene
    const char* script;  // a play script (docs/ui-names.md)
    Then then = Then::Nothing;
};

inline constexpr const char* kToMap = "tap btnStart\nuntil scene:SelectMap\nwait 1\n";

// Battles start from LoadingGamePlay with the stage and team the save holds.
inline constexpr std::array kScreens{
    Screen{"menu", "Menu", Save::FirstStart, "Menu", "wait 1\ntap btnclose\nwait 0.6\n"},
    Screen{"login", "Login dialog", Save::FirstStart, "Menu", "wait 1.5\n"},
    Screen{"map-early", "Map, stage 5", Save::Early, "Menu", "tap btnStart\nuntil scene:SelectMap\nwait 1.5\n"},
    Screen{"map-late", "Map, stage 41", Save::Late, "Menu", "tap btnStart\nuntil scene:SelectMap\nwait 1.5\n"},
    Screen{"heroes", "Heroes", Save::Late, "Menu", "tap btnStart\nuntil scene:SelectMap\ntap btnHero\n"},
    Screen{"hero-detail", "Hero detail", Save::Late, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnHero\ntap Hero1\n"},
    Screen{"hero-max", "Hero at level 100", Save::Maxed, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnHero\ntap Hero0\n"},
    Screen{"hero-notice", "Hero detail, a notice", Save::Early, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnHero\ntap Hero1\ntap btnUpgrade\nwait 0.8\n"},
    Screen{"hero-skills", "Hero skills", Save::Maxed, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnHero\ntap Hero0\ntap btnSkill\n"},
    Screen{"talents", "Talents", Save::Maxed, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnTalent\ntap Talent0\n"},
    Screen{"totems", "Totems", Save::Maxed, "Menu", "tap btnStart\nuntil scene:SelectMap\ntap btnTotem\n"},
    Screen{"castle", "Castle", Save::Late, "Menu", "tap btnStart\nuntil scene:SelectMap\ntap btnCastle\n"},
    Screen{"castle-notice", "Castle, a notice", Save::Early, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnCastle\ntap btnUpgrade\nwait 0.8\n"},
    Screen{"castle-max", "Castle at level 100", Save::Maxed, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnCastle\n"},
    Screen{"equipment", "Equipment", Save::Late, "Menu", "tap btnStart\nuntil scene:SelectMap\ntap btnEquip\n"},
    Screen{"hero-equipment", "Hero equipment", Save::Late, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnEquip\ntap HeroRow0\n"},
    Screen{"bag", "Bag", Save::Late, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnEquip\ntap HeroRow0\ntap Slot1\n"},
    Screen{"item-upgrade", "Item upgrade", Save::Late, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnEquip\ntap HeroRow0\ntap SlotItem0\ntap btnUpgrade\n"},
    Screen{"item-picker", "Sacrifice picker", Save::Late, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnEquip\ntap HeroRow0\ntap SlotItem0\ntap btnUpgrade\n"
           "tap btnAddItem\n"},
    Screen{"chests", "Chests", Save::Late, "Menu", "tap btnStart\nuntil scene:SelectMap\ntap btnPub\n"},
    Screen{"chest-rewards", "Chest rewards", Save::Late, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnPub\ntap btnTen\nwait 6\n"},
    Screen{"item-purchase", "Item purchase", Save::Late, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnTakeItem\n"},
    Screen{"item-rewards", "Item rewards", Save::Late, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnTakeItem\ntap btnGetItem\nwait 4\n"},
    Screen{"missions", "Missions", Save::Late, "Menu", "tap btnStart\nuntil scene:SelectMap\ntap btnMission\n"},
    Screen{"sign-in", "Daily sign-in", Save::NewDay, "Menu", "tap btnStart\nuntil scene:SelectMap\nwait 2\n"},
    Screen{"shop-coins", "Shop, coins", Save::Late, "Menu", "tap btnStart\nuntil scene:SelectMap\ntap btnCoinAdd\n"},
    Screen{"shop-diamonds", "Shop, diamonds", Save::Late, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnDiamondAdd\n"},
    Screen{"month-card", "Month cards", Save::Late, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnMonthCard\n"},
    Screen{"gift", "Video gift", Save::Late, "Menu", "tap btnStart\nuntil scene:SelectMap\ntap Gift\n"},
    Screen{"dragon", "Dragon island", Save::Late, "Menu", "tap btnStart\nuntil scene:SelectMap\ntap DragonIsland\n"},
    Screen{"team", "Battle team", Save::Late, "Menu", "tap btnStart\nuntil scene:SelectMap\ntap Stage41\n"},
    Screen{"message", "Message dialog", Save::Late, "Menu",
           "tap btnStart\nuntil scene:SelectMap\nwait 0.5\nkey Escape\n"},
    Screen{"goblin-mine", "Goblin mine", Save::Late, "Menu",
           "tap btnStart\nuntil scene:SelectMap\ntap btnGoblinMine\nuntil scene:GamePlay\nwait 4\n"},
    Screen{"battle", "Battle, four heroes casting", Save::Late, "LoadingGamePlay",
           "until scene:GamePlay\nwait 1\ntap btnAttack\nwait 12\ntap Card0\ntap Card1\ntap Card2\ntap Card3\n"
           "wait 0.4\n"},
    Screen{"pause", "Pause", Save::Late, "LoadingGamePlay",
           "until scene:GamePlay\nwait 1\ntap btnAttack\nwait 1\ntap btnPause\n"},
    Screen{"win", "Win", Save::Late, "LoadingGamePlay", "until scene:GamePlay\nwait 1\ntap btnAttack\nwait 1\n",
           Then::WinBattle},
    Screen{"lose", "Lose", Save::Late, "LoadingGamePlay", "until scene:GamePlay\nwait 1\ntap btnAttack\nwait 1\n",
           Then::LoseBattle},
};

}  // namespace screens
