// ScenarioRunner: one handler per command, in the order of the command table.
//
//   1. failures and helpers
//   2. touches: drag and path (the others are one event and a frame)
//   3. host and host-missing
//   4. expect
//   5. every command, and the loop
#include "platform/headless/ScenarioRunner.h"

#include <algorithm>
#include <cmath>

#include "app/HostCallbacks.h"
#include "engine/Registry.h"
#include "platform/headless/JsonPath.h"
#include "platform/headless/Session.h"
#include "platform/standin/Recorder.h"

namespace tidy::headless {

namespace {

// --- 1. failures and helpers ---------------------------------------------------------------

struct Context {
    // All three are references to what runScenario holds, so handlers write straight into the
    // result it returns.
    Session& session;
    const std::string& file;
    RunResult& result;

    // Exit code 2 marks a line that cannot be carried out, as opposed to 1 for an expectation that
    // failed. It returns false so that a handler can pass it on and stop the run.
    bool malformed(const Command& cmd, const std::string& reason) {
        result.exitCode = 2;
        result.message = file + ":" + std::to_string(cmd.line) + ": " + reason;
        return false;
    }
};

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Reads numbers at and at + 1 unchecked; the parser has made sure that they exist.
eng::Vec2 point(const Command& cmd, size_t at) {
    return {float(cmd.numbers[at]), float(cmd.numbers[at + 1])};
}

eng::Vec2 lerp(eng::Vec2 a, eng::Vec2 b, double t) {
    return {float(a.x + (b.x - a.x) * t), float(a.y + (b.y - a.y) * t)};
}

// --- 2. touches ---------------------------------------------------------------------------------

void touchThenFrame(Session& s, int id, TouchEvent e, eng::Vec2 p) {
    // The touch goes in before the frame, so the frame runs with it already delivered.
    s.touch(id, e, p);
    s.frame();
}

// Sends Began and then Moved events, but no Ended: finger 0 stays down until the scenario sends
// `up`.
void runDrag(Session& s, const Command& cmd) {
    const eng::Vec2 from = point(cmd, 0), to = point(cmd, 2);
    const double frames = cmd.numbers[4] * VirtualClock::kFramesPerSecond;
    const int n = cmd.count;
    s.touch(0, TouchEvent::Began, from);
    uint64_t done = 0;  // frames since the touch began
    for (int i = 1; i <= n; ++i) {
        // Each target is rounded from the start of the drag, so rounding errors do not add up: 30
        // frames and 20 moves give targets 2, 3, 5, 6 and so on. done + 1 puts at least one frame
        // before each move, so 20 moves over 3 frames take 20 frames and the drag outlasts its S.
        const uint64_t target = std::max<uint64_t>(done + 1, uint64_t(std::llround(frames * i / n)));
        s.advance(target - done);
        done = target;
        s.touch(0, TouchEvent::Moved, lerp(from, to, double(i) / n));
    }
    // The last move comes after the last advance, so it needs one more frame.
    s.frame();
}

// Sends only Moved events for finger 0, so the scenario puts the finger down before the path and
// lifts it after.
void runPath(Session& s, const Command& cmd) {
    std::vector<eng::Vec2> points;
    // Index 0 holds the duration, so the pairs start at 1.
    for (size_t i = 1; i + 1 < cmd.numbers.size(); i += 2) points.push_back(point(cmd, i));
    // Running totals: the points (0,0), (3,4), (3,10) give 0, 5, 11.
    std::vector<double> along(points.size(), 0.0);  // distance of each point from the first
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + points[i].distance(points[i - 1]);
    const double total = along.back();
    // At least one frame, so a path of 0 seconds still reaches its end and the division by frames
    // below is valid.
    const uint64_t frames = std::max<uint64_t>(1, Session::framesFor(cmd.numbers[0]));

    // Finds the position at distance d along the path. With totals 0, 5, 11 and d = 8 it picks the
    // second segment, t = (8 - 5) / 6 = 0.5, and so (3,7) for the points above.
    auto at = [&](double d) {
        size_t seg = 1;
        while (seg + 1 < points.size() && along[seg] < d) ++seg;
        // Must come before along[seg] is read, as a single point has no segment 1.
        if (points.size() == 1) return points[0];
        const double len = along[seg] - along[seg - 1];
        // Two equal points in a row make a segment of length 0, which would otherwise divide by
        // zero.
        return len <= 0 ? points[seg] : lerp(points[seg - 1], points[seg], (d - along[seg - 1]) / len);
    };

    s.touch(0, TouchEvent::Moved, points[0]);
    const size_t last = points.size() - 1;
    size_t next = 1;  // the next listed point not yet passed
    for (uint64_t k = 1; k <= frames; ++k) {
        s.frame();
        const double reach = total * double(k) / double(frames);
        // Corners inside this frame's stretch are passed through, not cut.
        while (next < last && along[next] < reach) s.touch(0, TouchEvent::Moved, points[next++]);
        // The last frame uses the listed point itself, so rounding cannot leave the finger short
        // of it. A corner that lies exactly at reach is sent here, and the loop below then steps
        // past it so that it is not sent twice.
        s.touch(0, TouchEvent::Moved, k == frames ? points[last] : at(reach));
        while (next < last && along[next] <= reach) ++next;
    }
    s.frame();
}

TouchEvent eventFor(TouchPhase p) {
    return p == TouchPhase::Down ? TouchEvent::Began : p == TouchPhase::Move ? TouchEvent::Moved : TouchEvent::Ended;
}

// --- 3. the application and the outside world -------------------------------------------------

bool runHost(Context& c, const Command& cmd) {
    if (!Session::knowsHostCallback(cmd.name))
        return c.malformed(cmd, "unknown host callback '" + cmd.name + "' (known: " + joined(hostcb::names()) + ")");
    c.session.hostCallback(cmd.name);
    return true;
}

bool runHostMissing(Context& c, const Command& cmd) {
    // Checked here, so a misspelt name stops the run instead of quietly removing nothing.
    if (!RecordingHost::isContractMethod(cmd.name))
        return c.malformed(cmd, "'" + cmd.name + "' is no static method of the host activity (known: " +
                                    RecordingHost::contractMethods() + ")");
    // Lasts for the rest of the run, as RecordingHost has no way to put a method back.
    c.session.host().removeMethod(cmd.name);
    return true;
}

// --- 4. expect -----------------------------------------------------------------------------------

bool runExpect(Context& c, const Command& cmd) {
    // The state is asked for anew at each expect, so it reflects the commands run so far.
    const PathResult r = walkPath(c.session.state(), cmd.path);
    std::string why;
    std::string actual;
    // A path that leads nowhere fails whatever the operator, so != and `lacks` do not pass on a
    // missing value.
    if (!r.found) {
        actual = "missing (" + r.missing + ")";
    } else if (evaluateExpect(r.value, cmd.op, cmd.value, why)) {
        // Counts only the expectations that held; the one that fails ends the run.
        ++c.result.checks;
        return true;
    } else {
        actual = r.value.write();
        if (!why.empty()) actual += " (" + why + ")";
    }
    c.result.exitCode = 1;
    c.result.message = c.file + ":" + std::to_string(cmd.line) + ": " + cmd.source + " failed: actual " + actual;
    return false;
}

// --- 5. every command, and the loop -----------------------------------------------------------------------------------

bool runCommand(Context& c, const Command& cmd) {
    Session& s = c.session;
    switch (cmd.kind) {
        case CommandKind::Wait: s.wait(cmd.numbers[0]); return true;
        case CommandKind::Down: touchThenFrame(s, 0, TouchEvent::Began, point(cmd, 0)); return true;
        case CommandKind::Move: touchThenFrame(s, 0, TouchEvent::Moved, point(cmd, 0)); return true;
        case CommandKind::Up: touchThenFrame(s, 0, TouchEvent::Ended, point(cmd, 0)); return true;
        // Press and release get a frame each, so a tap takes two frames.
        case CommandKind::Tap:
            touchThenFrame(s, 0, TouchEvent::Began, point(cmd, 0));
            touchThenFrame(s, 0, TouchEvent::Ended, point(cmd, 0));
            return true;
        case CommandKind::Drag: runDrag(s, cmd); return true;
        case CommandKind::Path: runPath(s, cmd); return true;
        case CommandKind::Touch: touchThenFrame(s, cmd.count, eventFor(cmd.phase), point(cmd, 0)); return true;
        case CommandKind::KeyBack:
            s.keyBack();
            s.frame();
            return true;
        case CommandKind::Background: s.background(); return true;
        case CommandKind::Foreground: s.foreground(); return true;
        // Only flips the switch and runs no frame; the new answer is given the next time the game
        // asks.
        case CommandKind::Online: s.host().setOnline(cmd.flag); return true;
        case CommandKind::Host: return runHost(c, cmd);
        case CommandKind::HostMissing: return runHostMissing(c, cmd);
        case CommandKind::AdMob:
            if (!standin::recorder().fireAdMob(cmd.name, cmd.placement))
                return c.malformed(cmd, "the AdMob stand-in does not know event '" + cmd.name + "'");
            return true;
        case CommandKind::UnityReady: standin::recorder().setUnityReady(cmd.placement, cmd.flag); return true;
        case CommandKind::Unity:
            if (!standin::recorder().fireUnity(cmd.name, cmd.placement, cmd.state))
                return c.malformed(cmd, "the Unity Ads stand-in does not know event '" + cmd.name + "'");
            return true;
        case CommandKind::Set:
            // Whether the global exists and can hold the value is known only now, so a refusal
            // ends the run as a malformed line.
            if (!eng::GlobalRegistry::set(cmd.name, cmd.state))
                return c.malformed(cmd, "cannot set '" + cmd.name + "' to '" + cmd.state +
                                            "': no such global, or a value it cannot hold");
            return true;
        case CommandKind::Scene:
            if (!s.replaceScene(cmd.name))
                return c.malformed(cmd, "unknown scene '" + cmd.name + "' (known: " +
                                            joined(eng::SceneRegistry::names()) + ")");
            return true;
        case CommandKind::Dump: {
            std::string reason;
            if (!s.writeFile(cmd.name, s.state().write(true) + "\n", reason))
                return c.malformed(cmd, "cannot write " + cmd.name + ": " + reason);
            return true;
        }
        case CommandKind::Shot: {
            std::string reason;
            if (!s.shot(cmd.name, reason)) return c.malformed(cmd, "shot " + cmd.name + ": " + reason);
            return true;
        }
        case CommandKind::Expect: return runExpect(c, cmd);
    }
    // Every kind returns from its own case. A kind added without a case would land here and count
    // as done.
    return true;
}

}  // namespace

// Stops at the first command that fails, so result.lines is the number of commands completed
// before it, not a line number in the file. The session keeps the state the run left it in.
RunResult runScenario(Session& session, const Scenario& scenario, const std::string& fileName) {
    RunResult result;
    Context c{session, fileName, result};
    for (const Command& cmd : scenario.commands) {
        if (!runCommand(c, cmd)) return result;
        ++result.lines;
    }
    return result;
}

}  // namespace tidy::headless
