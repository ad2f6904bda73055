// Shared fixture of the engine tests: a fresh director with a running scene,
// frames of 1/60 s, and a log capture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace enginetest {

constexpr float kFrame = 1.f / 60.f;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::instance().reset();
        eng::setLogSink([this](eng::LogLevel, const std::string&, const std::string& line) { logs.push_back(line); });
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::setLogSink(nullptr);
    }
    // Steps n frames.
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::instance().step(kFrame);
    }
    // A node added to the running scene.
    eng::Node* child(eng::Node* parent = nullptr) {
        eng::Node* n = eng::Node::create();
        (parent ? parent : scene)->addChild(n);
        return n;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    eng::Scene* scene = nullptr;
    std::vector<std::string> logs;
};

}  // namespace enginetest
