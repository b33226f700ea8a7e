// The program's exit statuses and their one-line reasons: bad command lines (2), runs that fail
// (1), signals (130 / 143), and a package without its data.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ServerTestSupport.h"
#include "engine/platform/DataLock.h"
#include "engine/platform/Prefs.h"

#include "support/GameRun.h"

namespace {

using namespace testkit;

using server_test::TempDir;
namespace fs = std::filesystem;

// The outcome of one finished run: `status` is the decoded exit code, and `out` and `err` hold the
// full text of the two output streams.
struct Result {
    int status;
    std::string out, err;
};

// Runs the game with `args` (the package and a scratch data folder are added unless given).
Result Game(const TempDir& dir, const std::string& args, const std::string& env = "") {
    // A test that passes its own --assets or --data-dir keeps it as the only one on the command
    // line. Otherwise the data folder is `data` inside `dir`, so runs that share a TempDir also
    // share a save.
    std::string full = args;
    if (args.find("--assets") == std::string::npos) full += std::string(" --assets ") + OAK_ASSET_DIR;
    if (args.find("--data-dir") == std::string::npos) full += " --data-dir " + dir.File("data");
    // `env` stands before the program name as shell assignments, so its variables hold for this
    // one run and don't leak into the test process.
    const std::string cmd =
        env + " " + OAK_GAME_BINARY + " " + full + " >" + dir.File("out") + " 2>" + dir.File("err");
    const int raw = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, so the code has to be extracted. The
    // output files are read at once because the next run in the same folder overwrites them.
    return {WEXITSTATUS(raw), ReadFile(dir.File("out")), ReadFile(dir.File("err"))};
}

}  // namespace

