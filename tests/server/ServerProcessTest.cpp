// The installed program itself: its command line, its start-up line and its shutdown on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <vector>

#include "ServerTestSupport.h"
#include "core/SaveStore.h"

// Spawns the server executable as a child process and checks what the whole process shows: exit
// status, printed text and its reaction to SIGTERM. A Child sends standard output and standard
// error into one pipe; the waiting methods read that pipe into a string, which the tests then
// search. Output is gathered only during a wait, so Output() holds what has been read so far.
// Tests check Started() first, and those that serve requests listen on port 0 and parse the real
// port from the start-up line.
extern char** environ;

using namespace server_test;
using namespace oak_server;
using Clock = std::chrono::steady_clock;

namespace {

// Limits a whole wait rather than one read, so a child that keeps printing cannot stretch it.
constexpr auto kPatience = std::chrono::seconds(15);

// The server as a child process with its standard error captured.
class Child {
public:
    // If the pipe or the spawn fails, pid_ stays at or returns to -1. Callers must check Started()
    // before waiting or signalling, because -1 means "any child" to waitpid and "every process" to
    // kill.
    explicit Child(std::vector<std::string> args) {
        args.insert(args.begin(), OAK_SAVE_SERVER_EXE);
        std::vector<char*> argv;
        // The pointers lead into the strings of `args`, so the program name has to be inserted
        // before they are taken; a later insertion could move the strings.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        // The child must not keep a read end of its own output pipe, and the write end is already
        // duplicated onto 1 and 2.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // While the parent held a write end, read would not report end of file after the child
        // exits, and Wait would sit out its full patience.
        close(fds[1]);
        out_ = fds[0];
    }
    ~Child() {
        // A child that has been reaped is left alone, since its process id may already belong to
        // another process. SIGKILL cannot be caught, so the waitpid after it is not held up by a
        // stuck server.
        if (pid_ > 0 && !exit_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    bool Started() const { return pid_ > 0; }
    const std::string& Output() const { return output_; }

    /// Reads output until it holds `text` (true) or the child closes it or time runs out (false).
    bool WaitForOutput(const std::string& text) {
        const auto deadline = Clock::now() + kPatience;
        // The search covers all output so far, so text that arrived during an earlier wait is
        // found at once without another read.
        while (output_.find(text) == std::string::npos) {
            if (!ReadSome(deadline)) return false;
        }
        return true;
    }

    /// The exit status, or nullopt if the child has not ended in time (or died of a signal).
    std::optional<int> Wait() {
        const auto deadline = Clock::now() + kPatience;
        // Draining to end of file comes first: a child blocked on a full pipe could not exit, and
        // the tests want the complete output afterwards.
        while (ReadSome(deadline)) {
        }
        // End of file can come slightly before the process can be reaped, so its status is polled
        // every 10 ms under the same deadline.
        while (!exit_ && Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // Death by signal is folded into the number as 128 plus the signal, so SIGKILL (9)
                // gives 137 and cannot pass for a clean 0.
                exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else {
                usleep(10 * 1000);
            }
        }
        return exit_;
    }

    void Signal(int sig) { kill(pid_, sig); }

    /// Like Wait, but leaving the output unread, as a stalled log reader would.
    std::optional<int> WaitWithoutReading(std::chrono::milliseconds patience) {
        // The pipe stays full if it fills up, so a child that blocks on writing its log runs into
        // the deadline and yields nullopt.
        const auto deadline = Clock::now() + patience;
        while (!exit_ && Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else {
                usleep(10 * 1000);
            }
        }
        return exit_;
    }

private:
    // Appends one chunk of at most 4096 bytes. False covers a passed deadline, end of file and
    // errors alike; callers that care tell them apart by the exit status.
    bool ReadSome(Clock::time_point deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // A negative timeout would make poll wait without limit, so an expired deadline has to
        // return here.
        if (left <= 0) return false;
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
    // Set once the child is reaped. Later waits return it again, and the destructor then sends no
    // signal.
    std::optional<int> exit_;
};

TEST(ServerProcessTest, BadCommandLinesExitWithStatus2AndUsage) {
    // An unknown option, an address without a port, a port above 65535, a certificate without its
    // key, and an option without its value.
    const std::vector<std::vector<std::string>> bad = {{"--bogus"},
                                                       {"--listen", "localhost"},
                                                       {"--listen", "127.0.0.1:99999"},
                                                       {"--cert", "c.pem"},
                                                       {"--db"}};
    for (const auto& args : bad) {
        Child child(args);
        ASSERT_TRUE(child.Started());
        EXPECT_EQ(child.Wait(), 2) << args[0];
        EXPECT_NE(child.Output().find("usage: oakwarden-save-server"), std::string::npos) << child.Output();
    }
}

TEST(ServerProcessTest, UnusableDatabaseIsOneClearLine) {
    TempDir dir;
    Child child({"--no-auth", "--listen", "127.0.0.1:0", "--db", dir.Path()});  // a folder, not a file
    ASSERT_TRUE(child.Started());
    // Status 1 marks a failure after the command line was accepted, as opposed to 2 for a bad
    // command line.
    EXPECT_EQ(child.Wait(), 1);
    EXPECT_NE(child.Output().find("cannot open database " + dir.Path()), std::string::npos) << child.Output();
}

TEST(ServerProcessTest, UnusableIssuersFileIsOneClearLine) {
    TempDir dir;
    // Well-formed JSON that names no issuer; the temporary stream closes at the end of this
    // statement, so the child finds the file complete.
    std::ofstream(dir.File("issuers.json")) << "{\"issuers\":[]}";
    Child child(
        {"--issuers", dir.File("issuers.json"), "--listen", "127.0.0.1:0", "--db", dir.File("s.sqlite")});
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Wait(), 1);
    EXPECT_NE(child.Output().find("identity token issuers: "), std::string::npos) << child.Output();
}

TEST(ServerProcessTest, SupportListsVersionsAndRestoresOne) {
    TempDir dir;
    const std::string db = dir.File("saves.sqlite");
    {
        // The inner scope ends this process's store before the child commands work on the same
        // file.
        std::string error;
        auto store = SaveStore::Open(db, error);
        ASSERT_TRUE(store) << error;
        ASSERT_EQ(
            store->Set("g42", "{\"key_stage\":118,\"totalCoin\":151200000,\"levelCastle\":97}", "1.0").status,
            WriteResult::Status::Written);
        // Version 2 is far behind version 1 (stage 0 against 118) yet is still written; that gap
        // is what the listing has to point out.
        ASSERT_EQ(store->Set("g42", "{\"key_stage\":0,\"totalCoin\":5000,\"levelCastle\":1}", "1.0").status,
                  WriteResult::Status::Written);
    }
    Child list({"versions", "--db", db, "--user", "g42"});
    ASSERT_TRUE(list.Started());
    EXPECT_EQ(list.Wait(), 0) << list.Output();
    EXPECT_NE(list.Output().find("151200000"), std::string::npos) << list.Output();
    EXPECT_NE(list.Output().find("best progress; an upload behind it came"), std::string::npos)
        << list.Output();

    Child restore({"restore", "--db", db, "--user", "g42", "--version", "1"});
    ASSERT_TRUE(restore.Started());
    EXPECT_EQ(restore.Wait(), 0) << restore.Output();
    // The two uploads are versions 1 and 2, so a restore adds version 3 instead of removing the
    // newer one.
    EXPECT_NE(restore.Output().find("stored as version 3"), std::string::npos) << restore.Output();
    std::string error;
    auto store = SaveStore::Open(db, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->Get("g42").dataJson, "{\"key_stage\":118,\"totalCoin\":151200000,\"levelCastle\":97}");

    Child missing({"restore", "--db", db, "--user", "g42", "--version", "9"});
    ASSERT_TRUE(missing.Started());
    EXPECT_EQ(missing.Wait(), 1);
    EXPECT_NE(missing.Output().find("has no version 9"), std::string::npos) << missing.Output();
}

TEST(ServerProcessTest, ServesHttpsAndStopsCleanlyOnSigterm) {
    TempDir dir;
    const TestCertificates certs = MakeTestCertificates(dir);
    ASSERT_EQ(certs.error, "");
    const std::string db = dir.File("saves.sqlite");
    Child child({"--no-auth", "--listen", "127.0.0.1:0", "--db", db, "--cert", certs.certFile, "--key",
                 certs.keyFile});
    ASSERT_TRUE(child.Started());

    const std::string banner = "listening on https://127.0.0.1:";
    ASSERT_TRUE(child.WaitForOutput(banner)) << child.Output();
    // Output arrives in arbitrary chunks, so the banner may be there with half a port number.
    // Waiting for the text that follows the port ensures that all its digits have been read.
    ASSERT_TRUE(child.WaitForOutput(" (database")) << child.Output();
    ASSERT_TRUE(child.WaitForOutput("--no-auth: save requests are taken without identity tokens"))
        << child.Output();
    const size_t at = child.Output().find(banner) + banner.size();
    // stoi stops at the first character that is not a digit, so the rest of the line does no harm.
    const int port = std::stoi(child.Output().substr(at));
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/Wardkeep/SaveDataUser.php";

    const std::string record = SampleRecord(1234, 2);
    HttpResult r = HttpPostForm(
        url, certs.caFile,
        EncodeForm({{"SetUserData", ""}, {"userID", "g42"}, {"DataJson", record}, {"VersionData", "1"}}));
    EXPECT_EQ(r.status, 200) << r.error;
    r = HttpGet(url + "?GetUserData&userID=g42", certs.caFile);
    EXPECT_EQ(r.status, 200) << r.error;
    EXPECT_EQ(r.body, record);

    child.Signal(SIGTERM);
    // Wait reads up to end of file, so the log lines checked below are all in.
    EXPECT_EQ(child.Wait(), 0) << child.Output();
    const std::string& out = child.Output();
    EXPECT_NE(out.find("POST /Wardkeep/SaveDataUser.php SetUserData user=g42 200"), std::string::npos) << out;
    EXPECT_NE(out.find("GET /Wardkeep/SaveDataUser.php GetUserData user=g42 200"), std::string::npos) << out;
    EXPECT_NE(out.find("stopping on SIGTERM"), std::string::npos) << out;
    EXPECT_NE(out.find("stopped"), std::string::npos) << out;
    // The uploaded record contains this field name, so finding it here would mean that save
    // contents leak into the log.
    EXPECT_EQ(out.find("totalCoin"), std::string::npos) << out;
}

// Nobody reads the log: requests are still answered (lines are dropped instead), and SIGTERM
// still stops the server, a second or so later.
TEST(ServerProcessTest, AStalledLogHoldsUpNeitherRequestsNorTheStop) {
    TempDir dir;
    Child child({"--no-auth", "--listen", "127.0.0.1:0", "--db", dir.File("saves.sqlite"), "--rate-limit", "0"});
    ASSERT_TRUE(child.Started());
    const std::string banner = "listening on http://127.0.0.1:";
    ASSERT_TRUE(child.WaitForOutput(banner)) << child.Output();
    // This is the last read from the pipe; from here on the log piles up unread.
    ASSERT_TRUE(child.WaitForOutput(" (database")) << child.Output();
    const size_t at = child.Output().find(banner) + banner.size();
    const std::string url = "http://127.0.0.1:" + std::to_string(std::stoi(child.Output().substr(at))) +
                            "/Wardkeep/SaveDataUser.php?GetUserData&userID=g" + std::string(100, '7');
    // Each answer is a log line of some 170 bytes: far more than the pipe holds.
    for (int i = 0; i < 1500; ++i) {
        // 1500 lines of 170 bytes make about 255,000 bytes, while a Linux pipe holds 65,536 by
        // default and is full after some 385 lines.
        const HttpResult r = HttpGet(url, "");
        ASSERT_EQ(r.status, 200) << i << ": " << r.error;
    }
    child.Signal(SIGTERM);
    EXPECT_EQ(child.WaitWithoutReading(std::chrono::seconds(5)), 0);
}

}  // namespace
