// The game binary. With --headless it runs on a virtual clock (scenarios, the
// monkey); otherwise it opens the desktop window.
#include <cstring>

#include "platform/desktop/DesktopMain.h"
#include "platform/headless/HeadlessMain.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) return tidy::headless::runMain(argc, argv);
    }
    return tidy::desktop::runMain(argc, argv);
}
