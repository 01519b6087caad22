#include "DayDiaryBody.h"

#include "NormBar.h"
#include "NoteField.h"
#include "WeightLine.h"
#include "core/app/AppSession.h"
#include "core/app/DayArithmetic.h"
#include "core/nutrition/NutritionFormat.h"
#include "ui/app/DatePickerDialog.h"
#include "ui/app/Divider.h"
#include "ui/app/Guarded.h"
#include "ui/app/Icons.h"
#include "ui/app/LayoutCleaner.h"
#include "ui/app/Theme.h"
#include "ui/nutrition/ListMetrics.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/nutrition/SummaryRows.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* navigationButton(char32_t icon, int size, const QString& name, const QString& objectName,
                              QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(Icons::icon(icon, Theme::text, size));
    button->setIconSize(QSize(size, size));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 6px; }"
                                         "QToolButton:hover { background: #2C2C2C; }"));
    return button;
}

// The right inset of the day's summary rows: the kcal column of a row ends before the delete mark.
constexpr int summaryInset = ListMetrics::rightPadding + ListMetrics::markGap + ListMetrics::mark;

} // namespace

DayDiaryBody::DayDiaryBody(AppSession& session, QWidget* parent) : QScrollArea(parent), m_session(session) {
    setObjectName(QStringLiteral("dayDiary"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::styleScrollBar(verticalScrollBar());
    // Only the user's scrolling moves the saved position; a shorter day clamps the bar for a while
    // but the next longer one opens where the user left it.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        if (widget() && widget()->objectName() == u"dayContent")
            m_savedOffset = verticalScrollBar()->sliderPosition();
    });
    m_session.state.refreshDay = [this] { rebuild(); };
}

void DayDiaryBody::rebuild() {
    m_session.state.refreshDay = [this] { rebuild(); };
    QList<Eat> entries;
    const bool loaded = guarded(this, [&] { entries = m_session.store.loadDayEntries(); });
    m_dayEntries.setEntries(loaded ? entries : QList<Eat>());
    const int offset = m_savedOffset;
    m_groupViews.clear();
    LayoutCleaner::discard(takeWidget());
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
}

