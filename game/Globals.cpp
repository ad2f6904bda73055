// The game's globals with their load-time values, and their registration for
// the state dump and the `set NAME VALUE` fixture command.
#include "game/Globals.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <type_traits>
#include <vector>

#include "game/AppLovinKey.h"
#include "engine/Inspector.h"
#include "engine/Registry.h"

#ifndef TIDY_HOST_ACTIVITY_CLASS_PATH
// The build may define this and the three macros below; the guards let a build without them
// compile.
#define TIDY_HOST_ACTIVITY_CLASS_PATH ""
#endif
#ifndef TIDY_STORE_URL
#define TIDY_STORE_URL ""
#endif
#ifndef TIDY_DEVELOPER_URL
#define TIDY_DEVELOPER_URL ""
#endif
#ifndef TIDY_PRIVACY_URL
#define TIDY_PRIVACY_URL ""
#endif

// Has to stay above the globals that copy it, because variables in one file are initialised from
// top to bottom.
static const eng::Size designFrameSize(1136, 640);

// Zero means not fitted yet: the design functions test for it and then return their input
// unscaled, or a scale of 1.
eng::Size screenSize(0, 0);
eng::Size CurscreenSize(0, 0);
eng::Size deviceResolutionSize = designFrameSize;
float designResolutionScale = 0;
float deviceResolutionScale = 0;
eng::Size ViewResolutionSize = designFrameSize;
float GameLayerPositionX = 0;
float GameLayerPositionY = 0;
float LongdeviceScaleXDiff = 0;
float LongdeviceScaleYDiff = 0;

bool isMusicOn = true;
bool isSoundOn = true;
// A const at namespace scope is private to its file by default; the extern declaration in
// Globals.h is what lets other files link to it.
const float BG_Music_Vol = 0.04f;
int SECOND_AFTER_AD = 0;
const std::string HostActivityClassPath = TIDY_HOST_ACTIVITY_CLASS_PATH;

int countViewDone = 0;
float GetLevelPos = 0;
bool isComeFromLevel = false;
bool isToyViewComplete = false;
bool isKitchenViewComplet = false;
bool isFirstTime = false;
bool Reward_Success = false;
bool AdSequence[10] = {};
int WhichInnerLevel = 1;
int WhichCottonCandy = 3;
int WhichCottonCandyFlavour = 6;
int CandyItemMaintain[10] = {};

namespace build {
// Built on the first call, so it is ready even if another file's static initialiser asks for it,
// and the returned reference stays good until exit.
const std::string& storeUrl() { static const std::string s = TIDY_STORE_URL; return s; }
const std::string& developerUrl() { static const std::string s = TIDY_DEVELOPER_URL; return s; }
const std::string& privacyUrl() { static const std::string s = TIDY_PRIVACY_URL; return s; }
// This macro has no fallback here, unlike the three above, so it must be defined before this line
// or the file does not compile.
const std::string& appLovinSdkKey() { static const std::string s = TIDY_APPLOVIN_SDK_KEY; return s; }
}  // namespace build

