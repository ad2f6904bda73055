// The outside world of a browser tab.
//   BrowserUrls  opens http(s) links in a new tab (any other address is refused
//                and logged); the page's own origin is never navigated away
//   BrowserHost  there is no host activity in a browser: every method of the
//                host contract is missing, so the game skips each call (the
//                names it looked for are kept for the page's probe)
#pragma once

#include <string>
#include <vector>

#include "engine/Platform.h"

namespace tidy::web {

class BrowserUrls final : public eng::UrlOpener {
public:
    bool open(const std::string& url) override;
};

class BrowserHost final : public eng::HostActivity {
public:
    bool hasMethod(const std::string& name, const std::string&) override {
        asked_.push_back(name);
        return false;
    }
    void callVoid(const std::string&) override {}
    bool callBool(const std::string&) override { return false; }
    void callVoidInt(const std::string&, int) override {}

    // The methods the game looked for, in order (the page's probe shows them).
    const std::vector<std::string>& asked() const { return asked_; }

private:
    std::vector<std::string> asked_;
};

}  // namespace tidy::web
