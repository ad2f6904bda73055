/*
 * Forwards questions and requests about a level's files to the one installed source, and answers
 * ready and fully loaded when there is none.
 */
#include "game/LevelFiles.h"

namespace LevelFiles {
namespace {
Source* current = nullptr;
}  // namespace

void setSource(Source* source) { current = source; }

State want(std::string_view scene) { return current ? current->want(scene) : State::Ready; }

float progress(std::string_view scene) { return current ? current->progress(scene) : 1.f; }

void retry(std::string_view scene) {
    if (current) current->retry(scene);
}

void menuShown() {
    if (current) current->menuShown();
}

}  // namespace LevelFiles
