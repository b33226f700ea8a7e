// oakwarden-save-server: keeps the players' cloud records (see README.md).
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cerrno>
#include <ctime>
#include <string>
#include <thread>

#include "OakVersion.h"
#include "core/AdminCommands.h"
#include "core/SaveServer.h"
#include "core/SaveStore.h"
#include "core/ServerOptions.h"
#include "core/TokenVerifier.h"

namespace {

constexpr const char* kProgram = "oakwarden-save-server";

using Clock = std::chrono::steady_clock;

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// Set a second past the moment the server is asked to stop: a stalled log reader gets no more,
// for all the lines still queued together.
std::atomic<int64_t> giveUpAtMs{INT64_MAX};

// Standard error may be a pipe nobody reads. Each piece is written only when the pipe has room
// for all of it, so no write blocks, and waiting for room ends at giveUpAtMs.
void WriteOut(std::string_view text) {
    while (!text.empty()) {
        const int64_t left = giveUpAtMs - NowMs();
        pollfd out{STDERR_FILENO, POLLOUT, 0};
        if (poll(&out, 1, static_cast<int>(std::clamp<int64_t>(left, 0, 200))) <= 0 || !(out.revents & POLLOUT)) {
            if (out.revents & (POLLERR | POLLHUP | POLLNVAL)) return;
            if (NowMs() >= giveUpAtMs) return;
            continue;
        }
        const ssize_t n = write(STDERR_FILENO, text.data(), std::min<size_t>(text.size(), PIPE_BUF));
        if (n < 0 && errno != EINTR && errno != EAGAIN) return;
        if (n > 0) text.remove_prefix(static_cast<size_t>(n));
    }
}

void WriteLine(std::string_view line) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string out = stamp;
    out += ' ';
    out += line;
    out += '\n';
    WriteOut(out);
}

std::string VersionLine() {
    std::string line = std::string(kProgram) + " " + OAK_VERSION;
    if (*OAK_COMMIT) line += std::string(" (commit ") + OAK_COMMIT + ")";
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace oak_server;

    // Alone, --version is the program's; after restore it names a record version.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("%s\n", VersionLine().c_str());
        return 0;
    }

    const ParsedOptions parsed = ParseServerOptions(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "%s: %s\n%s", kProgram, parsed.error.c_str(), ServerUsage().c_str());
        return 2;
    }
    const ServerOptions& options = *parsed.options;
    if (options.help) {
        std::printf("%s\n%s", VersionLine().c_str(), ServerUsage().c_str());
        return 0;
    }

    // Signals are taken by sigwait below, so every thread started from here on must have them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);  // a client hanging up mid-reply must not end the server

    std::string error;
    // The support commands read an existing database; they never make an empty one.
    if (options.command != ServerOptions::Command::Serve && !SaveStore::IsPostgresUrl(options.dbPath) &&
        access(options.dbPath.c_str(), F_OK) != 0) {
        std::fprintf(stderr, "%s: no database at %s\n", kProgram, options.dbPath.c_str());
        return 1;
    }
    auto store = SaveStore::Open(options.dbPath, error, {}, options.dbTimeouts);
    // A connection URL may carry a password: name the database by its kind only.
    const std::string dbName = SaveStore::IsPostgresUrl(options.dbPath) ? "PostgreSQL" : options.dbPath;
    if (!store) {
        std::fprintf(stderr, "%s: cannot open database %s: %s\n", kProgram, dbName.c_str(), error.c_str());
        return 1;
    }
    if (options.command == ServerOptions::Command::Versions)
        return ListVersions(*store, options.userId, stdout, stderr);
    if (options.command == ServerOptions::Command::Restore)
        return RestoreVersion(*store, options.userId, options.versionNumber, stdout, stderr);

    HandlerConfig config;
    config.timeKey = options.timeKey;
    std::unique_ptr<TokenVerifier> verifier;
    if (!options.noAuth) {
        verifier = TokenVerifier::Load(options.issuersFile, error);
        if (!verifier) {
            std::fprintf(stderr, "%s: identity token issuers: %s\n", kProgram, error.c_str());
            return 1;
        }
        config.verifier = verifier.get();
    }
    SaveServer server(*store, WriteLine, std::move(config));
    error = server.Bind({options.host, options.port, options.certFile, options.keyFile, options.limits,
                          options.corsOrigins});
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }

    const std::string scheme = options.Https() ? "https" : "http";
    const bool v6 = options.host.find(':') != std::string::npos;
    const std::string host = v6 ? "[" + options.host + "]" : options.host;
    WriteLine("listening on " + scheme + "://" + host + ":" + std::to_string(server.Port()) + " (database " +
              dbName + ")");
    if (!options.Https()) WriteLine("serving plain HTTP: give --cert and --key to serve HTTPS");
    if (!options.timeKey.empty()) WriteLine("serving the time reply at /check");
    if (options.noAuth)
        WriteLine(
            "--no-auth: save requests are taken without identity tokens; anyone who knows a user id can "
            "read or replace its record");

    std::atomic<bool> serving{true};
    std::thread worker([&] {
        server.Run();
        serving = false;
    });

    int signal = 0;
    const timespec poll{0, 200 * 1000 * 1000};
    while (serving) {
        siginfo_t info{};
        if (sigtimedwait(&stopSignals, &info, &poll) > 0) {
            signal = info.si_signo;
            break;
        }
    }
    giveUpAtMs = NowMs() + 1000;
    if (signal != 0) WriteLine(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
    server.Stop();
    worker.join();
    store.reset();
    if (signal == 0) {
        std::fprintf(stderr, "%s: the server stopped by itself\n", kProgram);
        return 1;
    }
    WriteLine("stopped");
    return 0;
}
