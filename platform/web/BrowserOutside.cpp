#include "platform/web/BrowserOutside.h"

#include <emscripten.h>

#include "engine/Log.h"
#include "platform/desktop/XdgUrlOpener.h"

// clang-format off
EM_JS(int, tidy_open_tab, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 0;
    } catch (e) {
        return -1;
    }
});
// clang-format on

namespace tidy::web {

bool BrowserUrls::open(const std::string& url) {
    // The same rule as the desktop's: http or https with a host, no spaces or controls.
    if (!desktop::XdgUrlOpener::isOpenable(url)) {
        eng::logTagged(eng::LogLevel::Warning, "web", "refusing to open a non-web address");
        return false;
    }
    if (tidy_open_tab(url.c_str()) != 0) {
        eng::logTagged(eng::LogLevel::Warning, "web", "the browser would not open a new tab");
        return false;
    }
    eng::logTagged(eng::LogLevel::Info, "web", "opening %s in a new tab", url.c_str());
    return true;
}

}  // namespace tidy::web
