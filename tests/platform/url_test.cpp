// XdgUrlOpener: only web addresses reach the browser (the check alone; no
// browser is started here).
#include <gtest/gtest.h>

#include "platform/desktop/XdgUrlOpener.h"

using tidy::desktop::XdgUrlOpener;

TEST(DesktopUrls, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The httpsx case shows that the scheme must match as a whole, not just by its first letters.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=org.tidyhome.game", true},
        {"http://tidyhome.example.org/privacy.html", true},
        {"HTTPS://Example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"ftp://example.org", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"", false},
        {" https://example.org", false},
        {"httpsx://example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(XdgUrlOpener::isOpenable(c.url), c.openable) << c.url;

    XdgUrlOpener opener;
    EXPECT_FALSE(opener.open("file:///etc/passwd"));  // refused before anything starts
}
