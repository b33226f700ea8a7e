// Play scripts through the real program: a menu walked by names, a battle played by hand and
// recorded, its replay, and the report's "ui" block.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ServerTestSupport.h"

#include "support/GameRun.h"

namespace {

using namespace testkit;

using server_test::TempDir;
namespace fs = std::filesystem;

// A stage-1 battle played by hand: auto aim off, touches on the field, a drag, the hero's card.
constexpr const char* kManualBattle = R"(# stage 1 by hand
option --seed 21
option --scene LoadingGamePlay
option --stage 0
option --team 0,-1,-1,-1
until scene:GamePlay
wait 2
tap btnAuto
tap 1000,420
wait 0.4
drag 950,300 1150,470 0.6
wait 1
tap Card0
wait 0.3
press 1100,380
wait 0.8
release 1100,380
until battle-end
)";

}  // namespace

// Starts the game binary with a script of taps by name and reads the scene from its report. The
// closing "until" keeps the run going until the loader scene is reached, so the report names that
// scene and not the menu.
TEST(PlayScriptGame, MenuScriptReachesItsScene) {
    TempDir dir;
    WriteFile(dir.File("menu.play"),
              "# a first start shows the login dialog; close it, open it again, close it, start\n"
              "tap btnclose\ntap btnLogin\ntap btnclose\ntap btnStart\nuntil scene:LoadingSelectMap\n");
    // The second argument of RunGame names the file that receives the program's error output,
    // printed here when the exit status is not 0.
    ASSERT_EQ(RunGame("--data-dir " + dir.File("data") + " --input " + dir.File("menu.play") + " --report " +
                          dir.File("r.json"),
                      dir.File("err")),
              0)
        << ReadFile(dir.File("err"));
    const auto report = nlohmann::json::parse(ReadFile(dir.File("r.json")));
    EXPECT_EQ(report["scene"], "LoadingSelectMap");
}

TEST(PlayScriptGame, GuestRowLogsInAndReachesTheMap) {
    TempDir dir;
    // The dialog is closed and reopened first, so the guest button is tapped in a dialog opened by
    // the login button. The guest login leads on to the map without a tap on the start button.
    WriteFile(dir.File("guest.play"), "tap btnclose\ntap btnLogin\ntap btnGuest\nuntil scene:SelectMap\n");
    ASSERT_EQ(RunGame("--data-dir " + dir.File("data") + " --input " + dir.File("guest.play") + " --report " +
                          dir.File("r.json"),
                      dir.File("err")),
              0)
        << ReadFile(dir.File("err"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir.File("r.json")))["scene"], "SelectMap");
}

TEST(PlayScriptGame, ScriptErrorsAreRefusedBeforeTheGameStarts) {
    TempDir dir;
    struct Case {
        const char* script;
        const char* line;
    };
    const Case cases[] = {
        {"wait 1\njump\n", "input: SCRIPT: line 2: unknown command \"jump\""},
        {"until scene:Nowhere\n", "input: SCRIPT: line 1: there is no scene \"Nowhere\" in this build"},
        {"option --stage 999\n", "input: SCRIPT: line 1: --stage must be between 0 and 120, got 999"},
        {"option --input other.play\n", "input: SCRIPT: line 1: --input cannot be set from a play script"},
    };
    for (const Case& c : cases) {
        const std::string script = dir.File("bad.play");
        WriteFile(script, c.script);
        EXPECT_EQ(RunGame("--data-dir " + dir.File("data") + " --input " + script, dir.File("err")), 2)
            << c.script;
        std::string expected = c.line;
        // The script's path is known only at run time, so the table holds the word SCRIPT and its
        // six letters are swapped for the path here.
        expected.replace(expected.find("SCRIPT"), 6, script);
        const std::string err = ReadFile(dir.File("err"));
        // Only the first line is compared exactly, since the usage text follows it in the same
        // output.
        EXPECT_EQ(err.substr(0, err.find('\n')), "oakwarden: " + expected) << c.script;
        EXPECT_NE(err.find("usage: oakwarden"), std::string::npos);
    }
    // A script that cannot be read gets the same status 2 as one that cannot be parsed.
    EXPECT_EQ(RunGame("--input " + dir.File("missing.play"), dir.File("err")), 2);
    EXPECT_NE(ReadFile(dir.File("err")).find("missing.play: cannot read the file"), std::string::npos);
}

