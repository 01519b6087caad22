/*
 * Works out window sizes and positions from plain rectangles, without touching a window or screen.
 * minimumOn() and first() take the window's own size and allow for the frame, while ontoScreens()
 * takes and returns geometry with the frame included.
 */
#include "WindowFit.h"

#include <algorithm>

namespace WindowFit {

namespace {

QSize room(const QRect& available, const QMargins& frame) {
    // A frame larger than the space would give a negative size; it becomes zero.
    return available.marginsRemoved(frame).size().expandedTo(QSize(0, 0));
}

qint64 overlap(const QRect& a, const QRect& b) {
    // The area is computed in 64 bits, so that the product cannot overflow an int.
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

} // namespace

QSize minimumOn(const QRect& available, const QSize& designed, const QMargins& frame) {
    return designed.boundedTo(room(available, frame));
}

QRect first(const QRect& available, const QSize& preferred, const QMargins& frame) {
    const QSize size = preferred.boundedTo(room(available, frame));
    const QSize outer = size.grownBy(frame);
    // The frame is centred, not the content: 600x500 with a 30 pixel title bar in 1000x800 puts
    // the frame at (200, 135) and the window at (200, 165).
    const QPoint frameTopLeft(available.x() + (available.width() - outer.width()) / 2,
                              available.y() + (available.height() - outer.height()) / 2);
    return QRect(frameTopLeft + QPoint(frame.left(), frame.top()), size);
}

QRect ontoScreens(const QRect& frameGeometry, const QList<QRect>& available) {
    if (available.isEmpty())
        return frameGeometry;
    for (const QRect& screen : available) {
        if (screen.contains(frameGeometry))
            return frameGeometry;
    }
    const auto most =
        std::max_element(available.cbegin(), available.cend(), [&](const QRect& a, const QRect& b) {
            return overlap(a, frameGeometry) < overlap(b, frameGeometry);
        });
    const QRect screen = overlap(*most, frameGeometry) > 0 ? *most : available.first();
    // Shrinking comes before moving, since std::clamp needs its lower bound not above the upper
    // one.
    QRect fitted(frameGeometry.topLeft(), frameGeometry.size().boundedTo(screen.size()));
    // QRect::right() is left + width - 1, hence the + 1: on a screen from 0 to 1919 a frame 800
    // wide can start at 1120 at most.
    fitted.moveLeft(std::clamp(fitted.left(), screen.left(), screen.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), screen.top(), screen.bottom() - fitted.height() + 1));
    return fitted;
}

} // namespace WindowFit