// --- registration -------------------------------------------------------------
namespace {

// Only these four exact spellings count; "True" or "yes" is refused and out keeps its value.
bool parseBool(const std::string& v, bool& out) {
    if (v == "true" || v == "1") { out = true; return true; }
    if (v == "false" || v == "0") { out = false; return true; }
    return false;
}

// The whole text must be a number: "5x" and an empty string are refused. out is overwritten even
// on failure, so callers pass a local and copy it to the global only after success.
bool parseNumber(const std::string& v, double& out) {
    char* end = nullptr;
    out = std::strtod(v.c_str(), &end);
    return end && end != v.c_str() && *end == '\0';
}

// A number the variable can hold: converting NaN, infinity or a value out of
// the type's range would be undefined, so those are refused.
template <class T>
bool toValue(double d, T& out) {
    // The range test alone would let NaN through, since every comparison with it is false. For an
    // int, 3000000000 is refused here.
    if (!std::isfinite(d) || d < double(std::numeric_limits<T>::lowest()) || d > double(std::numeric_limits<T>::max()))
        return false;
    // A fraction is cut off for an int target, so 2.9 is stored as 2.
    out = T(d);
    return true;
}

// "[a, b]" or "a,b" or "a b" -> two numbers
bool parsePair(const std::string& v, double& a, double& b) {
    std::string s;
    // Brackets and commas become spaces, which strtod skips: "[1136, 640]" is read as 1136 and
    // then 640.
    for (char c : v) s += (c == '[' || c == ']' || c == ',') ? ' ' : c;
    char* end = nullptr;
    a = std::strtod(s.c_str(), &end);
    if (end == s.c_str()) return false;
    char* end2 = nullptr;
    // Reading goes on where the first number stopped. When no second number follows, strtod leaves
    // end2 equal to end and the pair is refused.
    b = std::strtod(end, &end2);
    return end2 != end;
}

// Ties a name in the table to one global. The helpers below capture the variable by reference, so
// a dump shows the value at that moment and a set writes the global itself; the variable must
// therefore outlive the entry.
struct Entry {
    std::function<void(eng::Inspector&, const char*)> dump;
    std::function<bool(const std::string&)> set;  // null: read-only
};

template <class T>
Entry number(T& var) {
    return {[&var](eng::Inspector& o, const char* n) { o.number(n, double(var)); },
            [&var](const std::string& v) { double d; return parseNumber(v, d) && toValue(d, var); }};
}
Entry boolean(bool& var) {
    return {[&var](eng::Inspector& o, const char* n) { o.boolean(n, var); },
            [&var](const std::string& v) { return parseBool(v, var); }};
}
Entry size(eng::Size& var) {
    return {[&var](eng::Inspector& o, const char* n) { o.size(n, var); },
            [&var](const std::string& v) {
                double a, b;
                // Both sides are converted into this local first, so a bad height cannot leave the
                // global with a new width and its old height.
                eng::Size s;
                if (!parsePair(v, a, b) || !toValue(a, s.width) || !toValue(b, s.height)) return false;
                var = s;
                return true;
            }};
}
// NAME[k]=VALUE sets one entry; the dump shows the whole array.
template <class T, std::size_t N>
Entry array(T (&arr)[N]) {
    // The array is taken by reference to keep its length N, which a pointer would lose. The setter
    // is null because single elements are written through setIndexed.
    return {[&arr](eng::Inspector& o, const char* n) {
                if constexpr (std::is_same_v<T, bool>) o.booleans(n, std::vector<bool>(arr, arr + N));
                else o.numbers(n, std::vector<double>(arr, arr + N));
            },
            nullptr};
}

const std::vector<std::pair<const char*, Entry>>& table() {
    // Built once, on first use. The order here is the order of the dump, and the strings are the
    // names a set command must match exactly.
    static const std::vector<std::pair<const char*, Entry>> t = {
        {"screenSize", size(screenSize)},
        {"CurscreenSize", size(CurscreenSize)},
        {"deviceResolutionSize", size(deviceResolutionSize)},
        {"designResolutionScale", number(designResolutionScale)},
        {"deviceResolutionScale", number(deviceResolutionScale)},
        {"ViewResolutionSize", size(ViewResolutionSize)},
        {"GameLayerPositionX", number(GameLayerPositionX)},
        {"GameLayerPositionY", number(GameLayerPositionY)},
        {"LongdeviceScaleXDiff", number(LongdeviceScaleXDiff)},
        {"LongdeviceScaleYDiff", number(LongdeviceScaleYDiff)},
        {"isMusicOn", boolean(isMusicOn)},
        {"isSoundOn", boolean(isSoundOn)},
        {"BG_Music_Vol", {[](eng::Inspector& o, const char* n) { o.number(n, BG_Music_Vol); }, nullptr}},
        {"SECOND_AFTER_AD", number(SECOND_AFTER_AD)},
        {"HostActivityClassPath", {[](eng::Inspector& o, const char* n) { o.text(n, HostActivityClassPath); }, nullptr}},
        {"countViewDone", number(countViewDone)},
        {"GetLevelPos", number(GetLevelPos)},
        {"isComeFromLevel", boolean(isComeFromLevel)},
        {"isToyViewComplete", boolean(isToyViewComplete)},
        {"isKitchenViewComplet", boolean(isKitchenViewComplet)},
        {"isFirstTime", boolean(isFirstTime)},
        {"Reward_Success", boolean(Reward_Success)},
        {"AdSequence", array(AdSequence)},
        {"WhichInnerLevel", number(WhichInnerLevel)},
        {"WhichCottonCandy", number(WhichCottonCandy)},
        {"WhichCottonCandyFlavour", number(WhichCottonCandyFlavour)},
        {"CandyItemMaintain", array(CandyItemMaintain)},
    };
    return t;
}

// Handles names with an index, which match no table entry, by splitting off the part before the
// bracket and writing one element of the matching array.
bool setIndexed(const std::string& name, const std::string& value) {
    // AdSequence[1] / CandyItemMaintain[2]
    auto open = name.find('[');
    // The npos test must come first: it also catches an empty name, on which back() would be
    // undefined.
    if (open == std::string::npos || name.back() != ']') return false;
    std::string base = name.substr(0, open);
    // The range between the brackets: in "AdSequence[1]" the bracket is at 10, so first points at
    // 11 and last at 12, the closing bracket.
    const char* first = name.data() + open + 1;
    const char* last = name.data() + name.size() - 1;
    int k = -1;
    const auto [end, ec] = std::from_chars(first, last, k);
    // An empty index fails in from_chars, "1x" stops short of last, and -1 parses but is below 0.
    // The limit 10 is the length of both arrays and has to change with them.
    if (ec != std::errc() || end != last || k < 0 || k >= 10) return false;
    if (base == "AdSequence") return parseBool(value, AdSequence[k]);
    if (base == "CandyItemMaintain") {
        double d;
        return parseNumber(value, d) && toValue(d, CandyItemMaintain[k]);
    }
    return false;
}

}  // namespace

void registerGlobals() {
    // Hands the registry two callbacks, one that dumps every entry and one that sets a global by
    // name and reports whether the value was taken.
    eng::GlobalRegistry::install(
        [](eng::Inspector& out) {
            for (const auto& [name, entry] : table()) entry.dump(out, name);
        },
        [](const std::string& name, const std::string& value) {
            for (const auto& [n, entry] : table()) {
                // A name found in the table is settled here, so a bare "AdSequence" is refused and
                // never reaches setIndexed. The null check matters because calling an empty
                // std::function throws.
                if (name == n) return entry.set ? entry.set(value) : false;
            }
            return setIndexed(name, value);
        });
}
