#include "ModalOverlay.h"

#include "DialogButtons.h"
#include "Divider.h"
#include "Icons.h"
#include "Theme.h"
#include "WrappingLabel.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The pane a dialog opened from `context` stands over: a pane the window marked, or a page
// docked in one.
QWidget* anchorOf(QWidget* context) {
    for (QWidget* widget = context; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        if (widget->property(ModalOverlay::anchorProperty).toBool())
            return widget;
        if (auto* overlay = qobject_cast<WindowOverlay*>(widget); overlay && overlay->isDocked())
            return widget;
    }
    return nullptr;
}

} // namespace

ModalOverlay::ModalOverlay(QWidget* context, int cardWidth)
    : WindowOverlay(context), m_anchor(anchorOf(context)), m_cardWidth(cardWidth) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->addStretch(1);
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("dialogCard"));
    m_card->setStyleSheet(QStringLiteral("QFrame#dialogCard { background: %1; border: 1px solid %2;"
                                         " border-radius: 16px; }")
                              .arg(Theme::card.name(), Theme::cardBorder.name()));
    m_card->setMaximumWidth(cardWidth);
    auto* shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(Theme::shadow);
    m_card->setGraphicsEffect(shadow);
    m_cardLayout = new QVBoxLayout(m_card);
    m_cardLayout->setContentsMargins(0, 0, 0, 16);
    m_cardLayout->setSpacing(0);
    // Centred by stretches, not by an alignment: a column measures the height a wrapped text
    // needs at the width it offers, and only a row offers the card its own width.
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addStretch(1);
    middle->addWidget(m_card);
    middle->addStretch(1);
    outer->addLayout(middle);
    outer->addStretch(1);
}

QToolButton* ModalOverlay::addHeader(const QString& title, int titlePixelSize, int height) {
    auto* header = new QWidget(m_card);
    // A title too long for one line makes the header taller, its lines about equally long.
    header->setMinimumHeight(height);
    auto* titleLabel = new WrappingLabel(title, header);
    titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    titleLabel->setFont(Theme::font(titlePixelSize));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setBalanced(true);
    titleLabel->setContentsMargins(0, 6, 0, 6);
    auto* closeButton = new QToolButton(header);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setAccessibleName(QStringLiteral("Закрыть"));
    closeButton->setToolTip(QStringLiteral("Закрыть"));
    closeButton->setAutoRaise(true);
    closeButton->setCursor(Qt::PointingHandCursor);
    // The cross is text in the icon font, not a picture, so the style sheet can recolour it under
    // the pointer.
    closeButton->setFont(Icons::font(28));
    closeButton->setText(Icons::glyph(Icons::Close));
    closeButton->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; border: none; }"
                       "QToolButton:hover { color: %2; }"
                       "QToolButton:focus { border: 2px solid %3; border-radius: 6px; }")
            .arg(Theme::secondaryText.name(), Theme::white.name(), Theme::focusRing.name()));
    // The title in the middle of the card: as much room at its left as the button takes at its right.
    constexpr int buttonSize = 40;
    constexpr int edge = 4;
    closeButton->setFixedSize(buttonSize, buttonSize);
    auto* layout = new QHBoxLayout(header);
    // The left margin of 40 + 4 = 44 matches the button and its margin at the right. In a header
    // 350 wide the title gets 350 - 44 - 44 = 262 pixels, and its middle falls at 44 + 131 = 175.
    layout->setContentsMargins(buttonSize + edge, 0, edge, 0);
    layout->setSpacing(0);
    layout->addWidget(titleLabel, 1, Qt::AlignVCenter);
    layout->addWidget(closeButton, 0, Qt::AlignTop | Qt::AlignRight);
    m_cardLayout->addWidget(header);
    return closeButton;
}

void ModalOverlay::addDivider() {
    m_cardLayout->addWidget(Divider::make(m_card));
}

void ModalOverlay::addMessage(const QString& text, int pixelSize, const QMargins& margins) {
    auto* label = new WrappingLabel(text, m_card);
    label->setObjectName(QStringLiteral("dialogMessage"));
    label->setFont(Theme::font(pixelSize));
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(margins);
    m_cardLayout->addWidget(label);
}

// Both buttons have the same type, so the compiler does not notice a mix-up: "Нет" comes first in
// the pair, "Да" second.
std::pair<QPushButton*, QPushButton*> ModalOverlay::addNoYesRow(int spacing) {
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    row->addStretch(1);
    QPushButton* no = DialogButtons::textButton(QStringLiteral("Нет"), QStringLiteral("noButton"), m_card);
    QPushButton* yes = DialogButtons::textButton(QStringLiteral("Да"), QStringLiteral("yesButton"), m_card);
    row->addWidget(no);
    row->addWidget(yes);
    row->addStretch(1);
    m_cardLayout->addLayout(row);
    return {no, yes};
}

void ModalOverlay::mousePressEvent(QMouseEvent* event) {
    // A press on a bare part of the card can arrive here too, so the card's rectangle tells the
    // two cases apart. It is in the overlay's coordinates, as is the event's position.
    if (!m_card->geometry().contains(event->position().toPoint()))
        outsideTapped();
    // Accepted wherever it fell, since an ignored press would be passed on to the parent widget.
    event->accept();
}

void ModalOverlay::placeOverAnchor() {
    constexpr int edge = 12;
    QMargins margins(edge, edge, edge, edge);
    const int card = std::min(m_cardWidth, width() - 2 * edge);
    if (m_anchor && m_anchor->isVisible() && !isDocked() && card > 0 &&
        Theme::widthClass(width()) != Theme::WidthClass::Compact) {
        const int left = m_anchor->mapTo(window(), QPoint(0, 0)).x();
        // Over the middle of the pane where it has room there, else of the window.
        if (m_anchor->width() >= card) {
            const int at = std::clamp(left + (m_anchor->width() - card) / 2, edge, width() - edge - card);
            margins.setLeft(at);
            margins.setRight(width() - at - card);
        }
    }
    if (layout()->contentsMargins() != margins)
        layout()->setContentsMargins(margins);
}

void ModalOverlay::fitCard() {
    placeOverAnchor();
    // The card keeps its width whatever its content asks for; only a narrow window makes it narrower.
    const QMargins margins = layout()->contentsMargins();
    m_card->setFixedWidth(std::min(m_cardWidth, std::max(0, width() - margins.left() - margins.right())));
}

void ModalOverlay::resizeEvent(QResizeEvent* event) {
    WindowOverlay::resizeEvent(event);
    fitCard();
    // The panes of a window being resized take their places after the window's own resize.
    if (m_anchor)
        QTimer::singleShot(0, this, &ModalOverlay::fitCard);
}

void ModalOverlay::dockingChanged() {
    // The stretch above the card.
    if (auto* outer = qobject_cast<QBoxLayout*>(layout()))
        outer->setStretch(0, isDocked() ? 0 : 1);
    update();
}

void ModalOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), isDocked() ? Theme::background : Theme::scrim);
}
