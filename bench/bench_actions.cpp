// Frame update cost of the action system: 10,000 nodes, each running an
// endless sequence of eased moves, scales and fades with a callback, stepped
// by the director with no renderer. The baseline does the same arithmetic on
// the same nodes in a plain loop; the run ends with the ratio of the two.
//
//   bench_actions [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {
constexpr int kNodes = 10000;
constexpr float kFrame = 1.f / 60.f;
uint64_t gCallbacks = 0;

eng::Scene* freshScene() {
    eng::Director& d = eng::Director::instance();
    d.reset();
    eng::Scene* scene = eng::Scene::create();
    d.runWithScene(scene);
    return scene;
}

void BM_ActionsUpdate(benchmark::State& state) {
    eng::Scene* scene = freshScene();
    for (int i = 0; i < kNodes; ++i) {
        eng::Node* n = eng::Node::create();
        n->setPosition(static_cast<float>(i % 1136), static_cast<float>(i % 640));
        scene->addChild(n);
        // Different lengths, so nodes end their steps in different frames.
        const float d = 0.3f + 0.01f * static_cast<float>(i % 17);
        n->runAction(eng::repeatForever(eng::sequence(
            eng::easeInOut(eng::moveBy(d, {40, 0}), 2.f), eng::easeBackOut(eng::scaleTo(d, 1.4f)),
            eng::fadeTo(d, 128), eng::spawn(eng::moveBy(d, {-40, 0}), eng::scaleTo(d, 1.f), eng::fadeTo(d, 255)),
            eng::callFunc([] { ++gCallbacks; }))));
    }
    eng::Director& director = eng::Director::instance();
    for (auto _ : state) director.step(kFrame);
    benchmark::DoNotOptimize(gCallbacks);
    director.reset();
}

// The same motion written out by hand for every node each frame.
void BM_BaselinePlainLoop(benchmark::State& state) {
    eng::Scene* scene = freshScene();
    struct Motion {
        eng::Node* node;
        eng::Vec2 home;
        float d, t;
    };
    std::vector<Motion> motions;
    motions.reserve(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        eng::Node* n = eng::Node::create();
        const eng::Vec2 home(static_cast<float>(i % 1136), static_cast<float>(i % 640));
        n->setPosition(home);
        scene->addChild(n);
        motions.push_back({n, home, 0.3f + 0.01f * static_cast<float>(i % 17), 0.f});
    }
    for (auto _ : state) {
        for (Motion& m : motions) {
            m.t += kFrame;
            const float cycle = 4.f * m.d;
            if (m.t >= cycle) {
                m.t -= cycle;
                ++gCallbacks;
            }
            const int phase = static_cast<int>(m.t / m.d);
            const float u = std::fmod(m.t, m.d) / m.d;
            switch (phase) {
                case 0: m.node->setPosition(m.home + eng::Vec2(40.f * eng::ease::inOut(u, 2.f), 0)); break;
                case 1: m.node->setScale(1.f + 0.4f * eng::ease::backOut(u)); break;
                case 2: m.node->setOpacity(static_cast<uint8_t>(255.f - 127.f * u)); break;
                default:
                    m.node->setPosition(m.home + eng::Vec2(40.f - 40.f * u, 0));
                    m.node->setScale(1.4f - 0.4f * u);
                    m.node->setOpacity(static_cast<uint8_t>(128.f + 127.f * u));
            }
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(gCallbacks);
    eng::Director::instance().reset();
}

BENCHMARK(BM_BaselinePlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActionsUpdate)->Unit(benchmark::kMicrosecond);

// Console output, then per-node and per-frame figures and the ratio to the
// baseline (times are in microseconds per frame, the benchmarks' unit).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                perFrame_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, us] : perFrame_)
            std::printf("%s: %.1f ns per node per frame, %.0f frames per second (update only)\n", name.c_str(),
                        us * 1000.0 / kNodes, us > 0 ? 1e6 / us : 0.0);
        auto base = perFrame_.find("BM_BaselinePlainLoop");
        auto actions = perFrame_.find("BM_ActionsUpdate");
        if (base != perFrame_.end() && actions != perFrame_.end() && base->second > 0)
            std::printf("ratio BM_ActionsUpdate / BM_BaselinePlainLoop: %.2f\n", actions->second / base->second);
    }

private:
    std::map<std::string, double> perFrame_;
};
}  // namespace

int main(int argc, char** argv) {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
