#pragma once

// Tells screen readers what the program's own controls are: the tappable areas of the lists and
// the Buffer counter are buttons (the side menu's addresses links) with a press action; a menu
// button holds its open menu; a dialog drawn inside the window is a dialog with its title.
namespace AccessibleControls {

// Once, as the application starts.
void install();

} // namespace AccessibleControls
