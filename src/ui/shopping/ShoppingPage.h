#pragma once

#include "core/shopping/PrintedPage.h"
#include "core/shopping/ShoppingList.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/KeyCommands.h"

#include <QDate>
#include <QSet>

#include <cstdint>
#include <functional>

class AppSession;
class QAbstractButton;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// «Список покупок»: every food planned in the diary between a first and a last day, summed by
// name, to tick off while shopping, save as a workbook or print. A tick is kept for the range
// while its row stays the same. Reads the diary on every change of the range or the recipe view.
// Ctrl+E and Ctrl+P do what its buttons do.
class ShoppingPage final : public FullPageOverlay, public KeyCommands {
    Q_OBJECT
public:
    // The range starts as tomorrow and the six days after it.
    ShoppingPage(QWidget* context, AppSession& session, std::function<QDate()> today = &QDate::currentDate);
    static ShoppingPage* open(QWidget* context, AppSession& session);

    void showRange(std::int64_t firstDay, std::int64_t lastDay);
    void setRecipeView(Shopping::RecipeView view);
    // A tick of the row, kept at once.
    void setTicked(int row, bool ticked);

    std::int64_t firstDay() const { return m_first; }
    std::int64_t lastDay() const { return m_last; }
    Shopping::RecipeView recipeView() const { return m_view; }
    const QList<ShoppingRow>& rows() const { return m_rows; }
    QTreeWidget* list() const { return m_list; }
    QLabel* summary() const { return m_summary; }
    QPushButton* firstDayButton() const { return m_firstButton; }
    QPushButton* lastDayButton() const { return m_lastButton; }
    QAbstractButton* viewButton(Shopping::RecipeView view) const;

    // "В Excel": the Name Dialog offering "shopping-" and the file stamp.
    void exportList();
    // «Печать…»: Qt's print dialog.
    void printList();
    // The printed page of the list as shown (ticked rows with ticked boxes).
    PrintedPage printedPage() const;

    bool exportPage() override;
    bool printPage() override;

private:
    QWidget* buildTitleBar();
    QWidget* buildRangeRow();
    QWidget* buildViewRow();
    QWidget* buildActionRow();
    void reload();
    void pickDay(bool first);
    void itemChanged(QTreeWidgetItem* item);
    void showTick(QTreeWidgetItem* item, bool ticked);
    QString rangeKey() const;

    AppSession& m_session;
    std::int64_t m_first = 0;
    std::int64_t m_last = 0;
    Shopping::RecipeView m_view = Shopping::RecipeView::Ingredients;
    QList<ShoppingRow> m_rows;
    QSet<QString> m_ticked; // folded names
    QString m_ticksTold;    // the last message about the ticks' file
    bool m_filling = false;

    QPushButton* m_firstButton = nullptr;
    QPushButton* m_lastButton = nullptr;
    QList<QAbstractButton*> m_viewButtons;
    QTreeWidget* m_list = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_printButton = nullptr;
};
