/*
 * Shows a calendar in a modal card and hands the chosen date to a callback. Callers use pick(),
 * which builds, opens and focuses the dialog. The ok button and the calendar's own activation both
 * end in accept(), while cancelling only closes, so the callback then never runs.
 */
#include "DatePickerDialog.h"

#include "DialogButtons.h"
#include "Theme.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

DatePickerDialog::DatePickerDialog(QWidget* context, QDate initial, QDate first, QDate last,
                                   std::function<void(QDate)> picked)
    : ModalOverlay(context, 380), m_picked(std::move(picked)) {
    setObjectName(QStringLiteral("datePicker"));
    setAccessibleName(QStringLiteral("Календарь"));
    m_calendar = new QCalendarWidget(card());
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // An initial date outside first..last does not stay selected: the calendar moves it to the
    // nearer bound.
    m_calendar->setDateRange(first, last);
    m_calendar->setSelectedDate(initial);
    m_calendar->setMinimumHeight(280);
    QTextCharFormat weekend;
    weekend.setForeground(Theme::weekend);
    m_calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    m_calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    cardLayout()->setContentsMargins(8, 8, 8, 12);
    cardLayout()->addWidget(m_calendar);
    cardLayout()->addSpacing(8);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* cancel =
        DialogButtons::textButton(QStringLiteral("Отмена"), QStringLiteral("cancelButton"), card(), 16);
    QPushButton* ok =
        DialogButtons::textButton(QStringLiteral("Выбрать"), QStringLiteral("okButton"), card(), 16);
    row->addWidget(cancel);
    row->addWidget(ok);
    cardLayout()->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, &ModalOverlay::close);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DatePickerDialog::accept);
    // The calendar emits this on Enter or a double click, so a date can be confirmed without the
    // button.
    connect(m_calendar, &QCalendarWidget::activated, this, &DatePickerDialog::accept);
}

DatePickerDialog* DatePickerDialog::pick(QWidget* context, QDate initial, QDate first, QDate last,
                                         std::function<void(QDate)> picked) {
    auto* dialog = new DatePickerDialog(context, initial, first, last, std::move(picked));
    dialog->open();
    // Has to follow open(), which gives the focus to the overlay itself; the arrow keys then move
    // the selected date at once. The returned dialog deletes itself after closing, so callers
    // should not hold on to the bare pointer.
    dialog->m_calendar->setFocus();
    return dialog;
}

void DatePickerDialog::accept() {
    const QDate date = m_calendar->selectedDate();
    // The callback is taken out of the member first, so a second accept() finds it empty and the
    // date is reported once. It runs after close(), from a local, and so can open another dialog
    // without this one on top.
    auto picked = std::move(m_picked);
    m_picked = nullptr;
    close();
    if (picked)
        picked(date);
}
