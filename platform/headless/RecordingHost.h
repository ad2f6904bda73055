// RecordingHost: the host activity of a headless run. It knows the static
// methods of the host contract by name and JNI signature, records each call
// that reaches it (by name, in order), answers "NetworkisConnected" with the
// run's network switch, and can be told that a method is missing: calls to a
// missing method are skipped and not recorded, as they never reach the host.
// A call by a name or signature the contract does not have is skipped too,
// with a log line, as JNI would fail to find it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/Platform.h"

namespace tidy::headless {

class RecordingHost final : public eng::HostActivity {
public:
    void setOnline(bool on) { online_ = on; }
    bool online() const { return online_; }
    void removeMethod(const std::string& name) { missing_.insert(name); }
    const std::vector<std::string>& calls() const { return calls_; }
    // Whether NAME is a static method of the host contract, and their names.
    static bool isContractMethod(const std::string& name);
    static std::string contractMethods();

    bool hasMethod(const std::string& name, const std::string& signature) override;
    void callVoid(const std::string& name) override;
    bool callBool(const std::string& name) override;
    void callVoidInt(const std::string& name, int value) override;

private:
    bool reaches(const std::string& name, const char* signature);

    bool online_ = true;
    std::set<std::string> missing_;
    std::set<std::string> warned_;
    std::vector<std::string> calls_;
};

}  // namespace tidy::headless
