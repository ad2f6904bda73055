// The window's size, kept in the data folder for the next start (the file
// `window`, one line "WIDTHxHEIGHT"). A missing file is no size; a broken one
// is logged and ignored.
#pragma once

#include <string>

namespace eng {
class FileSystem;
}

namespace tidy::desktop {

// The size last kept in `dataFolder`; false (w, h untouched) when there is none.
bool rememberedWindowSize(eng::FileSystem& files, const std::string& dataFolder, int& w, int& h);
// A window size made to fit a screen (or its usable part) of screenW x
// screenH: scaled down, its shape kept, where a side is larger; a size that
// fits, or an unknown screen (a side 0 or less), is left as it is.
void fitToScreen(int& w, int& h, int screenW, int screenH);
// Keeps w x h for the next start; a failure is logged.
void rememberWindowSize(eng::FileSystem& files, const std::string& dataFolder, int w, int h);

}  // namespace tidy::desktop
