#include "EntryRowsView.h"

#include "EntryRowDelegate.h"
#include "EntryRowsModel.h"
#include "ui/kit/Theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>

#include <algorithm>

EntryRowsView::EntryRowsView(EntryRowsModel* model, bool fullView, bool dayFullView, QWidget* parent)
    : RowListView(parent), m_delegate(new EntryRowDelegate(*model, fullView, dayFullView, this)) {
    setObjectName(QStringLiteral("entryRowsView"));
    model->setParent(this);
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setUniformItemSizes(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list's own scroll area scrolls; this view only moves the current row into sight.
    setAutoScroll(false);
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Theme::entryRows);
    setPalette(colours);
    viewport()->setAutoFillBackground(true);
    // The model comes last: some of the settings above lay the rows out at once, at whatever
    // width the view has before it is placed.
    setModel(model);
}

QSize EntryRowsView::viewportSizeHint() const {
    return contentsSize();
}

void EntryRowsView::updateGeometries() {
    QListView::updateGeometries();
    // As tall as the rows: the scroll area around the list scrolls them.
    const int height = std::max(contentsSize().height(), 0) + frameWidth() * 2;
    if (height != this->height() || minimumHeight() != height)
        setFixedHeight(height);
}

void EntryRowsView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    // The row the keys moved to comes into sight in the scroll area around the list.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(this))
            continue;
        const QRect row = visualRect(current);
        const QPoint center = viewport()->mapTo(area->widget(), row.center());
        area->ensureVisible(center.x(), center.y(), 0, row.height() / 2 + 1);
        break;
    }
}

void EntryRowsView::resizeEvent(QResizeEvent* event) {
    const bool widthChanged = event->size().width() != event->oldSize().width();
    QListView::resizeEvent(event);
    // Names wrap into the width: another width needs another layout of the rows, at once, so
    // that the list around knows its height before it is shown.
    if (widthChanged) {
        scheduleDelayedItemsLayout();
        executeDelayedItemsLayout();
    }
}

void EntryRowsView::mousePressEvent(QMouseEvent* event) {
    m_pressed = QPersistentModelIndex();
    if (event->button() != Qt::LeftButton)
        return RowListView::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (index.isValid()) {
        m_pressed = index;
        m_pressedEnd = m_delegate->endArea(visualRect(index), index.row()).contains(at);
    }
    event->accept();
}

void EntryRowsView::mouseReleaseEvent(QMouseEvent* event) {
    const QPersistentModelIndex pressed = m_pressed;
    m_pressed = QPersistentModelIndex();
    event->accept();
    if (event->button() != Qt::LeftButton || !pressed.isValid())
        return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (index != pressed)
        return;
    const bool onEnd = m_delegate->endArea(visualRect(index), index.row()).contains(at);
    if (onEnd != m_pressedEnd)
        return;
    setCurrentIndex(index);
    if (onEnd)
        Q_EMIT deleteTapped(index.row());
    else
        Q_EMIT entryTapped(index.row());
}

void EntryRowsView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second click is a second tap.
    mousePressEvent(event);
}

bool EntryRowsView::hasRowMenus() const {
    return !static_cast<const EntryRowsModel*>(model())->selecting();
}

bool EntryRowsView::openRowMenu(int row, std::optional<QPoint> at) {
    if (!hasRowMenus())
        return false;
    Q_EMIT menuRequested(row, at);
    return true;
}

void EntryRowsView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Delete:
        if (current.isValid() && event->modifiers() == Qt::NoModifier)
            Q_EMIT deleteRequested(current.row());
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        event->ignore();
        return;
    default:
        RowListView::keyPressEvent(event);
    }
}

void EntryRowsView::wheelEvent(QWheelEvent* event) {
    // The wheel scrolls the list around the rows.
    event->ignore();
}
