// The ease curves at sample points against their closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Action.h"

namespace {
// Checks the engine's ease curves against references worked out here in double precision. A table
// pairs each curve's float callable with a double one under a label, and both tests walk that
// table. The first compares the pair at nine sample points, the second looks only at the two ends
// with a tighter tolerance. A new row is therefore covered by both tests at once, and must run
// from 0 to 1.
constexpr double kPi = 3.14159265358979323846;
// Shared by the three back references. It pulls the curve outside 0..1: backIn at 0.5 is 0.25 *
// (1.35079 - 1.70158), about -0.088.
constexpr double kS = 1.70158;

// The ends are returned as they are because the formula misses 1: with p = 0.3 and t = 1 it gives
// 1 + 0.5 / 1024, about 1.00049, which is outside the 1e-4 tolerance.
double elasticOutRef(double t, double p) {
    if (t == 0 || t == 1) return t;
    return std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
}
// Equals 1 - elasticOutRef(1 - t, p). Here it is t = 0 that needs the early return, since the
// formula gives about -0.00049 there for p = 0.3.
double elasticInRef(double t, double p) {
    if (t == 0 || t == 1) return t;
    const double u = t - 1;
    return -std::pow(2, 10 * u) * std::sin((u - p / 4) * 2 * kPi / p);
}
// u runs from -1 to 1, and the halves meet at u = 0, where the sine is -1 and both formulas give
// 0.5.
double elasticInOutRef(double t, double p) {
    if (t == 0 || t == 1) return t;
    const double u = t * 2 - 1;
    if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - p / 4) * 2 * kPi / p);
    return 0.5 * std::pow(2, -10 * u) * std::sin((u - p / 4) * 2 * kPi / p) + 1;
}
// Four parabolas joined end to end. At t = 0.5 the second applies: 7.5625 * (0.5 - 0.54545)^2 +
// 0.75 = 0.765625.
double bounceOutRef(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

struct Curve {
    const char* name;
    std::function<float(float)> engine;
    std::function<double(double)> reference;
};

// Note that "out 2" is t to the power 1/2, so 0.25 gives 0.5; it is not the mirror image of "in
// 2".
const Curve kCurves[] = {
    {"in 2", [](float t) { return eng::ease::in(t, 2); }, [](double t) { return t * t; }},
    {"in 3", [](float t) { return eng::ease::in(t, 3); }, [](double t) { return t * t * t; }},
    {"out 2", [](float t) { return eng::ease::out(t, 2); }, [](double t) { return std::sqrt(t); }},
    {"inOut 2", [](float t) { return eng::ease::inOut(t, 2); },
     [](double t) { return t < 0.5 ? 0.5 * std::pow(2 * t, 2) : 1 - 0.5 * std::pow(2 - 2 * t, 2); }},
    {"inOut 3", [](float t) { return eng::ease::inOut(t, 3); },
     [](double t) { return t < 0.5 ? 0.5 * std::pow(2 * t, 3) : 1 - 0.5 * std::pow(2 - 2 * t, 3); }},
    {"sineIn", eng::ease::sineIn, [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {"sineOut", eng::ease::sineOut, [](double t) { return std::sin(t * kPi / 2); }},
    {"sineInOut", eng::ease::sineInOut, [](double t) { return 0.5 * (1 - std::cos(kPi * t)); }},
    {"backIn", eng::ease::backIn, [](double t) { return t * t * ((kS + 1) * t - kS); }},
    {"backOut", eng::ease::backOut, [](double t) { const double u = t - 1; return u * u * ((kS + 1) * u + kS) + 1; }},
    {"backInOut", eng::ease::backInOut,
     [](double t) {
         const double s = kS * 1.525;
         if (t < 0.5) { const double u = 2 * t; return u * u * ((s + 1) * u - s) / 2; }
         const double u = 2 * t - 2;
         return u * u * ((s + 1) * u + s) / 2 + 1;
     }},
    {"elasticIn .3", [](float t) { return eng::ease::elasticIn(t, 0.3f); }, [](double t) { return elasticInRef(t, 0.3); }},
    {"elasticOut .3", [](float t) { return eng::ease::elasticOut(t, 0.3f); }, [](double t) { return elasticOutRef(t, 0.3); }},
    {"elasticOut .45", [](float t) { return eng::ease::elasticOut(t, 0.45f); }, [](double t) { return elasticOutRef(t, 0.45); }},
    {"elasticInOut .3", [](float t) { return eng::ease::elasticInOut(t, 0.3f); },
     [](double t) { return elasticInOutRef(t, 0.3); }},
    {"bounceOut", eng::ease::bounceOut, bounceOutRef},
};
}  // namespace

TEST(Ease, CurvesMatchTheirClosedForms) {
    // The bounce pieces change at about 0.364, 0.727 and 0.909, so these points reach all four of
    // them; 0.36 lies just before the first joint.
    constexpr float kSamples[] = {0.f, 0.1f, 0.25f, 0.36f, 0.5f, 0.64f, 0.75f, 0.9f, 1.f};
    for (const Curve& c : kCurves)
        for (float t : kSamples) EXPECT_NEAR(c.engine(t), c.reference(t), 1e-4) << c.name << " at " << t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const Curve& c : kCurves) {
        // An error of 1e-5 at an end would pass the test above but fails here.
        EXPECT_NEAR(c.engine(0.f), 0.f, 1e-6) << c.name;
        EXPECT_NEAR(c.engine(1.f), 1.f, 1e-6) << c.name;
    }
}
