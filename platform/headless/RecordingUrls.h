// RecordingUrls: the URL opener of a headless run; it opens nothing and keeps
// every URL the game asked for, in order.
#pragma once

#include <string>
#include <vector>

#include "engine/Platform.h"

namespace tidy::headless {

class RecordingUrls final : public eng::UrlOpener {
public:
    bool open(const std::string& url) override {
        urls_.push_back(url);
        return true;
    }
    const std::vector<std::string>& urls() const { return urls_; }

private:
    std::vector<std::string> urls_;
};

}  // namespace tidy::headless
