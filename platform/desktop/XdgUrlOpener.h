// Opens web pages with the desktop's browser through xdg-open. Only http://
// and https:// addresses are opened; the browser is started without a shell,
// detached from the game, and the game never waits for it.
#pragma once

#include <string>
#include <vector>

#include "engine/Platform.h"

namespace tidy::desktop {

class XdgUrlOpener final : public eng::UrlOpener {
public:
    bool open(const std::string& url) override;
    // Every URL the game asked for, in order (opened or not).
    const std::vector<std::string>& asked() const { return asked_; }

    // An http:// or https:// address with a host and no spaces or control
    // characters.
    static bool isOpenable(const std::string& url);

private:
    std::vector<std::string> asked_;
};

}  // namespace tidy::desktop
