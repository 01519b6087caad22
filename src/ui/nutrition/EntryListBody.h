#pragma once

#include "core/nutrition/EntryListModel.h"
#include "core/nutrition/EntryRoute.h"
#include "core/store/ListMode.h"

#include <QList>
#include <QScrollArea>

class AppSession;
class MealGroupView;
class QLabel;
class QVBoxLayout;

// The body every entry list shows, in a vertical scroll area: the column header, the meal
// groups (five, or the one ingredient group of a recipe), "Итого:" with the count, the totals
// and, in full view, the balance against the plan. The day, the Buffer, a ration and a recipe
// show their entries in it; a page adds its own parts above and below (the day: its header,
// weight and note above, the norm bars below). Every showEntries() builds it anew; the scroll
// position the user chose survives.
class EntryListBody : public QScrollArea {
    Q_OBJECT
public:
    EntryListBody(AppSession& session, ListMode mode, QWidget* parent = nullptr);

    ListMode mode() const { return m_model.mode(); }
    // The shown entries by group, with the marks of selection mode.
    EntryListModel& model() { return m_model; }
    const EntryListModel& model() const { return m_model; }
    const QList<MealGroupView*>& groupViews() const { return m_groupViews; }

    // Builds the body for `entries`.
    void showEntries(const QList<Eat>& entries);
    // An empty page: nothing could be loaded; `problem` says why.
    void showNothing(const QString& problem = QString());
    // Asks to add a food to the meal slot in use: the one the keyboard is in, else the first
    // one the user has not closed, else the first («Завтрак»). False while nothing is shown.
    bool addToSlotInUse();

signals:
    // A meal slot asks to add a product, or to edit `entry`, in this list (see MealGroupView).
    void addRequested(const EntryRoute& route);
    void editRequested(const EntryRoute& route, const Eat& entry);

protected:
    // The day, ration or recipe whose entries are shown, which the routes of the meal slots
    // name; none (0) by default, as in the Buffer.
    virtual std::int64_t owner() const { return 0; }
    // The parts a page adds above the column header and below the totals; none by default.
    // `hasEntries`: whether the list holds any entry.
    virtual void addAbove(QVBoxLayout* column, QWidget* content);
    virtual void addBelow(QVBoxLayout* column, QWidget* content, bool hasEntries);
    // The balance line of the full view: by default the shares against the profile's plan.
    virtual QString balanceLine() const;
    // Under the groups: "Итого:" with the count and the totals, and in full view the balance
    // against the plan.
    virtual void addTotals(QVBoxLayout* column, QWidget* content, bool hasEntries);

    // Object names of the content, for the page's tests.
    void setContentNames(const QString& shown, const QString& notLoaded);

    AppSession& m_session;

private:
    void show(bool loaded);
    QWidget* buildContent(bool loaded);
    QWidget* buildProblem(QWidget* content);
    // What the list says in place of its totals while it holds no entry.
    QLabel* emptyText(QWidget* content) const;

    EntryListModel m_model;
    QList<MealGroupView*> m_groupViews;
    QString m_shownName = QStringLiteral("entryListContent");
    QString m_notLoadedName = QStringLiteral("entryListNotLoaded");
    bool m_loaded = false;
    QString m_problem;
    int m_savedOffset = 0;
};
