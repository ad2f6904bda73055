// The game binary. With --headless it runs on a virtual clock (scenarios, the
// monkey); otherwise it opens the desktop window. --help and --version answer
// before either starts: no window, no data folder.
#include <cstdio>
#include <cstring>

#include "platform/desktop/DesktopMain.h"
#include "platform/desktop/Options.h"
#include "platform/headless/HeadlessMain.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(tidy::desktop::usageText(), stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Tidy Home %s\n", TIDY_VERSION);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) return tidy::headless::runMain(argc, argv);
    }
    return tidy::desktop::runMain(argc, argv);
}
