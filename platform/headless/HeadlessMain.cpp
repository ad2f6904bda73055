// runMain: options, the scenario file, the data folder, the seed, then the
// session and the run; the exit status and the closing line.
//
//   1. the data folder (a temporary one unless given) and the asset folder
//   2. the log
//   3. reading the scenario and its option lines
//   4. runMain
#include "platform/headless/HeadlessMain.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "platform/common/AssetFolder.h"
#include "platform/common/PosixFileSystem.h"
#include "platform/common/WallClock.h"
#include "platform/headless/Keep.h"
#include "platform/headless/Monkey.h"
#include "platform/headless/Options.h"
#include "platform/headless/Scenario.h"
#include "platform/headless/ScenarioRunner.h"
#include "platform/headless/Session.h"
#include "platform/headless/SessionRecorder.h"
#include "platform/headless/Soak.h"

namespace tidy::headless {

namespace {

namespace fs = std::filesystem;

// --- 1. folders ------------------------------------------------------------------------------

// The data folder of the run; a temporary one is removed again at the end.
class DataFolder {
public:
    // Sets path_ and leaves the folder ready for use. A given folder is created if needed and
    // stays after the run, because temporary_ remains false; an empty `given` makes a fresh folder
    // that the destructor deletes.
    bool make(const std::string& given, std::string& reason) {
        if (!given.empty()) {
            path_ = given;
            return common::PosixFileSystem::makeFolders(given, reason);
        }
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "tidyhome-XXXXXX").string();
        // On failure temp_directory_path yields an empty path, which would leave the pattern
        // relative to the working directory, so it is replaced with an absolute one.
        if (ec) pattern = "/tmp/tidyhome-XXXXXX";
        // mkdtemp replaces the six trailing X characters inside the string itself, so afterwards
        // `pattern` holds the real folder name. The X's have to stay last.
        if (!mkdtemp(pattern.data())) {
            reason = "cannot make a temporary data folder from " + pattern;
            return false;
        }
        path_ = pattern;
        // Set only once mkdtemp has succeeded, so the destructor can never delete a folder the
        // user named or one that was not made.
        temporary_ = true;
        return true;
    }
    ~DataFolder() {
        if (!temporary_) return;
        // The error_code overload keeps a failed removal from throwing out of a destructor;
        // leftover files are then ignored.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool temporary_ = false;
};

std::string defaultAssets() { return common::defaultAssetFolder(common::binaryFolder(nullptr)); }

// --- 2. the log ---------------------------------------------------------------------------------

const char* levelName(eng::LogLevel level) {
    switch (level) {
        case eng::LogLevel::Debug: return "debug";
        case eng::LogLevel::Info: return "info";
        case eng::LogLevel::Warning: return "warning";
        case eng::LogLevel::Error: return "error";
    }
    return "";
}

bool sendLogTo(const std::string& file, std::string& reason) {
    // Mode "w" empties an existing file, so a log holds one run only.
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
        reason = "--log: cannot write " + file;
        return false;
    }
    // The sink's lambda holds this pointer by value, so all its copies share one FILE, and the
    // file is closed when the last copy goes.
    std::shared_ptr<std::FILE> shared(out, [](std::FILE* f) { std::fclose(f); });
    eng::setLogSink([shared](eng::LogLevel level, const std::string& tag, const std::string& line) {
        std::fprintf(shared.get(), "%s %s: %s\n", levelName(level), tag.c_str(), line.c_str());
        // Flushed line by line, so what was logged before a crash or an abort is already out of
        // the process's buffer.
        std::fflush(shared.get());
    });
    return true;
}

// --- 3. the scenario -----------------------------------------------------------------------------

int malformed(const std::string& message) {
    // Returns the status along with printing, so callers can write `return malformed(...)`.
    std::fprintf(stderr, "%s\n", message.c_str());
    return 2;
}

// Reads and parses FILE and applies its option lines; 0, or the exit status.
int loadScenario(Options& opts, Scenario& scenario, std::map<std::string, int>& optionLines) {
    common::PosixFileSystem files;
    std::string reason;
    auto bytes = files.readFile(opts.scenario, reason);
    if (!bytes) return malformed(opts.scenario + ": cannot read the scenario: " + reason);
    ParseError error;
    std::string dropped;
    // `text` does not own its characters, so `bytes` has to stay alive until parsing is done.
    const std::string_view text =
        wholeRecordedLines(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), dropped);
    if (!dropped.empty())
        eng::logTagged(eng::LogLevel::Warning, "headless",
                       "%s: the recording was cut off in its last line ('%s'); played up to the line before",
                       opts.scenario.c_str(), dropped.c_str());
    if (!parseScenario(text, scenario, error))
        return malformed(opts.scenario + ":" + std::to_string(error.line) + ": " + error.reason);
    // Applied in file order on top of what the command line already set in `opts`; the first line
    // refused ends the run with its own line number.
    for (const OptionLine& o : scenario.options) {
        if (!applyOption(opts, o.name, o.value, true, reason))
            return malformed(opts.scenario + ":" + std::to_string(o.line) + ": " + reason);
        // Remembered for errors that show up only later, as runMain does for --start. A repeated
        // option keeps its last line.
        optionLines[o.name] = o.line;
    }
    return 0;
}

}  // namespace

