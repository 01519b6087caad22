#pragma once

#include "TabArrangement.h"
#include "ui/catalogue/ProductSearchPage.h"

#include <QPointer>

class AppSession;
class QSplitter;

// The «План» tab. An expanded window shows the day with the product search and the Buffer
// beside it, so that a food is found and added with the day in view: the search over the Buffer,
// or where the window is wide enough, the three side by side. The search beside the day is kept
// for the run and takes the day's add requests; the Buffer's page is lent by its own tab while
// this one is shown. Narrower windows show the day as any page.
class PlanArrangement final : public TabArrangement {
    Q_OBJECT
public:
    PlanArrangement(QWidget* plan, AppSession& session, QWidget* parent = nullptr);

    // The search beside the day: made when the window is first expanded.
    ProductSearchPage* searchPane() const { return m_search; }
    // Where the Buffer's page stands beside the day.
    QWidget* bufferSlot() const { return m_bufferSlot; }
    void showBufferPage(QWidget* page);
    QList<QWidget*> panes() const override;

protected:
    void arrange() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void makeSearchPane();

    AppSession& m_session;
    QSplitter* m_support = nullptr;
    QWidget* m_searchSlot = nullptr;
    QWidget* m_bufferSlot = nullptr;
    QPointer<ProductSearchPage> m_search;
    int m_dividerX = -1;
};
