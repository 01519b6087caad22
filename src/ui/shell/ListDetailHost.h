#pragma once

#include "TabArrangement.h"
#include "ui/kit/WindowOverlay.h"

#include <QPointer>

class QLabel;

// A list page and the detail of the item it opens (a ration, a recipe, the product editor). An
// expanded window shows the detail in a pane beside the list, the two centred together; a
// narrower one shows it over the window as the list page alone would. A change of class while a
// detail is open moves it between the two and keeps the focus where it is.
class ListDetailHost final : public TabArrangement {
    Q_OBJECT
public:
    // `emptyText`: what the pane says while no detail is open.
    ListDetailHost(QWidget* list, const QString& emptyText, QWidget* parent = nullptr);

    // The detail the list asks to open: in the pane or over the window. The detail shown before
    // is left as its back button leaves it.
    void showDetail(WindowOverlay* detail);
    WindowOverlay* detail() const { return m_detail; }
    QWidget* pane() const { return m_pane; }
    QList<QWidget*> panes() const override;

Q_SIGNALS:
    // The detail now in the pane beside the list, or none: closed, or moved over the window.
    void detailBesideChanged(WindowOverlay* detail);

protected:
    void arrange() override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The detail docked in the pane in an expanded window, over the window otherwise.
    void placeDetail();
    void detailClosed(WindowOverlay* detail);
    bool expanded() const { return widthClass() == Theme::WidthClass::Expanded; }
    // Tells of the detail beside the list when it is another than last told.
    void tellDetailBeside();

    QWidget* m_pane = nullptr;
    QLabel* m_empty = nullptr;
    QPointer<WindowOverlay> m_detail;
    // Where the focus goes back to when the detail closes: what had it when the detail opened.
    QPointer<QWidget> m_returnFocus;
    QPointer<WindowOverlay> m_toldBeside;
    int m_dividerX = -1;
};
