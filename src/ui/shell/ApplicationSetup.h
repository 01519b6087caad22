#pragma once

class QApplication;

// What every start of the program's interface does before the first window: names, Qt's own
// Russian texts, the theme and the fonts.
namespace ApplicationSetup {

void setIdentity(); // before QApplication exists: the data folder follows from the name
void prepare(QApplication& app);
// The window icon: decoding it is left until the first frame has been painted, which it is not in.
void setWindowIcon();

} // namespace ApplicationSetup
