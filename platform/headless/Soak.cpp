// Soak: the levels, one cycle through a level, the checks, the run.
//
//   1. reading the state (scene, a node's place)
//   2. the levels of the registry
//   3. one cycle: map (a board's tap) -> level -> panel -> leave -> loading screen -> map
//   4. what the map holds after a return (textures, nodes, memory)
//   5. the run and its summary
#include "platform/headless/Soak.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Registry.h"
#include "engine/Texture.h"
#include "platform/headless/ResidentMemory.h"
#include "platform/headless/Session.h"

namespace tidy::headless {

namespace {

constexpr const char* kMap = "LevelScreen";
constexpr const char* kLoading = "Loding_Screen";
constexpr float kLevelFade = 1.f;          // the map's fade into a level
// A board's tap starts its level 1 s later and locks the map for 4 s (a board
// whose level is not built only clicks and locks).
constexpr double kBoardWait = 4.5;
constexpr double kSettle = 3.0;            // a level's opening moves before the panel is tried
constexpr double kPanelOpen = 0.8;         // the panel unfolds
constexpr double kMapSettle = 1.5;         // the map's own opening moves before it is measured
constexpr double kMaxWaitForScene = 40.0;  // the loading screen and its ad step take far less
// Resident memory may grow this much from the end of the first cycle to the
// end of the last before the soak fails: the allocator's caches settle in the
// first cycle, a leak of a level's pictures or nodes grows with every cycle.
constexpr long kRssMarginKb = 4 * 1024;

// --- 1. reading the state --------------------------------------------------------------------------

std::string sceneOf(const Json& state) {
    const Json* scene = state.find("scene");
    return scene && scene->isString() ? scene->asString() : std::string();
}

bool transitioning(const Json& state) {
    const Json* t = state.find("transitioning");
    return t && t->isBool() && t->asBool();
}

// A named node's centre in the running scene's space (what a touch is given).
std::optional<eng::Vec2> nodePoint(const Json& state, const char* name) {
    const Json* nodes = state.find("nodes");
    const Json* node = nodes ? nodes->find(name) : nullptr;
    const Json* x = node ? node->find("world_x") : nullptr;
    const Json* y = node ? node->find("world_y") : nullptr;
    if (!x || !y || !x->isNumber() || !y->isNumber()) return std::nullopt;
    const eng::Vec2 origin = eng::Director::instance().visibleOrigin();
    return eng::Vec2(float(x->asNumber()) - origin.x, float(y->asNumber()) - origin.y);
}

// Steps frames until `scene` runs with no transition under way; false when
// it has not come within the limit. `seen` collects the scenes passed through.
bool waitForScene(Session& s, const std::string& scene, std::vector<std::string>* seen = nullptr) {
    const uint64_t limit = Session::framesFor(kMaxWaitForScene);
    for (uint64_t i = 0; i < limit; ++i) {
        const Json state = s.state();
        const std::string now = sceneOf(state);
        if (seen && (seen->empty() || seen->back() != now)) seen->push_back(now);
        if (now == scene && !transitioning(state)) return true;
        s.frame();
    }
    return false;
}

void tap(Session& s, eng::Vec2 p) {
    s.touch(0, TouchEvent::Began, p);
    s.frame();
    s.touch(0, TouchEvent::Ended, p);
    s.frame();
}

// --- 2. the levels --------------------------------------------------------------------------------

std::vector<std::string> registeredLevels(Session& s) {
    std::vector<std::string> levels;
    for (const std::string& name : eng::SceneRegistry::names()) {
        if (!s.replaceScene(name)) continue;
        if (nodePoint(s.state(), "leaveButton")) levels.push_back(name);
    }
    return levels;
}

// --- 3. one cycle ------------------------------------------------------------------------------------

// The map's tap area of level k (0-based, as the map counts its boards): its
// place is the middle of the area (a board's is its foot).
std::string boardName(int k) { return "levelHitAreas[" + std::to_string(k) + "]"; }

bool stripScrolling(const Json& state) {
    const Json* nodes = state.find("nodes");
    const Json* strip = nodes ? nodes->find("mapStrip") : nullptr;
    const Json* actions = strip ? strip->find("actions") : nullptr;
    return actions && actions->isNumber() && actions->asNumber() > 0;
}

// Drags the map until board k is well inside the view, then taps it, as a
// child does; false when the board cannot be brought into view.
bool tapBoard(Session& s, int k) {
    const float width = eng::Director::instance().visibleSize().width;
    constexpr float kEdge = 200.f, kStep = 400.f, kDragY = 420.f;
    for (int attempt = 0; attempt < 40; ++attempt) {
        const Json state = s.state();
        if (stripScrolling(state)) {  // the map's own scroll takes no drag
            s.wait(0.25);
            continue;
        }
        const auto board = nodePoint(state, boardName(k).c_str());
        if (!board) return false;
        if (board->x >= kEdge && board->x <= width - kEdge) {
            tap(s, *board);
            return true;
        }
        const float delta = std::clamp(width * 0.5f - board->x, -kStep, kStep);
        const eng::Vec2 from(width * 0.5f - delta * 0.5f, kDragY);
        s.touch(0, TouchEvent::Began, from);
        s.frame();
        for (int i = 1; i <= 10; ++i) {
            s.touch(0, TouchEvent::Moved, {from.x + delta * float(i) / 10.f, kDragY});
            s.frame();
        }
        s.touch(0, TouchEvent::Ended, {from.x + delta, kDragY});
        s.wait(0.1);
    }
    return false;
}

// From the map into a level: board k's tap, or (a level the map does not
// show, k < 0) the fade the map's tap ends in.
bool enter(Session& s, const std::string& level, int board, std::string& reason) {
    if (board >= 0) {
        if (!tapBoard(s, board)) {
            reason = "the map's board " + std::to_string(board + 1) + " of " + level + " cannot be reached";
            return false;
        }
    } else {
        eng::Scene* scene = eng::SceneRegistry::create(level);
        if (!scene) {
            reason = level + " is no longer registered";
            return false;
        }
        eng::GlobalRegistry::set("isComeFromLevel", "true");  // as the map's own level tap does
        eng::Director::instance().replaceSceneWithFade(scene, kLevelFade);
    }
    if (!waitForScene(s, level)) {
        reason = level + " did not start from the map";
        return false;
    }
    return true;
}

// From the running level back to the map: the panel's leave button and the
// loading screen; false with a reason.
bool leave(Session& s, const std::string& level, std::string& reason) {
    s.wait(kSettle);
    s.draw();
    const auto settings = nodePoint(s.state(), "settingsButton");
    if (!settings) {
        reason = level + " shows no settings button";
        return false;
    }
    tap(s, *settings);
    s.wait(kPanelOpen);
    const auto leaveButton = nodePoint(s.state(), "leaveButton");
    if (!leaveButton) {
        reason = level + " shows no leave button";
        return false;
    }
    tap(s, *leaveButton);
    std::vector<std::string> passed;
    if (!waitForScene(s, kMap, &passed)) {
        reason = "leaving " + level + " did not come back to the map (stuck in " +
                 (passed.empty() ? std::string("?") : passed.back()) + ")";
        return false;
    }
    bool loading = false;
    for (const std::string& p : passed) loading = loading || p == kLoading;
    if (!loading) {
        reason = "leaving " + level + " did not pass through the loading screen";
        return false;
    }
    s.wait(kMapSettle);
    s.draw();
    return true;
}

// Which board of the map leads to which level: each board tapped once (a
// board whose level is not built only clicks), its level left again.
bool findBoards(Session& s, std::map<std::string, int>& boards, std::string& reason) {
    for (int k = 0; nodePoint(s.state(), boardName(k).c_str()); ++k) {
        if (!tapBoard(s, k)) {
            reason = "the map's board " + std::to_string(k + 1) + " cannot be reached";
            return false;
        }
        std::string now = kMap;
        for (uint64_t f = 0; f < Session::framesFor(kBoardWait) && now == kMap; ++f) {
            s.frame();
            now = sceneOf(s.state());
        }
        if (now == kMap) continue;
        if (!waitForScene(s, now)) {
            reason = "board " + std::to_string(k + 1) + " led to " + now + ", which did not start";
            return false;
        }
        boards[now] = k;
        if (!leave(s, now, reason)) return false;
    }
    return true;
}

// --- 4. what the map holds ------------------------------------------------------------------------------

struct Holding {
    std::vector<std::string> textures;
    long nodes = 0;
    long rssKb = 0;
    size_t gpuTextures = 0, gpuTargets = 0;  // 0 without a renderer
};

Holding holding(const Session& s) {
    Holding h{eng::Director::instance().textureCache().names(), eng::Node::liveCount(), residentKb()};
    s.gpuObjects(h.gpuTextures, h.gpuTargets);
    return h;
}

// The pictures in `now` that `first` did not hold, and the other way round.
std::string textureChange(const Holding& first, const Holding& now) {
    std::string out;
    for (const std::string& t : now.textures)
        if (!std::binary_search(first.textures.begin(), first.textures.end(), t)) out += " +" + t;
    for (const std::string& t : first.textures)
        if (!std::binary_search(now.textures.begin(), now.textures.end(), t)) out += " -" + t;
    return out;
}

}  // namespace

// --- 5. the run -----------------------------------------------------------------------------------------------

SoakResult runSoak(Session& s, long cycles) {
    SoakResult result;
    auto fail = [&](const std::string& why) {
        result.exitCode = 1;
        result.summary = "soak: failed: " + why;
        return result;
    };
    const std::vector<std::string> levels = registeredLevels(s);
    if (levels.empty()) return fail("no registered scene lends the panel's leave button");
    if (!s.replaceScene(kMap) || !waitForScene(s, kMap)) return fail("the map does not start");
    s.wait(kMapSettle);
    std::map<std::string, int> boards;
    std::string reason;
    if (!findBoards(s, boards, reason)) return fail(reason);

    std::optional<Holding> first;
    Holding last;
    long rssFirstCycle = 0;
    std::string names;
    for (const std::string& l : levels)
        names += (names.empty() ? "" : ", ") + l + (boards.count(l) ? "" : " (no board on the map: entered by its fade)");
    for (long c = 1; c <= cycles; ++c) {
        for (const std::string& level : levels) {
            const auto board = boards.find(level);
            if (!enter(s, level, board == boards.end() ? -1 : board->second, reason) || !leave(s, level, reason))
                return fail("cycle " + std::to_string(c) + ": " + reason);
            last = holding(s);
            if (!first) {
                first = last;
                continue;
            }
            const std::string where = "cycle " + std::to_string(c) + ", back from " + level + ": ";
            if (last.textures != first->textures)
                return fail(where + "the texture cache changed:" + textureChange(*first, last));
            if (last.gpuTextures != first->gpuTextures || last.gpuTargets != first->gpuTargets)
                return fail(where + std::to_string(last.gpuTextures) + " GL textures and " +
                            std::to_string(last.gpuTargets) + " render targets, " +
                            std::to_string(first->gpuTextures) + " and " + std::to_string(first->gpuTargets) +
                            " after the first return");
            if (last.nodes != first->nodes)
                return fail(where + std::to_string(last.nodes) + " live nodes, " + std::to_string(first->nodes) +
                            " after the first return");
        }
        if (c == 1) rssFirstCycle = last.rssKb;
        eng::logTagged(eng::LogLevel::Info, "soak",
                       "cycle %ld: %ld live nodes, %zu pictures, %zu GL textures, %zu render targets, %ld kB resident",
                       c, last.nodes, last.textures.size(), last.gpuTextures, last.gpuTargets, last.rssKb);
    }
    const long growth = last.rssKb - rssFirstCycle;
    char figures[1024];
    std::snprintf(figures, sizeof figures,
                  "%ld cycles of %zu levels (%s), %ld live nodes, %zu pictures, %zu GL textures and %zu render "
                  "targets on the map after each return, resident %ld kB after the first cycle, %ld kB after the "
                  "last (%+ld kB), peak %ld kB, %.1f s played",
                  cycles, levels.size(), names.c_str(), first->nodes, first->textures.size(), first->gpuTextures,
                  first->gpuTargets, rssFirstCycle, last.rssKb, growth, peakResidentKb(), s.clock().seconds());
    // With a GL context the resident figure holds the GL driver's own memory
    // too (Mesa's software rasterizer keeps and reuses freed texture storage,
    // up to a few MB either way from cycle to cycle), so only a run without one
    // (--no-gl) holds the game to this tight margin here; the GL objects
    // themselves are counted above, and the plain build's memory check
    // (tests/scenarios/MemoryFlat.cmake) holds a GL run to a wider one.
    if (!s.hasRenderer() && growth > kRssMarginKb)
        return fail(std::string(figures) + ": resident memory grew more than " + std::to_string(kRssMarginKb) + " kB");
    result.summary = std::string("soak: ") + figures + ", exit 0";
    return result;
}

}  // namespace tidy::headless
