/*
 * Keeps the finished levels as bits of one stored integer, read and written through NativeBridge;
 * numbers out of range are turned away before any shift.
 */
#include "game/LevelProgress.h"

#include "game/Globals.h"
#include "game/NativeBridge.h"

namespace levels {

namespace {
bool InRange(int level) { return level >= 1 && level <= kCount; }
// Level 1 gives 1, level 10 gives 512.
int Bit(int level) { return 1 << (level - 1); }
}  // namespace

int NumberOf(std::string_view sceneClass) {
    for (int k = 0; k < kCount; ++k)
        if (sceneClass == kSceneNames[k]) return k + 1;
    return 0;
}

void MarkFinished(int level) {
    // A replayed level stops here, without a second write and flush.
    if (!InRange(level) || IsFinished(level)) return;
    NativeBridge* bridge = NativeBridge::getInstance();
    bridge->SetUserDefaultInt(keys::FinishedLevels, bridge->GetUserDefaultInt(keys::FinishedLevels) | Bit(level));
}

bool IsFinished(int level) {
    return InRange(level) && (NativeBridge::getInstance()->GetUserDefaultInt(keys::FinishedLevels) & Bit(level)) != 0;
}

}  // namespace levels
