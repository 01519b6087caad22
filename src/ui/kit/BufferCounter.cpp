/*
 * Draws the Buffer's count on a disc and offers to clear the Buffer. A left press starts a
 * single-shot timer whose timeout runs longPress(); the context menu event and the Delete key call
 * it directly. The Buffer's change signal leads to refresh(), which renews both the spoken text
 * and the picture.
 */
#include "BufferCounter.h"

#include "Icons.h"
#include "QuestionDialog.h"
#include "Theme.h"
#include "ui/state/ExchangeBuffer.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

BufferCounter::BufferCounter(ExchangeBuffer& buffer, bool closeFirst, QWidget* parent)
    : QWidget(parent), m_buffer(buffer), m_closeFirst(closeFirst) {
    setObjectName(QStringLiteral("bufferCounter"));
    setFixedSize(34, 34);
    // Reached with Tab but not by clicking, so a tap does not take the focus from where the user
    // was.
    setFocusPolicy(Qt::TabFocus);
    describe();
    m_pressTimer.setSingleShot(true);
    m_pressTimer.setInterval(longPressMs);
    connect(&m_pressTimer, &QTimer::timeout, this, &BufferCounter::longPress);
    connect(&buffer, &ExchangeBuffer::changed, this, &BufferCounter::refresh);
}

int BufferCounter::count() const {
    return m_buffer.count();
}

namespace {

constexpr int discSize = 30;
constexpr int smallestCount = 6;

// The radius of the amber disc as the icon draws it: the glyph's circle is smaller than its box.
qreal discRadius() {
    // Measured once, from the middle row of the icon drawn at scale 1: pixels at least half opaque
    // are counted and halved, so 26 of them give a radius of 13.
    static const qreal radius = [] {
        const QImage disc = Icons::pixmap(Icons::Circle, Theme::amber, discSize, 1).toImage();
        int opaque = 0;
        for (int x = 0; x < disc.width(); ++x)
            opaque += qAlpha(disc.pixel(x, disc.height() / 2)) >= 128 ? 1 : 0;
        return opaque / 2.0;
    }();
    return radius;
}

} // namespace

int BufferCounter::countPixelSize() const {
    const QString text = QString::number(count());
    // The digits' box must lie inside the disc: its width within the chord at its top and bottom,
    // a pixel clear of the edge.
    const qreal radius = discRadius() - 1;
    int size = count() >= 100 ? 10 : 12;
    // Shrinks until the text's box fits. With a usable radius of 12 and a box 8 high, half is 4
    // and the chord 2·√(144−16) ≈ 22.6, so digits up to 22 wide pass. Testing half first keeps the
    // root from going negative. The smallest size is returned without a check.
    for (; size > smallestCount; --size) {
        const QRect box = QFontMetrics(Theme::font(size, QFont::Bold)).tightBoundingRect(text);
        const qreal half = box.height() / 2.0;
        if (half < radius && box.width() <= 2 * std::sqrt(radius * radius - half * half))
            break;
    }
    return size;
}

void BufferCounter::longPress() {
    if (m_buffer.isEmpty())
        return;
    QWidget* context = window();
    if (m_closeFirst) {
        // Closes each menu the counter sits in. The question needs a window that stays open, so
        // the context becomes that of the menu's parent; with nested menus the outermost one
        // decides, being reached last.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* menu = qobject_cast<QMenu*>(w)) {
                context = menu->parentWidget() ? menu->parentWidget()->window() : context;
                menu->close();
            }
        }
    }
    // The callback captures the Buffer and not the counter, which may be gone with its menu by the
    // time the answer comes. The Buffer must outlive the question.
    ExchangeBuffer& buffer = m_buffer;
    QuestionDialog::ask(context, QStringLiteral("Очистиь буфер обмена!."),
                        QStringLiteral("Вы действительно хотите удалить \nвсе из буфера обмена?"),
                        [&buffer](bool yes) {
                            if (yes)
                                buffer.requestClear();
                        });
}

void BufferCounter::refresh() {
    describe();
    update();
}

void BufferCounter::describe() {
    m_describedCount = count();
    setAccessibleName(QStringLiteral("Буфер обмена: %1").arg(m_describedCount));
    setToolTip(QStringLiteral("Буфер обмена: %1\nУдерживайте, чтобы очистить").arg(m_describedCount));
}

void BufferCounter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect disc((width() - discSize) / 2, (height() - discSize) / 2, discSize, discSize);
    painter.drawPixmap(disc.topLeft(),
                       Icons::pixmap(Icons::Circle, Theme::amber, discSize, devicePixelRatioF()));
    painter.setFont(Theme::font(countPixelSize(), QFont::Bold));
    painter.setPen(Qt::black);
    painter.drawText(disc, Qt::AlignCenter, QString::number(count()));
}

void BufferCounter::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_pressTimer.start();
    // Accepted for every button, so that the press does not travel on to the parent widget.
    event->accept();
}

void BufferCounter::mouseReleaseEvent(QMouseEvent* event) {
    m_pressTimer.stop(); // released early: a plain tap, which does nothing
    event->accept();
}

void BufferCounter::contextMenuEvent(QContextMenuEvent* event) {
    longPress();
    event->accept();
}

void BufferCounter::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        longPress();
        return;
    }
    // Other keys go to the base class, so shortcuts and navigation keep working while the counter
    // has the focus.
    QWidget::keyPressEvent(event);
}
