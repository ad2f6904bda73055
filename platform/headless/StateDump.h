// StateDump: the state of a run as one JSON object, the one that `dump`
// writes and `expect` reads:
//   time, scene, transitioning, input_enabled, globals, settings, audio, host,
//   analytics, ads, urls, nodes, members
// `scene`, `nodes` and `members` come from the running scene's layer (the
// scene's first child) and its inspect(). During a fade (`transitioning`
// true) that is the old scene for the first half and the new one from the
// midpoint on, when the engine swaps them.
// Beyond the fields of the guide: a label node also has its `text`.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/Json.h"

namespace eng {
class Node;
class Layer;
}

namespace tidy::standin {
class Recorder;
}

namespace tidy::headless {

class VirtualClock;
class RecordingHost;
class RecordingUrls;

struct StateSources {
    const VirtualClock* clock = nullptr;
    const RecordingHost* host = nullptr;
    const RecordingUrls* urls = nullptr;
    const standin::Recorder* ads = nullptr;  // null: empty ads and analytics
    // Backends with their own host and URL opener (the desktop) give their
    // lists here; used when `host` / `urls` are null.
    const std::vector<std::string>* hostCalls = nullptr;
    const std::vector<std::string>* urlList = nullptr;
};

Json captureState(const StateSources& sources);

// One node's fields: picture, x, y, world_x, world_y, scale_x, scale_y,
// rotation, opacity, color, visible, tag, z, actions, box (and text for a label).
Json nodeState(const eng::Node* node);

// The layer whose members the state shows (null when no scene runs).
const eng::Layer* runningLayer();

}  // namespace tidy::headless
