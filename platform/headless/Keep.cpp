// Keep: the monkey's child, the failure it shows, the kept scenario and its
// shortening.
//
//   1. children: spawning this binary, how it ended
//   2. the kept scenario: its set-up lines and its events
//   3. shortening
//   4. the run
#include "platform/headless/Keep.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless/Scenario.h"

extern char** environ;

namespace tidy::headless {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxTrials = 120;  // children for the shortening, at most

// --- 1. children -------------------------------------------------------------------------

// How a child ended: its exit status or signal, and the kind of report it
// printed (a sanitizer's, the watchdog's), which must match for "the same failure".
struct Ending {
    bool ran = false;
    int exitCode = 0;
    int signal = 0;
    std::string report;

    bool failed() const { return ran && (signal != 0 || exitCode != 0); }
    bool same(const Ending& o) const {
        return ran && o.ran && exitCode == o.exitCode && signal == o.signal && report == o.report;
    }
    int status() const { return signal ? 128 + signal : exitCode; }
    std::string describe() const {
        std::string s = signal ? "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")"
                               : "exit " + std::to_string(exitCode);
        return report.empty() ? s : s + ", " + report;
    }
};

// The first line that names what went wrong: a sanitizer's or the watchdog's.
std::string reportIn(const std::string& logFile) {
    std::ifstream in(logFile);
    std::string line;
    while (std::getline(in, line)) {
        for (const char* mark : {"ERROR: AddressSanitizer: ", "ERROR: LeakSanitizer: ", "runtime error: "}) {
            const size_t at = line.find(mark);
            if (at == std::string::npos) continue;
            // the kind of error, without addresses
            std::string kind = line.substr(at, line.find(' ', at + std::strlen(mark)) - at);
            return kind;
        }
        if (line.rfind("watchdog: ", 0) == 0) return "watchdog: a hang";
    }
    return "";
}

std::string selfPath(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : self.string();
}

// Runs this binary with `args`; its output goes to `logFile` ("" : ours).
Ending runChild(const std::string& self, const std::vector<std::string>& args, const std::string& logFile) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(self.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!logFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    std::fflush(nullptr);
    pid_t pid = 0;
    const int err = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Ending e;
    if (err != 0) {
        std::fprintf(stderr, "monkey: cannot start %s: %s\n", self.c_str(), std::strerror(err));
        return e;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return e;
    }
    e.ran = true;
    if (WIFSIGNALED(status)) e.signal = WTERMSIG(status);
    else if (WIFEXITED(status)) e.exitCode = WEXITSTATUS(status);
    if (!logFile.empty()) e.report = reportIn(logFile);
    return e;
}

// --- 2. the kept scenario ----------------------------------------------------------------------

// Set-up lines (the header's comments and options) and the events, each event
// line with the waits before it, so that dropping one keeps the others' timing
// apart from the time it took.
struct Kept {
    std::vector<std::string> setup;
    std::vector<std::string> units;

    std::string text(const std::vector<std::string>& units, const std::string& note) const {
        std::string out;
        for (const std::string& l : setup) out += l + "\n";
        if (!note.empty()) out += note + "\n";
        for (const std::string& u : units) out += u;
        return out;
    }
    // Units that end in an event (the last one holds waits only).
    static size_t events(const std::vector<std::string>& units) {
        size_t n = 0;
        for (const std::string& u : units) {
            const size_t start = u.rfind('\n', u.size() >= 2 ? u.size() - 2 : 0);
            const std::string last = u.substr(start == std::string::npos ? 0 : start + 1);
            n += last.rfind("wait ", 0) == 0 ? 0 : 1;
        }
        return n;
    }
};

Kept readKept(const std::string& text) {
    std::string dropped;
    std::istringstream in(std::string(wholeRecordedLines(text, dropped)));
    Kept k;
    std::string line, pending;
    bool body = false;
    while (std::getline(in, line)) {
        if (!body && (line.empty() || line[0] == '#' || line.rfind("option ", 0) == 0)) {
            k.setup.push_back(line);
            continue;
        }
        body = true;
        pending += line + "\n";
        if (line.rfind("wait ", 0) != 0) {
            k.units.push_back(pending);
            pending.clear();
        }
    }
    // The frames the failing one ran into: the last of them may not have been
    // written before it stopped, so a second more is given.
    pending += "wait 1\n";
    k.units.push_back(pending);
    return k;
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return bool(out);
}

}  // namespace

// --- 3. shortening ---------------------------------------------------------------------------------