QWidget* DayDiaryBody::buildContent(bool loaded) {
    auto* content = new QWidget;
    content->setObjectName(loaded ? QStringLiteral("dayContent") : QStringLiteral("dayNotLoaded"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!loaded) {
        column->addStretch(1);
        return content; // nothing below the app bar while the day cannot be read
    }
    const AppState& state = m_session.state;
    const bool full = state.fullView;
    const bool hasEntries = m_dayEntries.count() > 0;

    column->addWidget(buildDayHeader(content));
    column->addWidget(Divider::make(content, 1, QColor(0x33, 0x33, 0x33)));
    column->addWidget(new WeightLine(m_session, content));
    if (full) {
        auto* note = new QWidget(content);
        auto* noteLayout = new QHBoxLayout(note);
        noteLayout->setContentsMargins(8, 4, 8, 6);
        noteLayout->addWidget(new NoteField(m_session, note));
        column->addWidget(note);
    } else {
        column->addWidget(Divider::make(content));
    }
    column->addWidget(SummaryRows::columnHeader(full, summaryInset, content));
    column->addWidget(Divider::make(content));
    for (int i = 0; i < m_dayEntries.groups().size(); ++i) {
        auto* view = new MealGroupView(m_session, m_dayEntries, i, content);
        m_groupViews.append(view);
        column->addWidget(view);
    }
    column->addSpacing(5);
    if (hasEntries) {
        auto* count = new QWidget(content);
        auto* countLayout = new QHBoxLayout(count);
        countLayout->setContentsMargins(10, 2, 0, 2);
        countLayout->addWidget(
            SummaryRows::countLabel(QStringLiteral("Итого:"), m_dayEntries.count(), 16, count));
        countLayout->addStretch(1);
        column->addWidget(count);
        column->addWidget(SummaryRows::totals(m_dayEntries.weight(), m_dayEntries.protein(),
                                              m_dayEntries.fat(), m_dayEntries.carb(), m_dayEntries.kcal(),
                                              full, summaryInset, content));
    }
    if (full && hasEntries) {
        column->addSpacing(18);
        auto* balance = new QLabel(
            QStringLiteral("Баланс БЖУ в %, факт (") +
                NutritionFormat::balance(m_dayEntries.protein(), m_dayEntries.fat(), m_dayEntries.carb()) +
                QStringLiteral("),   план (") + NutritionFormat::planBalance(state.activeProfile),
            content);
        balance->setObjectName(QStringLiteral("balanceLine"));
        balance->setFont(Theme::font(14));
        balance->setStyleSheet(QStringLiteral("color: #BDBDBD;"));
        balance->setContentsMargins(10, 0, 10, 0);
        balance->setWordWrap(true);
        column->addWidget(balance);
    }
    column->addSpacing(10);
    if (full && hasEntries)
        column->addWidget(buildNormBars(content));
    column->addSpacing(20);
    column->addStretch(1);
    return content;
}

QWidget* DayDiaryBody::buildDayHeader(QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("dayHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QToolButton* previous = navigationButton(Icons::ArrowLeft, 48, QStringLiteral("Предыдущий день"),
                                             QStringLiteral("previousDay"), header);
    row->addWidget(previous);
    auto* title = new QLabel(DayArithmetic::dayTitle(m_session.state.currentDay), header);
    title->setObjectName(QStringLiteral("dayTitle"));
    title->setFont(Theme::font(20));
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(32);
    row->addWidget(title, 1);
    QToolButton* calendar = navigationButton(Icons::Calendar, 32, QStringLiteral("Календарь"),
                                             QStringLiteral("calendarButton"), header);
    row->addWidget(calendar);
    QToolButton* next = navigationButton(Icons::ArrowRight, 48, QStringLiteral("Следующий день"),
                                         QStringLiteral("nextDay"), header);
    row->addWidget(next);
    connect(previous, &QToolButton::clicked, this, &DayDiaryBody::previousDay);
    connect(next, &QToolButton::clicked, this, &DayDiaryBody::nextDay);
    connect(calendar, &QToolButton::clicked, this, &DayDiaryBody::openCalendar);
    return header;
}

QWidget* DayDiaryBody::buildNormBars(QWidget* parent) {
    const Profile& profile = m_session.state.activeProfile;
    auto* bars = new QWidget(parent);
    bars->setObjectName(QStringLiteral("normBars"));
    auto* column = new QVBoxLayout(bars);
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(8);
    auto* first = new QHBoxLayout;
    first->setSpacing(5);
    first->addWidget(new NormBar(QStringLiteral("Белки"), Theme::proteinBar, Theme::proteinBarBack,
                                 m_dayEntries.protein(), profile.weightProto, bars));
    first->addWidget(new NormBar(QStringLiteral("Жиры"), Theme::fatBar, Theme::fatBarBack, m_dayEntries.fat(),
                                 profile.weightFat, bars));
    column->addLayout(first);
    auto* second = new QHBoxLayout;
    second->setSpacing(5);
    second->addWidget(new NormBar(QStringLiteral("Углеводы"), Theme::carbBar, Theme::carbBarBack,
                                  m_dayEntries.carb(), profile.weightCarb, bars));
    second->addWidget(new NormBar(QStringLiteral("Калории"), Theme::kcalBar, Theme::kcalBarBack,
                                  m_dayEntries.kcal(), static_cast<double>(profile.limitCalo), bars));
    column->addLayout(second);
    return bars;
}

void DayDiaryBody::previousDay() {
    m_session.state.entrySelectMode = false;
    m_session.state.currentDay -= 1;
    AppState::call(m_session.state.refreshDay);
}

void DayDiaryBody::nextDay() {
    m_session.state.entrySelectMode = false;
    m_session.state.currentDay += 1;
    AppState::call(m_session.state.refreshDay);
}

void DayDiaryBody::openCalendar() {
    DatePickerDialog::pick(this, QDate::currentDate(), QDate(2015, 1, 1), QDate(2101, 1, 1),
                           [this](QDate date) { showDate(date); });
}

void DayDiaryBody::showDate(QDate date) {
    m_session.state.currentDay = DayArithmetic::dayNumber(QDateTime(date, QTime(12, 0)));
    AppState::call(m_session.state.refreshDay);
}