TEST(PlayScriptGame, NothingToTapStopsWithStatus1) {
    TempDir dir;
    WriteFile(dir.File("s.play"), "wait 0.2\ntap btnNoSuchThing\n");
    // Status 1, not 2: the script parses, and fails only when the tap on its second line finds no
    // such name in the running game.
    EXPECT_EQ(RunGame("--data-dir " + dir.File("data") + " --input " + dir.File("s.play"), dir.File("err")),
              1);
    EXPECT_NE(ReadFile(dir.File("err")).find("input: line 2: nothing named btnNoSuchThing to tap"),
              std::string::npos);
}

// Plays one battle three times from equal folders: from the script while recording, from the
// script again, and from the recording. Equal reports show both that the script is deterministic
// and that the recording holds all the input and options the battle needs.
TEST(PlayScriptGame, ManualBattleIsRecordedAndReplaysToTheSameReport) {
    TempDir dir;
    // The folder is made and copied before the first run, because that run may leave files in it
    // and the later ones must not start from them.
    fs::create_directories(dir.File("data-a"));
    WriteFile(dir.File("battle.play"), kManualBattle);
    // Copies of the same (fresh) data folder for the second run and the replay.
    fs::copy(dir.File("data-a"), dir.File("data-b"));
    fs::copy(dir.File("data-a"), dir.File("data-c"));

    ASSERT_EQ(RunGame("--data-dir " + dir.File("data-a") + " --input " + dir.File("battle.play") +
                          " --record " + dir.File("rec.play") + " --report " + dir.File("a.json"),
                      dir.File("err")),
              0)
        << ReadFile(dir.File("err"));
    // The report is kept as raw text for the comparisons below, where a difference in any field
    // fails the test; the parsed copy serves only to look up single values.
    const std::string a = ReadFile(dir.File("a.json"));
    const auto report = nlohmann::json::parse(a);
    EXPECT_EQ(report["battle"]["outcome"], "won");
    // The "ui" block: the finished win panel and the buttons a tap reaches on it.
    EXPECT_EQ(report["ui"]["panels"], nlohmann::json::array({"UIGamePlay/systemWin"}));
    // Tappable lists what a tap can really reach: the home button on the win panel is in it, while
    // the pause button, covered by that panel, is not.
    const auto& tappable = report["ui"]["tappable"];
    EXPECT_NE(std::find(tappable.begin(), tappable.end(), "btnHome"), tappable.end()) << tappable;
    EXPECT_EQ(std::find(tappable.begin(), tappable.end(), "btnPause"), tappable.end()) << "under the panel";

    const std::string recording = ReadFile(dir.File("rec.play"));
    // Taps by name are written as presses and releases at positions on given frames, so a replay
    // does not look objects up by name.
    EXPECT_EQ(recording.find("tap "), std::string::npos) << "a recording uses positions and frames only";
    // The script's options are carried into the recording, so the replay below needs no seed,
    // stage or team on its command line.
    EXPECT_NE(recording.find("option --seed 21\n"), std::string::npos);
    EXPECT_NE(recording.find("option --team 0,-1,-1,-1\n"), std::string::npos);

    // The same script again gives the same report; so does the recording, replayed.
    ASSERT_EQ(RunGame("--data-dir " + dir.File("data-b") + " --input " + dir.File("battle.play") +
                          " --report " + dir.File("b.json"),
                      dir.File("err")),
              0);
    EXPECT_EQ(ReadFile(dir.File("b.json")), a);
    // The third folder is still as it was copied, and the seed reaches this run only through the
    // recording.
    ASSERT_EQ(RunGame("--data-dir " + dir.File("data-c") + " --input " + dir.File("rec.play") + " --report " +
                          dir.File("c.json"),
                      dir.File("err")),
              0)
        << ReadFile(dir.File("err"));
    EXPECT_EQ(ReadFile(dir.File("c.json")), a);
}

