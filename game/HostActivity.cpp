// The host-activity calls over the platform's eng::HostActivity.
#include "game/HostActivity.h"

#include "engine/Director.h"
#include "engine/Platform.h"

namespace {

// The host, when it has the method with this signature; null otherwise.
eng::HostActivity* hostWith(const char* name, const char* signature) {
    eng::HostActivity* host = eng::Director::instance().services().host;
    if (!host || !host->hasMethod(name, signature)) return nullptr;
    return host;
}

void callVoid(const char* name) {
    if (eng::HostActivity* host = hostWith(name, "()V")) host->callVoid(name);
}

bool callBool(const char* name) {
    eng::HostActivity* host = hostWith(name, "()Z");
    return host && host->callBool(name);
}

}  // namespace

namespace HostCalls {

void allLoadAd() { callVoid("allLoadAd"); }
void displayAppLovinBennerAd() { callVoid("displayAppLovinBennerAd"); }
bool displayAppLovinFullAd() { return callBool("displayAppLovinFullAd"); }
bool NetworkisConnected() { return callBool("NetworkisConnected"); }
void callShare() { callVoid("callShare"); }

void AlertDialougeBox(int value) {
    if (eng::HostActivity* host = hostWith("AlertDialougeBox", "(I)V")) host->callVoidInt("AlertDialougeBox", value);
}

}  // namespace HostCalls
