/*
 * Builds the diary page of the day held in the session: a header for moving between days, the
 * weight, the note, the entries and the norm bars. Signals from the session's day, profile and
 * view state only mark the page as changed; rebuild then loads the day and hands either its
 * entries or an error text to the base class. addAbove and addBelow supply the widgets around the
 * entries. Navigation writes to the session's day and touches no widget, so the page follows
 * through the same signals.
 */
#include "DayDiaryBody.h"

#include "NormBar.h"
#include "NoteField.h"
#include "WeightLine.h"
#include "core/app/DayArithmetic.h"
#include "ui/catalogue/EntryListActions.h"
#include "ui/kit/DatePickerDialog.h"
#include "ui/kit/Divider.h"
#include "ui/kit/FlatButtonStyle.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Icons.h"
#include "ui/kit/RefreshWhenShown.h"
#include "ui/kit/Tappable.h"
#include "ui/kit/Theme.h"
#include "ui/profile/ProfileScreen.h"
#include "ui/state/AppSession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The button shows only an icon, so the name serves both as its tooltip and as what a screen
// reader says. The parent owns the button.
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
    // setStyle takes no ownership, so this style object has to outlive the button.
    button->setStyle(FlatButtonStyle::plainButtons());
    return button;
}

} // namespace

DayDiaryBody::DayDiaryBody(AppSession& session, QWidget* parent)
    : EntryListBody(session, ListMode::Day, parent) {
    setObjectName(QStringLiteral("dayDiary"));
    setContentNames(QStringLiteral("dayContent"), QStringLiteral("dayNotLoaded"));
    EntryListActions::attach(this, session);
    auto* refresh = new RefreshWhenShown(this, [this] { rebuild(); });
    // Stored before the first markChanged below, because a rebuild that fails calls retryWhenShown
    // through this member.
    m_refresh = refresh;
    connect(&session.day, &ShownDay::changed, refresh, &RefreshWhenShown::markChanged);
    connect(&session.profile, &ActiveProfile::changed, refresh, &RefreshWhenShown::markChanged);
    connect(&session.state, &AppState::viewChanged, refresh, &RefreshWhenShown::markChanged);
    // A new weight redraws only its line: the note being typed stays as it is.
    connect(&session.day, &ShownDay::weightChanged, this, &DayDiaryBody::rebuildWeight);
    // Asks for the first build, which must not depend on one of the signals above happening to
    // fire.
    refresh->markChanged();
}

// Loads the profile if needed, then the day, inside one guarded step, so a failure of either ends
// up as the same kind of text. If the profile fails, the day is not read at all.
void DayDiaryBody::rebuild() {
    QList<Eat> entries;
    // Told here, in place of the day, and nowhere else.
    const QString problem = failureOf([&] {
        // A profile that could not be read at start is read with the day it shapes.
        if (!m_session.profile.isLoaded())
            m_session.profile.load();
        entries = m_session.day.load().entries;
    });
    // An empty text stands for success; otherwise the entries list was never filled and must not
    // be shown as an empty day.
    if (problem.isEmpty()) {
        showEntries(entries);
        return;
    }
    // The next visit of the tab tries again (a lock of another program may be gone by then).
    m_refresh->retryWhenShown();
    showNothing(problem);
}

// The entries listed belong to the shown day, so the owner is its day number and changes whenever
// another day is shown.
std::int64_t DayDiaryBody::owner() const {
    return m_session.day.number();
}

void DayDiaryBody::rebuildWeight() {
    if (m_weightLine)
        m_weightLine->rebuild();
}

void DayDiaryBody::addAbove(QVBoxLayout* column, QWidget* content) {
    column->addWidget(buildDayHeader(content));
    column->addWidget(Divider::make(content, 1, Theme::darkDivider));
    // Each build of the content makes a new line and points the member at it, so that
    // rebuildWeight redraws the one now on the page.
    m_weightLine = new WeightLine(m_session, content);
    column->addWidget(m_weightLine);
    if (m_session.state.fullView()) {
        auto* note = new QWidget(content);
        auto* noteLayout = new QHBoxLayout(note);
        noteLayout->setContentsMargins(8, 4, 8, 6);
        noteLayout->addWidget(new NoteField(m_session, note));
        column->addWidget(note);
    } else {
        column->addWidget(Divider::make(content));
    }
}