TEST(ExitStatus, CommandLinesAndRunsThatFail) {
    TempDir dir;
    fs::create_directories(dir.File("empty-package"));
    // One command line with its expected result. `line` is looked for as a substring, so a case
    // can leave out the parts of a message that may change, as the --page 999 case does with the
    // number of pages. An empty `line` checks the status alone.
    struct Case {
        std::string args;
        int status;
        std::string line;  // expected in standard error (or output for status 0)
    };
    const std::vector<Case> cases = {
        {"--headless --until scene:NoSuch", 2, "--until: there is no scene \"NoSuch\" in this build"},
        {"--headless --until scene:", 2, "--until expects scene:NAME or battle-end, got \"scene:\""},
        {"--headless --scene NoSuch", 2, "--scene: there is no scene \"NoSuch\" in this build"},
        {"--headless --scene SelectMap --frames 2", 0, ""},
        {"--headless --until battle-end --max-seconds 2", 1,
         "the run stopped after 2 s of frames without reaching --until battle-end"},
        {"--headless --until scene:GamePlay --seconds 1", 1, "without reaching --until scene:GamePlay"},
        {"--headless --scene LoadingGamePlay --stage 0 --team 0,1,-1,-1 --frames 2", 2,
         "--team: hero 1 (Dwarf) is locked in this save; a team may name only owned heroes"},
        {"--headless --frames 2 --assets " + dir.File("nowhere"), 1,
         "the package folder " + dir.File("nowhere") + " does not exist"},
        {"--headless --frames 2 --assets " + dir.File("empty-package"), 1,
         "has no sprite atlas (atlas/atlas.json)"},
        {"-h", 0, "usage: oakwarden"},
        {"--headless --screenshot shot.jpg", 2, "the file name must end in .png, got \"shot.jpg\""},
        {"--gallery --scene Menu", 2, "--gallery shows its own scene; leave out --scene"},
        {"--gallery --view-skeleton enemy10", 2, "--gallery and --view-skeleton are two different modes"},
        {"--page 2", 2, "--page needs --gallery"},
        {"--headless --gallery --page 999 --frames 1", 2, "--page: the gallery has"},
        {"--headless --gallery --page 2 --frames 2", 0, ""},
        {"--headless --view-skeleton enemy10 --animation flap --frames 1", 1, "; its animations: "},
    };
    // The cases run in order on one data folder. The checks are EXPECTs, so one failing case
    // doesn't hide those after it, and each failure prints its arguments to tell the cases apart.
    for (const Case& c : cases) {
        const Result r = Game(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        // A successful run such as -h prints its text to standard output, while the reason for a
        // failure goes to standard error.
        const std::string& text = c.status == 0 ? r.out : r.err;
        if (!c.line.empty()) EXPECT_NE(text.find(c.line), std::string::npos) << c.args << "\n" << text;
    }
}

TEST(ExitStatus, PackageWithoutTheGameDatabase) {
    TempDir dir;
    // Everything of the package but its database.
    fs::create_directories(dir.File("package"));
    // Links stand in for a copy of the package. Each link stores the path as the iterator gives
    // it, so OAK_ASSET_DIR must be absolute for the links to resolve from the scratch folder.
    for (const auto& entry : fs::directory_iterator(OAK_ASSET_DIR))
        if (entry.path().filename() != "Vorlash.db")
            fs::create_symlink(entry.path(), dir.File("package") + "/" + entry.path().filename().string());
    const Result headless = Game(dir, "--headless --seconds 2 --assets " + dir.File("package"));
    EXPECT_EQ(headless.status, 1);
    EXPECT_NE(headless.err.find("has no game database (Vorlash.db); nothing can be played without it"),
              std::string::npos)
        << headless.err;

    // The window shows the message dialog and quits once it is closed (here by a play script).
    std::ofstream(dir.File("close.play")) << "wait 0.6\ntap btnClose\n";
    // The dummy and software SDL drivers let the windowed run work without a display or sound
    // device. --max-seconds bounds the run in case the script's tap doesn't close the dialog.
    const Result window = Game(dir,
                               "--max-seconds 30 --assets " + dir.File("package") + " --input " +
                                   dir.File("close.play") + " --report " + dir.File("r.json"),
                               "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(window.status, 1) << window.err;
    // With exceptions turned off, parse returns a discarded value for a missing or broken report.
    // The ASSERT after it must stop the test before the report is indexed.
    const auto report = nlohmann::json::parse(ReadFile(dir.File("r.json")), nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << window.err;
    ASSERT_EQ(report["ui"]["notices"].size(), 1u);
    EXPECT_NE(report["ui"]["notices"][0].get<std::string>().find("game data is missing"), std::string::npos);
}

TEST(ExitStatus, ASecondGameOnAHeldDataFolderSaysWhoHoldsItAndLeavesItAlone) {
    TempDir dir;
    fs::create_directories(dir.File("data"));
    // This test's process holds the folder, as a running game would.
    ASSERT_FALSE(DataLock::Acquire(dir.File("data")));
    // The child processes have ids of their own, so finding this one in their messages shows that
    // they name the holder and not themselves.
    const std::string holder = "(process " + std::to_string(::getpid()) + ")";
    const Result headless = Game(dir, "--headless --seconds 2");
    EXPECT_EQ(headless.status, 1);
    // Counting the newlines checks that the refusal is a single line with no further errors after
    // it.
    EXPECT_EQ(std::count(headless.err.begin(), headless.err.end(), '\n'), 1) << headless.err;
    EXPECT_NE(headless.err.find("is in use by another copy of the game " + holder), std::string::npos)
        << headless.err;

    // The window tells the player first, then quits without loading or saving anything there.
    std::ofstream(dir.File("close.play")) << "wait 0.6\ntap btnClose\n";
    const Result window = Game(dir, "--max-seconds 30 --input " + dir.File("close.play") + " --report " +
                                        dir.File("r.json"),
                               "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(window.status, 1) << window.err;
    EXPECT_NE(window.err.find(holder), std::string::npos) << window.err;
    const auto report = nlohmann::json::parse(ReadFile(dir.File("r.json")), nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << window.err;
    ASSERT_EQ(report["ui"]["notices"].size(), 1u);
    EXPECT_NE(report["ui"]["notices"][0].get<std::string>().find("already running"), std::string::npos);
    // No preferences file in the held folder means that the refused run didn't get as far as
    // opening its store there.
    EXPECT_FALSE(fs::exists(dir.File("data/prefs.sqlite")));

    // Once the holder is gone the folder is free.
    DataLock::Release();
    // The same folder and nearly the same command now succeed, so the lock alone caused the
    // refusals above.
    EXPECT_EQ(Game(dir, "--headless --frames 2").status, 0);
}

TEST(ExitStatus, ADataFolderThatIsAFileIsOneLine) {
    TempDir dir;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game looks at it.
    std::ofstream(dir.File("plain")) << "not a folder";
    const Result r = Game(dir, "--headless --frames 2 --data-dir " + dir.File("plain"));
    EXPECT_EQ(r.status, 1);
    // The whole of standard error is compared, not searched, so an extra line before or after the
    // message fails the test.
    EXPECT_EQ(r.err, "oakwarden: the data folder " + dir.File("plain") + " is a file, not a folder\n");
}

TEST(ExitStatus, SigtermStopsTheRunWithItsReport) {
    TempDir dir;
    // The inner shell starts the game in the background to learn its process id, signals it, and
    // writes what `wait` returns to a file. The huge --max-seconds keeps the run from ending by
    // itself first. The wait for the database gives up after 200 rounds of 0.1 s, about 20 s.
    const std::string cmd = "sh -c '" + std::string(OAK_GAME_BINARY) + " --headless --assets " +
                            OAK_ASSET_DIR + " --data-dir " + dir.File("data") +
                            " --max-seconds 1000000 --report " + dir.File("r.json") +
                            " 2>/dev/null & pid=$!; " +
                            // The menu must have started before the signal, which takes longer on a
                            // loaded machine: wait for the working database, then a margin.
                            "i=0; while [ ! -f " + dir.File("data") + "/Vorlash.db ] && [ $i -lt 200 ]; do "
                            "sleep 0.1; i=$((i+1)); done; sleep 2; kill -TERM $pid; wait $pid; " + "echo $? >" +
                            dir.File("status") + "'";
    // This is the status of the shell script, whose last command is the echo. The game's own
    // status is in the file: 143 is 128 + 15, the number of SIGTERM.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(ReadFile(dir.File("status")), "143\n");
    const auto report = nlohmann::json::parse(ReadFile(dir.File("r.json")), nullptr, false);
    ASSERT_FALSE(report.is_discarded());
    EXPECT_EQ(report["scene"], "Menu");
    // Saved as on quit: the menu's first-run step is in the preferences.
    ASSERT_TRUE(Prefs::Open(dir.File("data")));
    // The default of -1 tells a value that was never saved from the expected 1.
    EXPECT_EQ(Prefs::GetInt("countStart", -1), 1);
    Prefs::Close();
}
