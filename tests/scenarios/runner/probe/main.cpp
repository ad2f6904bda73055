// tidyprobe: the headless runner with the probe application instead of the game.
#include "platform/headless/HeadlessMain.h"

int main(int argc, char** argv) { return tidy::headless::runMain(argc, argv); }
