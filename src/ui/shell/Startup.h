#pragma once

// The program's start: the application object, Qt's Russian texts and the theme, today as the
// shown day, and the window, whose first frame shows the day with its entries.
int runApplication(int argc, char** argv);
