/*
 * Holds a tab's page as a child and gives it the whole area or a centred column, depending on the
 * width class. Geometry is set again on a resize, a change of class or the page's return. The page
 * may meanwhile be the child of another arrangement, and arrange() then leaves it alone.
 */
#include "TabArrangement.h"

#include "ui/kit/ModalOverlay.h"

TabArrangement::TabArrangement(QWidget* page, QWidget* parent) : QWidget(parent), m_page(page) {
    page->setParent(this);
    page->show();
    // A wide window's dialogs opened from the page stand over it.
    page->setProperty(ModalOverlay::anchorProperty, true);
}

void TabArrangement::setWidthClass(Theme::WidthClass widthClass) {
    if (widthClass == m_widthClass)
        return;
    // Stored first, because arrange() reads it.
    m_widthClass = widthClass;
    arrange();
    widthClassChanged();
    update();
}

QSize TabArrangement::sizeHint() const {
    return m_page->sizeHint();
}

QSize TabArrangement::minimumSizeHint() const {
    return m_page->minimumSizeHint();
}

// In an area 1000 wide a column of 600 starts at 200; in one 500 wide it shrinks to 500 and starts
// at 0.
QRect TabArrangement::centredColumn(int width) const {
    const int shown = std::min(width, this->width());
    return {(this->width() - shown) / 2, 0, shown, height()};
}

void TabArrangement::takeBackPage() {
    if (m_page->parentWidget() == this)
        return;
    // The parent comes first, or arrange() would return early; setParent() hides the page, so it
    // is shown again.
    m_page->setParent(this);
    arrange();
    m_page->show();
}

void TabArrangement::arrange() {
    // Lent to another arrangement, it is placed there.
    if (m_page->parentWidget() != this)
        return;
    m_page->setGeometry(m_widthClass == Theme::WidthClass::Compact ? rect()
                                                                   : centredColumn(Theme::readableWidth));
}

void TabArrangement::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}
