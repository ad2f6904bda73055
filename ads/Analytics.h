// The analytics event each main scene logs in its set-up, right after the
// base layer's set-up and before any sprite: an event name and the two
// parameters "item_id" and "item_name", through the plug-in layer's analytics
// module. Events logged before that module is initialised are lost.
#pragma once

#include <span>
#include <string>

struct AnalyticsScene {
    const char* sceneClass;   // the scene's layer class, e.g. "ToiletClean"
    const char* event;
    const char* itemId;
    const char* itemName;
};

// Every scene that logs an event, in the order of the game's scenes.
std::span<const AnalyticsScene> AnalyticsScenes();

// Logs one event with its "item_id" and "item_name" (no module: nothing).
void AnalyticsLog(const std::string& event, const std::string& itemId, const std::string& itemName);

// Logs the event of the scene class. A class without an event logs a line
// and nothing is sent.
void LogSceneEvent(const std::string& sceneClass);
