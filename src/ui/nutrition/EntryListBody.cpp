#include "EntryListBody.h"

#include "ListMetrics.h"
#include "MealGroupView.h"
#include "SummaryRows.h"
#include "core/nutrition/NutritionFormat.h"
#include "ui/kit/Divider.h"
#include "ui/kit/FocusPlace.h"
#include "ui/kit/LayoutCleaner.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The right inset of the summary rows: the kcal column of a row ends before the delete mark.
constexpr int summaryInset = ListMetrics::rightPadding + ListMetrics::markGap + ListMetrics::mark;

// What a screen reader calls the list.
QString listName(ListMode mode) {
    switch (mode) {
    case ListMode::Day:
        return QStringLiteral("Продукты дня");
    case ListMode::Ration:
        return QStringLiteral("Продукты рациона");
    case ListMode::Buffer:
        return QStringLiteral("Буфер обмена");
    case ListMode::Recipe:
        break;
    }
    return QStringLiteral("Ингредиенты");
}

} // namespace

EntryListBody::EntryListBody(AppSession& session, ListMode mode, QWidget* parent)
    : QScrollArea(parent), m_session(session), m_model(mode) {
    setObjectName(QStringLiteral("entryList"));
    setAccessibleName(listName(mode));
    setWidgetResizable(true);
    // The rows take the focus and the list scrolls to them (the keys a row leaves scroll it):
    // no stop of its own.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::styleScrollBar(verticalScrollBar());
    // Only the user's scrolling moves the saved position; a shorter list clamps the bar for a
    // while but the next longer one opens where the user left it.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        if (widget() && m_loaded)
            m_savedOffset = verticalScrollBar()->sliderPosition();
    });
}

void EntryListBody::setContentNames(const QString& shown, const QString& notLoaded) {
    m_shownName = shown;
    m_notLoadedName = notLoaded;
}

QWidget* EntryListBody::buildProblem(QWidget* content) {
    auto* why = new QLabel(m_problem, content);
    why->setObjectName(QStringLiteral("listProblem"));
    why->setWordWrap(true);
    why->setAlignment(Qt::AlignCenter);
    why->setFont(Theme::font(14));
    why->setContentsMargins(24, 24, 24, 24);
    return why;
}

void EntryListBody::addAbove(QVBoxLayout*, QWidget*) {}

void EntryListBody::addBelow(QVBoxLayout*, QWidget*, bool) {}

QString EntryListBody::balanceLine() const {
    // The day is measured against the profile's plan; the other lists only show their own.
    const QString fact = NutritionFormat::balance(m_model.protein(), m_model.fat(), m_model.carb());
    if (mode() != ListMode::Day)
        return QStringLiteral("Баланс БЖУ в %: ") + fact;
    return QStringLiteral("Баланс БЖУ в %, факт (") + fact + QStringLiteral("),   план (") +
           NutritionFormat::planBalance(m_session.profile.get());
}

void EntryListBody::showEntries(const QList<Eat>& entries) {
    m_model.setEntries(entries);
    show(true);
}

void EntryListBody::showNothing(const QString& problem) {
    m_problem = problem;
    m_model.setEntries({});
    show(false);
}