// The stage is given in both places, 5 in the script and 2 on the command line, and the seed in
// the script alone. The run must take stage 2 and still keep seed 8.
TEST(PlayScriptGame, TheCommandLineWinsOverTheScriptsOptions) {
    TempDir dir;
    WriteFile(dir.File("s.play"), "option --stage 5\noption --seed 8\nwait 0.1\n");
    ASSERT_EQ(RunGame("--data-dir " + dir.File("data") + " --stage 2 --input " + dir.File("s.play") +
                          " --record " + dir.File("rec.play") + " --report " + dir.File("r.json"),
                      dir.File("err")),
              0)
        << ReadFile(dir.File("err"));
    const auto report = nlohmann::json::parse(ReadFile(dir.File("r.json")));
    EXPECT_EQ(report["GameManager"]["stage"], 2);
    const std::string recording = ReadFile(dir.File("rec.play"));
    // The recording holds the options in force after the merge, stage 2 and not 5, with the seed
    // written first although the script names the stage first.
    EXPECT_NE(recording.find("option --seed 8\noption --stage 2\n"), std::string::npos) << recording;
    // At 60 frames a second 0.1 s is 6 frames, so the run ends at frame 7. The bare "at" line
    // keeps that length although no input was recorded.
    EXPECT_NE(recording.find("at 7\n"), std::string::npos)
        << "six frames of 0.1 s, then the end" << recording;
}

TEST(PlayScriptGame, NoticesShownDuringTheRunAreReported) {
    TempDir dir;
    // A locked hero cannot be levelled up: the hero panel says so with a notice.
    WriteFile(dir.File("s.play"),
              "tap btnGuest\nuntil scene:SelectMap\ntap btnHero\ntap Hero1\ntap btnUpgrade\nwait 0.2\n");
    // The script taps the guest button at once, as a first start already has the login dialog
    // open.
    ASSERT_EQ(RunGame("--data-dir " + dir.File("data") + " --input " + dir.File("s.play") + " --report " +
                          dir.File("r.json"),
                      dir.File("err")),
              0)
        << ReadFile(dir.File("err"));
    const auto ui = nlohmann::json::parse(ReadFile(dir.File("r.json")))["ui"];
    // Comparing the whole array also rules out a second notice, or the same one reported twice.
    EXPECT_EQ(ui["notices"], nlohmann::json::array({"Unlock this hero first!"}));
    // Only the last entry is checked, because other panels may be open beneath the hero panel.
    EXPECT_EQ(ui["panels"].back(), "SelectMap/InfoHeroes") << "the newest panel last";
    // The list runs from the front backwards, so the first entry is the button nearest to the
    // player.
    EXPECT_EQ(ui["tappable"][0], "btnclose") << "the hero panel's close button is nearest";
}

