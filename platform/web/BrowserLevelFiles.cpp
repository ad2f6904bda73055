#include "platform/web/BrowserLevelFiles.h"

#include <emscripten.h>

#include <string>

namespace {

// The page's side (Module.tidyLevelFiles); a page without it has every file
// already (the whole pack preloaded): every level is there.
EM_JS(int, page_level_state, (const char* scene), {
    return Module.tidyLevelFiles ? Module.tidyLevelFiles.state(UTF8ToString(scene)) : 0;
});
EM_JS(double, page_level_progress, (const char* scene), {
    return Module.tidyLevelFiles ? Module.tidyLevelFiles.progress(UTF8ToString(scene)) : 1;
});
EM_JS(void, page_level_retry, (const char* scene), {
    if (Module.tidyLevelFiles) Module.tidyLevelFiles.retry(UTF8ToString(scene));
});
EM_JS(void, page_menu_shown, (), {
    if (Module.tidyLevelFiles) Module.tidyLevelFiles.fetchTheRest();
});

}  // namespace

namespace tidy::web {

// The page's answers: 0 there, 1 on the way, 2 failed.
LevelFiles::State BrowserLevelFiles::want(std::string_view scene) {
    switch (page_level_state(std::string(scene).c_str())) {
        case 0: return LevelFiles::State::Ready;
        case 2: return LevelFiles::State::Failed;
        default: return LevelFiles::State::Fetching;
    }
}

float BrowserLevelFiles::progress(std::string_view scene) {
    return static_cast<float>(page_level_progress(std::string(scene).c_str()));
}

void BrowserLevelFiles::retry(std::string_view scene) { page_level_retry(std::string(scene).c_str()); }

void BrowserLevelFiles::menuShown() { page_menu_shown(); }

}  // namespace tidy::web
