// DesktopHost's contract and the demo interstitial card's close button.
#include <gtest/gtest.h>

#include "platform/desktop/DemoAdCard.h"
#include "platform/desktop/DesktopHost.h"

using tidy::desktop::DemoAdCard;
using tidy::desktop::DesktopHost;
using tidy::desktop::InputEvent;

TEST(DesktopHost, KnowsTheContractByNameAndSignature) {
    DesktopHost host(false, "https://store.example/tidy");
    struct Case {
        const char* name;
        const char* signature;
        bool present;
    };
    // Signatures are JNI descriptors: ()V takes nothing and returns nothing, ()Z returns a
    // boolean, (I)V takes an int. Name and signature must both match, so AlertDialougeBox is
    // present with (I)V and absent with ()V. The names are looked up exactly as spelled here.
    const Case cases[] = {
        {"allLoadAd", "()V", true},          {"displayAppLovinBennerAd", "()V", true},
        {"displayAppLovinFullAd", "()Z", true}, {"NetworkisConnected", "()Z", true},
        {"callShare", "()V", true},          {"AlertDialougeBox", "(I)V", true},
        {"AlertDialougeBox", "()V", false},  {"displayAppLovinFullAd", "()V", false},
        {"applovinIdSet", "()Ljava/lang/String;", false}, {"exit", "()V", false},
    };
    for (const Case& c : cases) EXPECT_EQ(host.hasMethod(c.name, c.signature), c.present) << c.name << c.signature;
    EXPECT_NE(host.shareText().find("https://store.example/tidy"), std::string::npos);
}

TEST(DesktopHost, FullAdShowsTheCardOnlyWithDemoAds) {
    for (bool demo : {false, true}) {
        DesktopHost host(demo, "https://store.example/tidy");
        int shown = 0;
        host.showFullAd = [&] { ++shown; };
        // The returned boolean tells the caller whether an ad was shown, so it has to agree with
        // the callback count: true and 1 with demo ads, false and 0 without.
        EXPECT_EQ(host.callBool("displayAppLovinFullAd"), demo);
        EXPECT_EQ(shown, demo ? 1 : 0);
        // The load and banner calls must not open the card, so the count stays as it was.
        host.callVoid("allLoadAd");
        host.callVoid("displayAppLovinBennerAd");
        EXPECT_EQ(shown, demo ? 1 : 0);
    }
}

TEST(DemoAdCard, ClosesOnlyOnATapOfTheCloseButton) {
    const int w = 1136, h = 640;
    const eng::Rect b = DemoAdCard::closeButton(w, h);
    // The point on the button is taken from the button's own rectangle, so the cases still hold if
    // its size or margin changes.
    const eng::Vec2 on{b.midX(), b.midY()}, off{100, 500};
    using K = InputEvent::Kind;
    struct Case {
        const char* name;
        std::vector<InputEvent> touches;
        bool closes;
    };
    // Closing needs one touch id to begin and end on the button. A slide in either direction, a
    // cancel in between, or the end of another id leaves the card open.
    const Case cases[] = {
        {"tap on the button", {{K::TouchBegan, 0, on}, {K::TouchEnded, 0, on}}, true},
        {"tap elsewhere", {{K::TouchBegan, 0, off}, {K::TouchEnded, 0, off}}, false},
        {"slide onto the button", {{K::TouchBegan, 0, off}, {K::TouchEnded, 0, on}}, false},
        {"slide off the button", {{K::TouchBegan, 0, on}, {K::TouchEnded, 0, off}}, false},
        {"cancelled", {{K::TouchBegan, 0, on}, {K::TouchCancelled, 0, on}, {K::TouchEnded, 0, on}}, false},
        {"another finger lifts", {{K::TouchBegan, 0, on}, {K::TouchEnded, 101, on}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoAdCard card;
        int shown = 0, closed = 0;
        card.onShown = [&] { ++shown; };
        card.onClosed = [&] { ++closed; };
        card.show();
        // A second call while the card is visible must not report it as shown again, or the
        // callback would run twice for one ad.
        card.show();  // already showing
        EXPECT_EQ(shown, 1);
        for (const InputEvent& e : c.touches) card.handleTouch(e, w, h);
        EXPECT_EQ(closed, c.closes ? 1 : 0);
        EXPECT_EQ(card.visible(), !c.closes);
    }
    // The button sits inside the window's top-right corner.
    EXPECT_GT(b.minX(), w / 2);
    EXPECT_LT(b.maxY(), h / 2);
    EXPECT_LE(b.maxX(), w);
}
