// The static methods of the host activity that the game calls, each by its
// name and JNI signature. They go through the platform's eng::HostActivity
// (JNI on Android, a recording host in headless runs); when there is no host,
// or the host lacks the method, the call is skipped silently and a method
// returning a bool answers false.
#pragma once

namespace HostCalls {

// The contract's static methods by name and JNI signature: what a host
// stand-in (the desktop's, the headless run's) answers to.
struct Method {
    const char* name;
    const char* signature;
};
inline constexpr Method kMethods[] = {
    {"allLoadAd", "()V"},          {"displayAppLovinBennerAd", "()V"}, {"displayAppLovinFullAd", "()Z"},
    {"NetworkisConnected", "()Z"}, {"callShare", "()V"},               {"AlertDialougeBox", "(I)V"},
};

void allLoadAd();                  // "allLoadAd" "()V": the activity loads its ads
void displayAppLovinBennerAd();    // "displayAppLovinBennerAd" "()V"
bool displayAppLovinFullAd();      // "displayAppLovinFullAd" "()Z": shown if ready
bool NetworkisConnected();         // "NetworkisConnected" "()Z"
void callShare();                  // "callShare" "()V"
void AlertDialougeBox(int value);  // "AlertDialougeBox" "(I)V": the exit dialog

}  // namespace HostCalls
