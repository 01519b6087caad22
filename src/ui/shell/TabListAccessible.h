#pragma once

// What a screen reader finds of the home screen's tabs: a tab list whose children are page tabs,
// the one whose page is shown selected, each pressed to show its page.
namespace TabListAccessible {

// Lets the accessibility framework ask for the tab list's interfaces; once, as the bar is made.
void install();

} // namespace TabListAccessible
