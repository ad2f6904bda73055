/*
 * Answers the game's host calls by name and signature. Each call is first checked against
 * HostCalls::kMethods; an unlisted one is dropped or answered false, a listed one is added to
 * calls_ and then acted on if it has an effect here. The effects run within the call itself, so
 * the exit dialog holds up the caller until it is closed.
 */
#include "platform/desktop/DesktopHost.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <cstring>

#include "engine/Log.h"
#include "game/HostActivity.h"

namespace tidy::desktop {
namespace {

// Name and signature must match in the same entry; a known name with another signature is refused.
bool known(const std::string& name, const char* signature) {
    for (const HostCalls::Method& m : HostCalls::kMethods)
        if (name == m.name && std::strcmp(signature, m.signature) == 0) return true;
    return false;
}

}  // namespace

DesktopHost::DesktopHost(bool demoAds, std::string storeUrl)
    : demoAds_(demoAds), shareText_("Let's tidy up the home together! Play Tidy Home: " + std::move(storeUrl)) {}

bool DesktopHost::hasMethod(const std::string& name, const std::string& signature) {
    return known(name, signature.c_str());
}

void DesktopHost::callVoid(const std::string& name) {
    if (!known(name, "()V")) return;
    calls_.push_back(name);
    if (name == "callShare") share();
    // "allLoadAd" and "displayAppLovinBennerAd": there are no AppLovin ads here.
}

bool DesktopHost::callBool(const std::string& name) {
    if (!known(name, "()Z")) return false;
    calls_.push_back(name);
    // fixedOnline_ has three states: negative asks the system each time, 0 and 1 are fixed
    // answers.
    if (name == "NetworkisConnected") return fixedOnline_ >= 0 ? fixedOnline_ == 1 : networkUp();
    if (name == "displayAppLovinFullAd") {
        // The call is already recorded here, so a refused ad still appears in calls_.
        if (!demoAds_ || !showFullAd) return false;
        showFullAd();
        return true;
    }
    return false;
}

void DesktopHost::callVoidInt(const std::string& name, int /*value*/) {
    if (!known(name, "(I)V")) return;
    calls_.push_back(name);
    if (name == "AlertDialougeBox") exitDialog();
}

bool DesktopHost::networkUp() {
    ifaddrs* list = nullptr;
    // A failed query counts as offline, and there is no list to free.
    if (::getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        // One interface that is up, running and not loopback is enough; no remote host is
        // contacted.
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return up;
}

void DesktopHost::share() {
    if (SDL_SetClipboardText(shareText_.c_str()) != 0)
        eng::logTagged(eng::LogLevel::Warning, "desktop", "cannot use the clipboard: %s", SDL_GetError());
    // Logged even when the clipboard failed, so the text can still be read there.
    eng::logTagged(eng::LogLevel::Info, "desktop", "share: %s", shareText_.c_str());
}

void DesktopHost::exitDialog() {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = "Tidy Home";
    box.message = "Do you want to exit the game?";
    box.numbuttons = 2;
    box.buttons = buttons;
    // Receives the id of the chosen button. SDL gives -1 when the box is closed without a choice,
    // so only Yes, id 1, quits.
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        eng::logTagged(eng::LogLevel::Warning, "desktop", "cannot show the exit dialog: %s", SDL_GetError());
        return;
    }
    if (pressed == 1) {
        // Quitting goes through the event queue, so this call returns to the game before the
        // program shuts down.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

}  // namespace tidy::desktop