// A day without entries gets neither bars nor the profile hint, and the compact view never has
// them.
void DayDiaryBody::addBelow(QVBoxLayout* column, QWidget* content, bool hasEntries) {
    if (m_session.state.fullView() && hasEntries)
        column->addWidget(buildNormBars(content));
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
    // The text is fixed when the header is built, so showing another day needs a rebuild of the
    // content.
    auto* title = new QLabel(DayArithmetic::dayTitle(m_session.day.number()), header);
    title->setObjectName(QStringLiteral("dayTitle"));
    title->setFont(Theme::font(20));
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(32);
    // The stretch of 1 gives the title all spare width, while the buttons keep their own size at
    // the sides.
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

// Returns either a link to the profile or two rows of two bars. The totals come from model() and
// are handed over at construction, so changed entries reach the bars only through another build.
QWidget* DayDiaryBody::buildNormBars(QWidget* parent) {
    const Profile& profile = m_session.profile.get();
    // The calorie limit alone decides: with it at 0 the hint appears even if protein, fat or
    // carbohydrate norms are set.
    if (profile.limitCalo == 0) {
        // A new user has no limit yet: bars without norms would say nothing. Say where they come from.
        auto* hint = new Tappable(parent);
        hint->setObjectName(QStringLiteral("profileHint"));
        hint->setAccessibleRole(QAccessible::Link);
        const QString text = QStringLiteral("Лимит калорий и нормы БЖУ задаются в профиле");
        hint->setAccessibleName(text);
        auto* label = new QLabel(text, hint);
        QFont font = Theme::font(14);
        font.setUnderline(true);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        Theme::setTextColor(label, Theme::lightCyan);
        auto* layout = new QVBoxLayout(hint);
        layout->setContentsMargins(8, 6, 8, 6);
        layout->addWidget(label);
        connect(hint, &Tappable::tapped, this, [this] { ProfileScreen::open(this, m_session); });
        return hint;
    }
    auto* bars = new QWidget(parent);
    bars->setObjectName(QStringLiteral("normBars"));
    auto* column = new QVBoxLayout(bars);
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(8);
    auto* first = new QHBoxLayout;
    first->setSpacing(5);
    first->addWidget(new NormBar(QStringLiteral("Белки"), Theme::proteinBar, Theme::proteinBarBack,
                                 model().protein(), profile.weightProto, bars));
    first->addWidget(new NormBar(QStringLiteral("Жиры"), Theme::fatBar, Theme::fatBarBack, model().fat(),
                                 profile.weightFat, bars));
    column->addLayout(first);
    auto* second = new QHBoxLayout;
    second->setSpacing(5);
    second->addWidget(new NormBar(QStringLiteral("Углеводы"), Theme::carbBar, Theme::carbBarBack,
                                  model().carb(), profile.weightCarb, bars));
    second->addWidget(new NormBar(QStringLiteral("Калории"), Theme::kcalBar, Theme::kcalBarBack,
                                  model().kcal(), static_cast<double>(profile.limitCalo), bars));
    column->addLayout(second);
    return bars;
}

// Select mode ends before the day changes, so the neighbouring day does not open with it on. Days
// are consecutive numbers: from day 100 this goes to 99.
void DayDiaryBody::previousDay() {
    m_session.state.setEntrySelectMode(false);
    m_session.day.show(m_session.day.number() - 1);
}

void DayDiaryBody::nextDay() {
    m_session.state.setEntrySelectMode(false);
    m_session.day.show(m_session.day.number() + 1);
}

// Reads the clock on each call, so it is right even when the program has been running past
// midnight.
void DayDiaryBody::showToday() {
    m_session.state.setEntrySelectMode(false);
    m_session.day.show(DayArithmetic::dayNumber(QDateTime::currentDateTime()));
}

// Passes today's date, whichever day is on the page, and the bounds 1 January 2015 and 1 January
// 2101. The day changes only when the picker calls back with a date.
void DayDiaryBody::openCalendar() {
    DatePickerDialog::pick(this, QDate::currentDate(), QDate(2015, 1, 1), QDate(2101, 1, 1),
                           [this](QDate date) { showDate(date); });
}

void DayDiaryBody::showDate(QDate date) {
    // dayNumber needs a time as well as a date. Noon lies twelve hours from either edge of the
    // day, so a clock change of an hour cannot push the result into a neighbouring day, and it
    // avoids a midnight that some time zones skip.
    m_session.day.show(DayArithmetic::dayNumber(QDateTime(date, QTime(12, 0))));
}
