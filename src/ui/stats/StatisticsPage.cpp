/*
 * Shows weight and calories for a chosen range, each as a chart with a summary in words. The
 * constructor builds the widgets and then calls showRange(), through which each later update also
 * goes: a range button, a diary change or a profile change. showRange() loads the figures afresh
 * and gives the same set to both charts and both summaries, so they agree. The buttons, charts and
 * labels must exist before its first call.
 */
#include "StatisticsPage.h"

#include "CaloriesChart.h"
#include "RangeButton.h"
#include "WeightChart.h"
#include "core/app/DayArithmetic.h"
#include "core/stats/DiaryStatistics.h"
#include "core/stats/StatisticsTexts.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Icons.h"
#include "ui/kit/RefreshWhenShown.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcStatistics, "pelmora.statistics")

namespace {

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(Theme::font(17, QFont::Medium));
    label->setContentsMargins(16, 12, 16, 4);
    return label;
}

QLabel* summary(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(Theme::font(15));
    label->setWordWrap(true);
    label->setContentsMargins(16, 6, 16, 4);
    label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::StrongFocus); // a screen reader user tabs to the figures
    return label;
}

} // namespace

StatisticsPage::StatisticsPage(QWidget* context, AppSession& session, StatsRange range,
                               std::function<QDateTime()> now)
    : FullPageOverlay(context), m_session(session), m_now(std::move(now)), m_range(range) {
    setObjectName(QStringLiteral("statisticsPage"));
    setAccessibleName(QStringLiteral("Статистика"));
    // Half a year of days reads better in wide charts.
    setDialogWidth(900);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    layout->addWidget(buildRangeRow());

    auto* scroll = new QScrollArea(this);
    // The content follows the width of the view, so long summaries wrap and no horizontal bar is
    // needed.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAccessibleName(QStringLiteral("Графики и итоги"));
    Theme::styleScrollBar(scroll->verticalScrollBar());
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);

    column->addWidget(heading(QStringLiteral("Вес тела"), content));
    m_weightChart = new WeightChart(content);
    m_weightChart->setMinimumHeight(230);
    m_weightChart->setAccessibleName(QStringLiteral("График веса"));
    // The figures of a chart are read from the words under it, which take the focus instead.
    m_weightChart->setFocusPolicy(Qt::NoFocus);
    column->addWidget(m_weightChart);
    m_weightSummary = summary(QStringLiteral("weightSummary"), content);
    column->addWidget(m_weightSummary);

    column->addWidget(heading(QStringLiteral("Калории"), content));
    m_caloriesChart = new CaloriesChart(content);
    m_caloriesChart->setMinimumHeight(230);
    m_caloriesChart->setAccessibleName(QStringLiteral("График калорий"));
    m_caloriesChart->setFocusPolicy(Qt::NoFocus);
    column->addWidget(m_caloriesChart);
    m_caloriesSummary = summary(QStringLiteral("caloriesSummary"), content);
    column->addWidget(m_caloriesSummary);
    // Spare height goes below the last summary when the page is taller than its content.
    column->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    // Runs after everything it fills has been built. The button it checks sends toggled(), but
    // m_range already holds that range, so the figures are loaded once.
    showRange(m_range);
    // Another program's diary entries and weights (or a restored copy) are shown once written.
    auto* refresh = new RefreshWhenShown(this, [this] { showRange(m_range); });
    for (const auto signal : {&DatabaseChanges::dayEntriesChanged, &DatabaseChanges::dayNotesChanged})
        connect(&session.changes, signal, refresh, &RefreshWhenShown::markChanged);
    // The calorie limit comes from the profile, so a changed profile can recolour bars and move
    // the limit line.
    connect(&session.profile, &ActiveProfile::changed, refresh, &RefreshWhenShown::markChanged);
}

StatisticsPage* StatisticsPage::open(QWidget* context, AppSession& session) {
    auto* page = new StatisticsPage(context, session);
    // The static open() of this class hides the inherited one, which therefore has to be named in
    // full.
    page->FullPageOverlay::open();
    // Focus starts on the checked button, from where the arrow keys change the range.
    page->rangeButton(page->range())->setFocus();
    return page;
}

