#pragma once

#include <functional>

class MainWindow;

// The program's start: the application object, Qt's Russian texts and the theme, today as the
// shown day, the window, and the profile loaded after the first frame. `shown` runs right after
// the window is shown (the start-up benchmark watches the first frame through it).
int runApplication(int argc, char** argv, const std::function<void(MainWindow&)>& shown = {});