// --- 4. runMain ------------------------------------------------------------------------------------

int runMain(int argc, char** argv) {
    Options opts;
    std::string reason;
    if (!parseCommandLine(argc, argv, opts, reason)) {
        std::fprintf(stderr, "tidyhome: %s\n%s", reason.c_str(), usageText());
        return 2;
    }
    // Hands over the untouched arguments before any log, seed or data folder of this run exists.
    if (!opts.keep.empty()) return runKeptMonkey(argc, argv, opts.keep);
    Scenario scenario;
    std::map<std::string, int> optionLines;
    const std::string where = !opts.scenario.empty() ? opts.scenario : opts.soak ? std::string("soak") : std::string("monkey");
    if (!opts.scenario.empty()) {
        if (int status = loadScenario(opts, scenario, optionLines)) return status;
    }
    // Follows loadScenario because option lines may still change `opts`; the seed and the folders
    // below wait for the same reason.
    if (!opts.logFile.empty() && !sendLogTo(opts.logFile, reason)) return malformed("tidyhome: " + reason);

    // Tests whether a seed was given, not its value, so a given seed of 0 is used as it is.
    const uint32_t seed = opts.seed ? *opts.seed : common::clockSeed();
    // Seeded before the session is built and started, so random draws made during the start depend
    // on the seed too. Logging it lets a run seeded from the clock be repeated.
    eng::seedRandom(seed);
    eng::logTagged(eng::LogLevel::Info, "headless", "seed %u", seed);

    // Declared before `session` and so destroyed after it: a temporary folder is removed only once
    // the session is gone. Every return below relies on this.
    DataFolder data;
    if (!data.make(opts.dataDir, reason)) return malformed("tidyhome: --data-dir: " + reason);
    const std::string assets = opts.assets.empty() ? defaultAssets() : opts.assets;

    Session session(opts, data.path(), assets);
    if (!session.start(reason)) {
        auto line = optionLines.find("--start");
        return malformed(where + (line != optionLines.end() ? ":" + std::to_string(line->second) : "") + ": " + reason);
    }

    SessionRecorder transcript;
    if (!opts.transcript.empty()) {
        if (!transcript.openFile(opts.transcript, reason)) return malformed("tidyhome: --transcript: " + reason);
        RecordingSetup setup;
        setup.madeBy = "tidyhome --headless --monkey " + std::to_string(opts.monkey.value_or(0));
        setup.screenWidth = opts.screenWidth;
        setup.screenHeight = opts.screenHeight;
        // The seed in use rather than opts.seed, so a seed taken from the clock is recorded as
        // well.
        setup.seed = seed;
        setup.online = opts.online;
        setup.start = opts.start;
        setup.assets = opts.assets;
        setup.freshData = opts.dataDir.empty();
        transcript.begin(setup, common::utcNow());
        transcript.setLongestWait(30);  // a crash loses half a second at most
        // Attached after begin(), so the setup is handed to the recorder before the session can
        // reach it.
        session.setTranscript(&transcript);
    }

    if (opts.listScenes) {  // the game registers its scenes as it starts
        for (const std::string& name : eng::SceneRegistry::names()) std::printf("%s\n", name.c_str());
        return 0;
    }

    // The modes are tried in turn: listing scenes, soak, monkey, and the scenario when none of
    // these returned.
    if (opts.soak) {
        const SoakResult soak = runSoak(session, *opts.soak);
        std::printf("%s\n", soak.summary.c_str());
        return soak.exitCode;
    }

    if (opts.monkey) {
        const MonkeyResult m = runMonkey(session, *opts.monkey, seed);
        // Detached before finish(), so the session no longer holds the recorder when the recording
        // is closed.
        session.setTranscript(nullptr);
        transcript.finish();
        std::printf("%s\n", m.summary.c_str());
        return m.exitCode;
    }

    const RunResult r = runScenario(session, scenario, opts.scenario);
    // Runs before the result is looked at, so a failed scenario leaves its final state too.
    if (!opts.dumpAtExit.empty() && !session.writeFile(opts.dumpAtExit, session.state().write(true) + "\n", reason)) {
        std::fprintf(stderr, "tidyhome: --dump-at-exit: cannot write %s: %s\n", opts.dumpAtExit.c_str(),
                     reason.c_str());
        // A failed dump turns a passing run into status 2, while a run that already failed, say
        // with 1, goes on to print its own message and keeps the 1.
        if (r.exitCode == 0) return 2;
    }
    if (r.exitCode != 0) {
        std::fprintf(stderr, "%s\n", r.message.c_str());
        return r.exitCode;
    }
    std::printf("scenario %s: %d lines, %d checks passed\n", opts.scenario.c_str(), r.lines, r.checks);
    return 0;
}

}  // namespace tidy::headless
