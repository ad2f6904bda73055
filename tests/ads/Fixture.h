// A logic-only engine for the ad, analytics and host tests: the recording
// plug-in stand-ins, a host that records its calls, settings in memory, and
// the game's audio switches at their launch values.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Platform.h"
#include "game/Globals.h"
#include "platform/standin/Recorder.h"

namespace adtest {

// Host activity with every method but those named missing.
class FakeHost : public eng::HostActivity {
public:
    bool hasMethod(const std::string& name, const std::string& signature) override {
        queried.push_back(name + " " + signature);
        return !missing.count(name);
    }
    void callVoid(const std::string& name) override { record(name); }
    bool callBool(const std::string& name) override { return record(name) && boolAnswer; }
    void callVoidInt(const std::string& name, int value) override { record(name + " " + std::to_string(value)); }

    std::set<std::string> missing;
    bool boolAnswer = true;
    std::vector<std::string> queried;  // "name signature"
    std::vector<std::string> calls;

private:
    bool record(const std::string& call) {
        if (missing.count(call.substr(0, call.find(' ')))) ADD_FAILURE() << "missing method called: " << call;
        calls.push_back(call);
        return true;
    }
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.settings() = eng::Settings();  // in memory, empty
        tidy::standin::recorder().reset();
        eng::Director::Services services;
        services.host = &host;
        services.plugins = tidy::standin::recorder().modules();
        director.setServices(services);
        isMusicOn = true;
        Reward_Success = false;
        director.audio().setBackgroundMusicVolume(BG_Music_Vol);
        director.audio().setEffectsVolume(1.f);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::Director::instance().setServices({});
    }

    static eng::AudioEngine& audio() { return eng::Director::instance().audio(); }
    static eng::Settings& settings() { return eng::Director::instance().settings(); }
    static const std::vector<std::string>& ads() { return tidy::standin::recorder().ads(); }

    FakeHost host;
};

}  // namespace adtest
