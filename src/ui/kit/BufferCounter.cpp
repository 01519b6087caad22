#include "BufferCounter.h"

#include "Icons.h"
#include "QuestionDialog.h"
#include "Theme.h"
#include "ui/state/ExchangeBuffer.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

BufferCounter::BufferCounter(ExchangeBuffer& buffer, bool closeFirst, QWidget* parent)
    : QWidget(parent), m_buffer(buffer), m_closeFirst(closeFirst) {
    setObjectName(QStringLiteral("bufferCounter"));
    setFixedSize(34, 34);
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

int BufferCounter::countPixelSize() const {
    return count() >= 100 ? 10 : 12;
}

void BufferCounter::longPress() {
    if (m_buffer.isEmpty())
        return;
    QWidget* context = window();
    if (m_closeFirst) {
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* menu = qobject_cast<QMenu*>(w)) {
                context = menu->parentWidget() ? menu->parentWidget()->window() : context;
                menu->close();
            }
        }
    }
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
    const QRect disc((width() - 30) / 2, (height() - 30) / 2, 30, 30);
    painter.drawPixmap(disc.topLeft(), Icons::pixmap(Icons::Circle, Theme::amber, 30, devicePixelRatioF()));
    painter.setFont(Theme::font(countPixelSize(), QFont::Bold));
    painter.setPen(Qt::black);
    painter.drawText(disc, Qt::AlignCenter, QString::number(count()));
}

void BufferCounter::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_pressTimer.start();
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
    QWidget::keyPressEvent(event);
}
