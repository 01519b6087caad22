/*
 * Lets the user choose a first day and a number of days, then adds a ration to those diary days.
 * The chosen day is held as a day number in m_first, and setFirstDay keeps the button's text in
 * step with it. A click on the add button or Enter runs add, which checks the ration and the
 * target days and either calls write directly or asks first when some days already hold entries.
 * write makes the change, closes the dialog and shows the message tied to the undo history.
 */
#include "RationDaysDialog.h"

#include "core/app/DayArithmetic.h"
#include "core/rations/RationOnDays.h"
#include "ui/kit/DatePickerDialog.h"
#include "ui/kit/DialogButtons.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Icons.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/UndoMessage.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>

RationDaysDialog::RationDaysDialog(QWidget* context, AppSession& session, std::int64_t rationId,
                                   const QString& rationName, std::function<QDate()> today)
    : ModalOverlay(context, 380), m_session(session), m_rationId(rationId) {
    setObjectName(QStringLiteral("rationDaysDialog"));
    const QString title = QStringLiteral("На несколько дней");
    setAccessibleName(title);
    QToolButton* close = addHeader(title, 18, 50);
    connect(close, &QToolButton::clicked, this, &ModalOverlay::close);
    addDivider();

    auto* name = new QLabel(rationName, card());
    name->setObjectName(QStringLiteral("rationDaysName"));
    name->setFont(Theme::font(16, QFont::Medium));
    name->setWordWrap(true);
    name->setAlignment(Qt::AlignCenter);
    name->setContentsMargins(12, 10, 12, 4);
    cardLayout()->addWidget(name);

    auto* fields = new QWidget(card());
    auto* form = new QFormLayout(fields);
    form->setContentsMargins(16, 8, 16, 8);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    m_dayButton = new QPushButton(fields);
    m_dayButton->setObjectName(QStringLiteral("rationDaysFirstDay"));
    m_dayButton->setIcon(Icons::icon(Icons::Calendar, Theme::text, 18));
    m_dayButton->setFont(Theme::font(15));
    m_dayButton->setMinimumHeight(34);
    m_dayButton->setCursor(Qt::PointingHandCursor);
    connect(m_dayButton, &QPushButton::clicked, this, [this] {
        // The picker works with calendar dates and the dialog with day numbers, so the value is
        // converted on the way in and on the way out. Afterwards the focus returns to the button,
        // where the keyboard user left off.
        DatePickerDialog::pick(this, DayArithmetic::calendarDate(m_first), QDate(2015, 1, 1),
                               QDate(2101, 1, 1), [this](QDate picked) {
                                   setFirstDay(DayArithmetic::dayNumber(picked, QTimeZone::systemTimeZone()));
                                   m_dayButton->setFocus();
                               });
    });
    auto* dayLabel = new QLabel(QStringLiteral("Первый день:"), fields);
    dayLabel->setFont(Theme::font(15));
    dayLabel->setBuddy(m_dayButton);
    form->addRow(dayLabel, m_dayButton);

    m_count = new QSpinBox(fields);
    m_count->setObjectName(QStringLiteral("rationDaysCount"));
    // The label and the accessible name spell out 1 and 31 as text, so they have to be changed
    // together with these two constants.
    m_count->setRange(RationOnDays::minDays, RationOnDays::maxDays);
    m_count->setValue(7);
    m_count->setFont(Theme::font(15));
    m_count->setMinimumHeight(34);
    m_count->setAccessibleName(QStringLiteral("Число дней, от 1 до 31"));
    // The field inside the spin box takes the focus: a screen reader reads its name.
    if (auto* edit = m_count->findChild<QLineEdit*>())
        edit->setAccessibleName(m_count->accessibleName());
    auto* countLabel = new QLabel(QStringLiteral("Дней (1–31):"), fields);
    countLabel->setFont(Theme::font(15));
    countLabel->setBuddy(m_count);
    form->addRow(countLabel, m_count);
    cardLayout()->addWidget(fields);

    m_add = DialogButtons::saveButton(QStringLiteral("Добавить"), card());
    m_add->setObjectName(QStringLiteral("rationDaysAdd"));
    cardLayout()->addSpacing(6);
    cardLayout()->addWidget(m_add, 0, Qt::AlignHCenter);
    cardLayout()->addSpacing(12);
    connect(m_add, &QPushButton::clicked, this, &RationDaysDialog::add);
    // Enter in the count field reaches the dialog, which runs its default button.
    m_add->setDefault(true);

    // Comes last because setFirstDay writes to m_dayButton. The date source is asked once, here; a
    // dialog left open past midnight keeps the day it started with.
    setFirstDay(DayArithmetic::dayNumber(today().addDays(1), QTimeZone::systemTimeZone()));
}

RationDaysDialog* RationDaysDialog::open(QWidget* context, AppSession& session, std::int64_t rationId,
                                         const QString& rationName) {
    auto* dialog = new RationDaysDialog(context, session, rationId, rationName);
    dialog->ModalOverlay::open();
    dialog->m_dayButton->setFocus();
    return dialog;
}

void RationDaysDialog::setFirstDay(std::int64_t day) {
    // Sets the number and both texts together; assigning m_first directly would leave the button
    // showing another day than the one used by add.
    m_first = day;
    const QString text = DayArithmetic::dayTitle(day);
    m_dayButton->setText(text);
    m_dayButton->setAccessibleName(QStringLiteral("Первый день: ") + text);
}

void RationDaysDialog::add() {
    // The count is read once and passed on, so the days checked, the number in the question and
    // the days written are the same.
    const int count = m_count->value();
    QList<std::int64_t> busy;
    int entries = 0;
    // Both reads are done before anything is written. If one fails, the method ends here and the
    // dialog stays open with its input.
    if (!guarded(this, [&] {
            entries = m_session.stores.rations.countEntries(m_rationId);
            busy = RationOnDays::daysWithEntries(m_session.database, m_first, count);
        }))
        return;
    // Tested before the busy days, so that nobody is asked to confirm adding an empty ration.
    if (entries == 0) {
        showStatusMessage(this, QStringLiteral("В рационе нет продуктов, \nдобавлять нечего!"));
        return;
    }
    if (busy.isEmpty()) {
        write(count);
        return;
    }
    // The answer arrives in a callback, by which time the dialog may have been destroyed. The
    // QPointer is null then and nothing is written.
    QPointer<RationDaysDialog> self(this);
    QuestionDialog::ask(this, QStringLiteral("Добавить"),
                        RationOnDays::question(static_cast<int>(busy.size()), count),
                        [self, count](bool yes) {
                            if (yes && self)
                                self->write(count);
                        });
}

void RationDaysDialog::write(int count) {
    // Taken before close() because the message has to appear on the window that remains, not on
    // the dialog that is going away.
    QWidget* window = parentWidget();
    int added = 0;
    // Read before the change, so it is the number of history steps without this addition. After a
    // failed write the dialog stays open and no message is shown.
    const std::uint64_t made = m_session.history.stepsMade();
    if (!guarded(this, [&] { added = m_session.addRationToDays(m_rationId, m_first, count); }))
        return;
    close();
    UndoMessage::show(window, m_session.history, made,
                      QStringLiteral("Добавлено %1 продуктов на %2 дн.").arg(added).arg(count));
}
