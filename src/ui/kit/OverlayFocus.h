#pragma once

class QWidget;

// The keyboard of a window belongs to its topmost overlay (dialog, full-window page, side menu):
// while one is held, nothing behind it takes the focus or a key, and Tab walks only through it.
// When it is let go, the focus returns to the overlay below it or to what had the focus before.
namespace OverlayFocus {

// Called as the overlay opens: remembers what has the focus now.
void hold(QWidget* overlay);
// As hold(), but under the held overlay `above` (none: on top), for an overlay that comes back
// over the window beneath others opened after it.
void holdUnder(QWidget* overlay, QWidget* above);
// Called as the overlay closes, before it hides: gives the focus back.
void release(QWidget* overlay);
// The overlay no longer holds the window, and the focus stays where it is: it became one part of
// the window among others.
void forget(QWidget* overlay);
// The topmost held overlay of a window, or null.
QWidget* topmost(QWidget* window);
// Tab and Shift+Tab inside `overlay`, round from its last control to its first.
bool moveWithin(QWidget* overlay, bool next);

} // namespace OverlayFocus