void EntryListBody::show(bool loaded) {
    // The control the user is at is the same one of the new build, or after a delete the row
    // after it.
    const FocusPlace focus = FocusPlace::take(this);
    const int offset = m_savedOffset;
    m_groupViews.clear();
    LayoutCleaner::discard(takeWidget());
    m_loaded = loaded;
    setWidget(buildContent(loaded));
    // Lay the new content out now, so that the old position exists again before it is shown.
    widget()->ensurePolished();
    widget()->layout()->activate();
    QCoreApplication::sendPostedEvents(widget(), QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
    verticalScrollBar()->setValue(offset);
    if (verticalScrollBar()->value() != offset) {
        // The range follows the new content only once the layout has run in the event loop.
        QTimer::singleShot(0, this, [this, content = widget(), offset] {
            if (widget() == content)
                verticalScrollBar()->setValue(offset);
        });
    }
    focus.restore(this);
}

bool EntryListBody::addToSlotInUse() {
    if (m_groupViews.isEmpty())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    MealGroupView* inUse = nullptr;
    for (MealGroupView* group : std::as_const(m_groupViews)) {
        if (focus && group->isAncestorOf(focus))
            inUse = group;
    }
    for (MealGroupView* group : std::as_const(m_groupViews)) {
        // Open as the user left it, empty or not.
        if (!inUse && !m_session.state.collapsedSlots[group->slot()])
            inUse = group;
    }
    (inUse ? inUse : m_groupViews.first())->tapAdd();
    return true;
}

QLabel* EntryListBody::emptyText(QWidget* content) const {
    QString text;
    switch (mode()) {
    case ListMode::Day:
        text = QStringLiteral("Записей за день нет");
        break;
    case ListMode::Buffer:
        text = QStringLiteral("Буфер пуст");
        break;
    case ListMode::Ration:
        text = QStringLiteral("В рационе нет продуктов");
        break;
    case ListMode::Recipe:
        text = QStringLiteral("В рецепте нет ингредиентов");
        break;
    }
    auto* label = new QLabel(text, content);
    label->setObjectName(QStringLiteral("emptyList"));
    label->setFont(Theme::font(16));
    Theme::setTextColor(label, Theme::textDim);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setContentsMargins(16, 16, 16, 8);
    label->setWordWrap(true);
    return label;
}

QWidget* EntryListBody::buildContent(bool loaded) {
    auto* content = new QWidget;
    content->setObjectName(loaded ? m_shownName : m_notLoadedName);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!loaded) {
        // Only what went wrong below the app bar while the list cannot be read.
        if (!m_problem.isEmpty())
            column->addWidget(buildProblem(content));
        column->addStretch(1);
        return content;
    }
    const AppState& state = m_session.state;
    const bool full = state.fullView();
    const bool hasEntries = m_model.count() > 0;

    addAbove(column, content);
    column->addWidget(SummaryRows::columnHeader(full, summaryInset, content));
    column->addWidget(Divider::make(content));
    for (int i = 0; i < m_model.groups().size(); ++i) {
        auto* view = new MealGroupView(m_session, m_model, owner(), i, content);
        connect(view, &MealGroupView::addRequested, this, &EntryListBody::addRequested);
        connect(view, &MealGroupView::editRequested, this, &EntryListBody::editRequested);
        m_groupViews.append(view);
        column->addWidget(view);
    }
    column->addSpacing(5);
    if (!hasEntries)
        column->addWidget(emptyText(content));
    addTotals(column, content, hasEntries);
    column->addSpacing(10);
    addBelow(column, content, hasEntries);
    column->addSpacing(20);
    column->addStretch(1);
    return content;
}

void EntryListBody::addTotals(QVBoxLayout* column, QWidget* content, bool hasEntries) {
    const AppState& state = m_session.state;
    const bool full = state.fullView();
    if (hasEntries) {
        auto* count = new QWidget(content);
        auto* countLayout = new QHBoxLayout(count);
        countLayout->setContentsMargins(10, 2, 0, 2);
        countLayout->addWidget(SummaryRows::countLabel(QStringLiteral("Итого:"), m_model.count(), 16, count));
        countLayout->addStretch(1);
        column->addWidget(count);
        column->addWidget(SummaryRows::totals(m_model.weight(), m_model.protein(), m_model.fat(),
                                              m_model.carb(), m_model.kcal(), full, summaryInset, content));
    }
    if (full && hasEntries) {
        column->addSpacing(18);
        auto* balance = new QLabel(balanceLine(), content);
        balance->setObjectName(QStringLiteral("balanceLine"));
        balance->setFont(Theme::font(14));
        Theme::setTextColor(balance, Theme::secondaryText);
        balance->setContentsMargins(10, 0, 10, 0);
        balance->setWordWrap(true);
        column->addWidget(balance);
    }
}