std::vector<std::string> shortenUnits(std::vector<std::string> units,
                                      const std::function<bool(const std::vector<std::string>&)>& stillFails,
                                      int maxTrials, int& trials) {
    trials = 0;
    size_t parts = 2;
    while (units.size() >= 2 && trials < maxTrials) {
        const size_t chunk = (units.size() + parts - 1) / parts;
        bool cut = false;
        for (size_t start = 0; start < units.size() && trials < maxTrials; start += chunk) {
            std::vector<std::string> candidate(units.begin(), units.begin() + long(start));
            candidate.insert(candidate.end(), units.begin() + long(std::min(units.size(), start + chunk)), units.end());
            if (candidate.empty()) continue;
            ++trials;
            if (stillFails(candidate)) {
                units = std::move(candidate);
                parts = std::max<size_t>(2, parts - 1);
                cut = true;
                break;
            }
        }
        if (cut) continue;
        if (chunk <= 1) break;  // no single one can go
        parts = std::min(parts * 2, units.size());
    }
    return units;
}

std::string shortName(const std::string& keepFile) {
    const std::string ext = ".scn";
    if (keepFile.size() > ext.size() && keepFile.compare(keepFile.size() - ext.size(), ext.size(), ext) == 0)
        return keepFile.substr(0, keepFile.size() - ext.size()) + ".short.scn";
    return keepFile + ".short.scn";
}

// --- 4. the run -------------------------------------------------------------------------------------

int runKeptMonkey(int argc, char** argv, const std::string& keepFile) {
    // The child: the same command line, writing its events into FILE.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--keep") {
            ++i;
            continue;
        }
        if (a.rfind("--keep=", 0) == 0) continue;
        args.push_back(a);
    }
    args.push_back("--transcript");
    args.push_back(keepFile);
    const std::string self = selfPath(argv[0]);

    // A scratch folder for the children's output and the candidates.
    std::error_code ec;
    const fs::path scratch = fs::temp_directory_path(ec) / ("tidyhome-keep-" + std::to_string(getpid()));
    fs::create_directories(scratch, ec);
    struct Remove {
        fs::path path;
        ~Remove() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removeScratch{scratch};

    const std::string monkeyLog = (scratch / "monkey.log").string();
    const Ending found = runChild(self, args, monkeyLog);
    {
        std::ifstream log(monkeyLog);
        std::string line;
        while (std::getline(log, line)) std::printf("%s\n", line.c_str());
    }
    if (!found.ran) return 2;
    if (!found.failed()) {
        fs::remove(keepFile, ec);
        std::printf("monkey: nothing failed; nothing kept\n");
        return 0;
    }

    std::ifstream in(keepFile, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    if (!in || read.str().empty()) {
        std::fprintf(stderr, "monkey: the run failed (%s) but wrote no events into %s\n", found.describe().c_str(),
                     keepFile.c_str());
        return found.status();
    }
    const Kept kept = readKept(read.str());

    // The candidates run as scenarios.
    const std::string candidateFile = (scratch / "candidate.scn").string();
    const std::string logFile = (scratch / "candidate.log").string();
    auto fails = [&](const std::vector<std::string>& units, Ending* seen) {
        if (!writeText(candidateFile, kept.text(units, ""))) return false;
        const Ending e = runChild(self, {"--headless", "--scenario", candidateFile}, logFile);
        if (seen) *seen = e;
        return e.failed();
    };
    // The failure the kept file shows, on its own (the monkey's may differ
    // in its report's wording but must fail the same way to be shortened).
    Ending shown;
    const bool reproduces = fails(kept.units, &shown);
    const std::string note = "# the monkey's run ended: " + found.describe();
    writeText(keepFile, kept.text(kept.units, note));
    if (!reproduces || !shown.same(found)) {
        std::printf("monkey: the run failed (%s); kept %s (%zu events), which %s\n", found.describe().c_str(),
                    keepFile.c_str(), Kept::events(kept.units),
                    reproduces ? ("ends otherwise as a scenario (" + shown.describe() + "): not shortened").c_str()
                               : "does not fail as a scenario: not shortened");
        return found.status();
    }

    int trials = 0;
    const std::vector<std::string> shortest = shortenUnits(
        kept.units,
        [&](const std::vector<std::string>& units) {
            Ending e;
            return fails(units, &e) && e.same(found);
        },
        kMaxTrials, trials);
    const std::string shortFile = shortName(keepFile);
    writeText(shortFile, kept.text(shortest, note + "; shortened from " + std::to_string(Kept::events(kept.units)) +
                                                  " events in " + std::to_string(trials) + " runs"));
    std::printf("monkey: the run failed (%s); kept %s (%zu events), shortest %s (%zu events, %d runs%s)\n",
                found.describe().c_str(), keepFile.c_str(), Kept::events(kept.units), shortFile.c_str(),
                Kept::events(shortest), trials, trials >= kMaxTrials ? ", stopped at the limit" : "");
    return found.status();
}

}  // namespace tidy::headless
