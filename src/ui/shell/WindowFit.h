#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

// Where the window goes on the screens present. Rectangles are logical pixels; `available` is a
// screen's free space (without panels and docks), `frame` what the window manager draws around
// the window (its title bar above all).
namespace WindowFit {

// The smallest the window may be made on a screen: `designed`, or less where the screen's free
// space cannot take it with its frame. The content then scrolls instead of leaving the screen.
QSize minimumOn(const QRect& available, const QSize& designed, const QMargins& frame);

// The window of a first start: `preferred` as far as it fits the screen's free space with its
// frame, centred in it. Returns the window's own geometry, frame not included.
QRect first(const QRect& available, const QSize& preferred, const QMargins& frame);

// A window's frame geometry brought onto the screens: as it is when it lies within one screen's
// free space; otherwise shrunk to fit and moved into the screen it overlaps most, or into the
// first screen when it overlaps none (a screen kept from an earlier run is gone).
QRect ontoScreens(const QRect& frameGeometry, const QList<QRect>& available);

} // namespace WindowFit