QWidget* StatisticsPage::buildTitleBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("statisticsTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background on the bar itself; a bare property would spread to the
    // title and the button inside it.
    bar->setStyleSheet(
        QStringLiteral("QWidget#statisticsTitleBar { background: %1; }").arg(Theme::surface.name()));
    bar->setMinimumHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 4, 6, 4);
    auto* title = new QLabel(QStringLiteral("Статистика"), bar);
    title->setFont(Theme::font(20, QFont::Medium));
    row->addWidget(title, 1);

    QToolButton* close = IconButton::make(Icons::Close, Theme::text, 26, QStringLiteral("Закрыть"),
                                          QStringLiteral("statisticsCloseButton"), bar);
    connect(close, &QToolButton::clicked, this, &FullPageOverlay::close);
    row->addWidget(close);
    return bar;
}

QWidget* StatisticsPage::buildRangeRow() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 4);
    row->setSpacing(6);
    auto* group = new QButtonGroup(box);
    // Checking one button unchecks the previous one, so showRange() need only check the new one.
    group->setExclusive(true);
    for (const StatsRange range : StatsRanges::all) {
        auto* button = new RangeButton(StatsRanges::label(range), box);
        button->setObjectName(QStringLiteral("range%1").arg(static_cast<int>(range)));
        group->addButton(button);
        // Chosen by a tap, Space or an arrow key.
        connect(button, &QAbstractButton::toggled, this, [this, range](bool on) {
            // Changing the range toggles two buttons, and the one switched off must not load
            // anything. The comparison with m_range also ends the call that comes back from
            // setChecked() in showRange().
            if (on && m_range != range)
                showRange(range);
        });
        // The position in this list must equal the range's enum value, because rangeButton() looks
        // the button up by it. StatsRanges::all therefore has to run in enum order from 0.
        m_rangeButtons.append(button);
        row->addWidget(button, 1);
    }
    return box;
}

QAbstractButton* StatisticsPage::rangeButton(StatsRange range) const {
    // A range without a button gives null, which the callers here do not expect.
    return m_rangeButtons.value(static_cast<int>(range));
}

void StatisticsPage::showRange(StatsRange range) {
    // Set before the button is checked: the toggled() handler compares against it, and with the
    // old value it would call showRange() a second time.
    m_range = range;
    rangeButton(range)->setChecked(true);
    // Taken anew on each call, so a page left open past midnight moves on to the new day at its
    // next refresh or choice of range.
    const std::int64_t today = DayArithmetic::dayNumber(m_now());
    DiaryStatistics stats;
    try {
        // Getting the connection is inside the try too, so a database that fails to open ends in
        // the same message as a failed read.
        stats = DiaryStatistics::load(m_session.database.connection(), range, today,
                                      static_cast<double>(m_session.profile.get().limitCalo));
    } catch (const std::exception& error) {
        qCWarning(lcStatistics) << "statistics:" << error.what();
        // A throw in load() comes before the assignment, so stats still has its default values.
        // The charts need a range for their date axis, and today stands in for the diary's own
        // first day, which could not be read.
        stats.range = StatsRanges::span(range, today, today);
        const QString problem = QStringLiteral("Не удалось прочитать дневник");
        m_weightSummary->setText(problem);
        m_caloriesSummary->setText(problem);
        // The charts are redrawn as well, so the previous range's bars do not stay above the
        // message.
        m_weightChart->show(stats);
        m_caloriesChart->show(stats);
        return;
    }
    m_weightChart->show(stats);
    m_caloriesChart->show(stats);
    // One text serves both the label and the chart's description, a line for each item of the
    // summary.
    const QString weightText = StatisticsTexts::weightSummary(stats).join(u'\n');
    const QString caloriesText = StatisticsTexts::caloriesSummary(stats).join(u'\n');
    m_weightSummary->setText(weightText);
    m_caloriesSummary->setText(caloriesText);
    // The charts tell the same figures to a screen reader.
    m_weightChart->setAccessibleDescription(weightText);
    m_caloriesChart->setAccessibleDescription(caloriesText);
}
