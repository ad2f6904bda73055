// The host activity on a desktop. It answers the static methods of the host
// contract (by name and JNI signature):
//   "NetworkisConnected" ()Z  whether a non-loopback network interface is up
//   "callShare"          ()V  puts the share text with the store page on the clipboard
//   "AlertDialougeBox"   (I)V the exit dialog (Yes quits)
//   "allLoadAd", "displayAppLovinBennerAd" ()V   nothing
//   "displayAppLovinFullAd" ()Z   with demo ads: shows the stand-in interstitial
//                                 card (showFullAd) and answers true; else false
// Any other name or signature is not there. Every call that reaches it is
// kept by name, in order (the state dump's `host`); a recorded session
// fixes the network answer for the whole run (setOnline).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Platform.h"

namespace tidy::desktop {

class DesktopHost final : public eng::HostActivity {
public:
    DesktopHost(bool demoAds, std::string storeUrl);

    // Shows the stand-in interstitial (set by the backend, which owns the card).
    std::function<void()> showFullAd;

    bool hasMethod(const std::string& name, const std::string& signature) override;
    void callVoid(const std::string& name) override;
    bool callBool(const std::string& name) override;
    void callVoidInt(const std::string& name, int value) override;

    const std::string& shareText() const { return shareText_; }
    const std::vector<std::string>& calls() const { return calls_; }
    // From now on "NetworkisConnected" answers `on` instead of asking the system.
    void setOnline(bool on) { fixedOnline_ = on ? 1 : 0; }

    static bool networkUp();

private:
    void share();
    void exitDialog();

    bool demoAds_;
    std::string shareText_;
    std::vector<std::string> calls_;
    int fixedOnline_ = -1;  // -1: ask the system
};

}  // namespace tidy::desktop
