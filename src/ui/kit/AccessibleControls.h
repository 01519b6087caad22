#pragma once

// Tells screen readers what the program's own controls are: the tappable areas of the lists and
// the Buffer counter are buttons (the side menu's addresses links) with a press action; a menu
// button, or a page that opens menus from drawn rows, holds its open menu; the window leaves out
// what a full-window page covers; message bars are notifications; a dialog drawn inside the window
// is a dialog with its title.
namespace AccessibleControls {

// Once, as the application starts.
void install();

} // namespace AccessibleControls
