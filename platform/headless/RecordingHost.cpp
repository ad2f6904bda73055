// RecordingHost: the contract's methods and the recording of calls.
#include "platform/headless/RecordingHost.h"

#include "engine/Log.h"
#include "game/HostActivity.h"

namespace tidy::headless {

namespace {

using HostCalls::kMethods;

// Name and signature must both match the same table entry, so a known name with another signature
// is refused.
bool inContract(const std::string& name, const std::string& signature) {
    for (const HostCalls::Method& m : kMethods)
        if (name == m.name && signature == m.signature) return true;
    return false;
}

}  // namespace

bool RecordingHost::isContractMethod(const std::string& name) {
    for (const HostCalls::Method& m : kMethods)
        if (name == m.name) return true;
    return false;
}

std::string RecordingHost::contractMethods() {
    std::string out;
    for (const HostCalls::Method& m : kMethods) out += std::string(out.empty() ? "" : ", ") + m.name;
    return out;
}

// Applies the same two tests as reaches(), but neither logs nor records, so asking about a method
// leaves no trace in calls_.
bool RecordingHost::hasMethod(const std::string& name, const std::string& signature) {
    return !missing_.count(name) && inContract(name, signature);
}

// Gate for the three call methods: true means the call was recorded. A removed method returns
// before the contract check, so it is skipped without a log line.
bool RecordingHost::reaches(const std::string& name, const char* signature) {
    if (missing_.count(name)) return false;
    if (!inContract(name, signature)) {
        // The key joins name and signature, so repeating a bad call logs once, while the same name
        // with another bad signature gets its own line.
        if (warned_.insert(name + signature).second)
            eng::logTagged(eng::LogLevel::Warning, "host", "the host activity has no static method %s %s",
                           name.c_str(), signature);
        return false;
    }
    calls_.push_back(name);
    return true;
}

void RecordingHost::callVoid(const std::string& name) { reaches(name, "()V"); }

bool RecordingHost::callBool(const std::string& name) {
    // A method that is missing or outside the contract answers false, even while online_ is true.
    if (!reaches(name, "()Z")) return false;
    // No interstitial is ready on a desktop; the game ignores that answer anyway.
    return name == "NetworkisConnected" && online_;
}

void RecordingHost::callVoidInt(const std::string& name, int) { reaches(name, "(I)V"); }

}  // namespace tidy::headless