TEST(PlayScriptGame, BackKeyClosesThePanelPausesTheBattleAndAsksBeforeQuitting) {
    TempDir dir;
    // The map: the hero roster closes, then nothing is open and back asks; back again quits,
    // long before the script's last wait is over.
    WriteFile(dir.File("map.play"),
              "tap btnGuest\nuntil scene:SelectMap\ntap btnHero\nwait 0.6\nkey Escape\nwait 0.8\n"
              "key Back\nwait 0.5\nkey Back\nwait 500\n");
    // Quitting leaves the rest of the script unplayed, which a headless run reports.
    EXPECT_EQ(RunGame("--data-dir " + dir.File("data") + " --input " + dir.File("map.play") + " --report " +
                          dir.File("r.json"),
                      dir.File("err")),
              1);
    const std::string err = ReadFile(dir.File("err"));
    EXPECT_NE(err.find("the script had not ended when the run stopped after"), std::string::npos) << err;
    const auto map = nlohmann::json::parse(ReadFile(dir.File("r.json")));
    // One notice for three back keys: the one that closed the roster did not ask, and the one that
    // quit did not ask again.
    EXPECT_EQ(map["ui"]["notices"], nlohmann::json::array({"Press back again to quit the game"}));
    EXPECT_EQ(map["scene"], "SelectMap");

    // A battle: back pauses it, and back on the pause panel goes on playing.
    WriteFile(dir.File("battle.play"),
              "option --scene LoadingGamePlay\noption --stage 0\noption --team 0,-1,-1,-1\n"
              "until scene:GamePlay\nwait 2\nkey Escape\nwait 1\n");
    // Runs on the folder the map run left behind, but starts at the battle's loading scene, so no
    // login is played.
    ASSERT_EQ(RunGame("--data-dir " + dir.File("data") + " --input " + dir.File("battle.play") + " --report " +
                          dir.File("r2.json"),
                      dir.File("err")),
              0)
        << ReadFile(dir.File("err"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir.File("r2.json")))["ui"]["panels"],
              nlohmann::json::array({"UIGamePlay/systemPause"}));
    // The earlier script is extended, not replaced: the run pauses the battle just as before and
    // then presses Escape once more, so the second key must be what leaves no panel open.
    WriteFile(dir.File("battle.play"), ReadFile(dir.File("battle.play")) + "key Escape\nwait 1\n");
    ASSERT_EQ(RunGame("--data-dir " + dir.File("data") + " --input " + dir.File("battle.play") + " --report " +
                          dir.File("r3.json"),
                      dir.File("err")),
              0)
        << ReadFile(dir.File("err"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir.File("r3.json")))["ui"]["panels"], nlohmann::json::array());
}

TEST(PlayScriptGame, ATapRightAfterTheBattleLoadsWaitsForTheStartPanel) {
    // From stage 8 the start panel opens as the battle appears; a tap on it straight after
    // "until scene:GamePlay" must reach it once it can take a tap. One hero: no cards of empty
    // slots to tap.
    TempDir dir;
    // The option counts stages from 0, so 7 is stage 8. No wait stands between the "until" and the
    // tap, which leaves it to the player to hold the tap back until the panel can take it.
    WriteFile(dir.File("start.play"), R"(option --seed 4
option --scene LoadingGamePlay
option --stage 7
option --team 0,-1,-1,-1
until scene:GamePlay
tap btnAttack
wait 1
)");
    ASSERT_EQ(RunGame("--data-dir " + dir.File("data") + " --input " + dir.File("start.play") + " --report " +
                          dir.File("r.json"),
                      dir.File("err")),
              0)
        << ReadFile(dir.File("err"));
    const auto report = nlohmann::json::parse(ReadFile(dir.File("r.json")));
    // An empty panel list means that the tap closed the start panel and that no other panel opened
    // in the second that followed.
    EXPECT_EQ(report["ui"]["panels"], nlohmann::json::array()) << "the start panel took the tap";
    EXPECT_NE(report["GameManager"]["idTotem"], 6);
    const auto& tappable = report["ui"]["tappable"];
    EXPECT_NE(std::find(tappable.begin(), tappable.end(), "Card0"), tappable.end()) << tappable;
    // The team 0,-1,-1,-1 fills the first slot only, so Card0 can be tapped and the cards of the
    // other three slots must not be listed.
    for (const char* empty : {"Card1", "Card2", "Card3"})
        EXPECT_EQ(std::find(tappable.begin(), tappable.end(), empty), tappable.end()) << empty;
}
