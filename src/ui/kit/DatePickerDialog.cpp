/*
 * Shows a calendar limited to a date range and hands the chosen date to a callback. The
 * constructor builds and styles the calendar and its two buttons; pick also opens the dialog and
 * gives the calendar the focus. The OK button and the calendar's own activation both end in
 * accept, which takes the callback out, closes the dialog and then calls it. Cancelling closes
 * without touching the callback, so it is dropped unused.
 */
#include "DatePickerDialog.h"

#include "DialogButtons.h"
#include "Icons.h"
#include "Theme.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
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
    // The range is set first, so the initial date is held to it: one later than `last` is selected
    // as `last`.
    m_calendar->setDateRange(first, last);
    m_calendar->setSelectedDate(initial);
    m_calendar->setMinimumHeight(280);
    QTextCharFormat weekend;
    weekend.setForeground(Theme::weekend);
    m_calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    m_calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    styleCalendar();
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
    // The calendar emits this on Enter or a double click on a date, so a day can be picked without
    // going to the button.
    connect(m_calendar, &QCalendarWidget::activated, this, &DatePickerDialog::accept);
}

// Needs m_calendar to exist. The colours fill %1 to %7 by position and some are used more than
// once, so their order in arg() matters: the fifth, Theme::surface, is the background of both the
// year's spin box and the day grid.
void DatePickerDialog::styleCalendar() {
    // The stock calendar has a bright blue title bar and green arrows: the dark theme instead.
    m_calendar->setStyleSheet(
        QStringLiteral(
            "QWidget#qt_calendar_navigationbar { background: %1; border-radius: 6px; }"
            "QCalendarWidget QToolButton { color: %2; background: transparent; border: none;"
            " padding: 4px 8px; border-radius: 6px; font-size: 16px; }"
            "QCalendarWidget QToolButton:hover { background: %3; }"
            "QCalendarWidget QToolButton:focus { border: 2px solid %4; }"
            "QCalendarWidget QToolButton::menu-indicator { image: none; width: 0; }"
            "QCalendarWidget QSpinBox { color: %2; background: %5; selection-background-color: %6; }"
            "QCalendarWidget QAbstractItemView { background: %5; color: %2; outline: 0;"
            " selection-background-color: %6; selection-color: white; }"
            "QCalendarWidget QAbstractItemView:disabled { color: %7; }")
            .arg(Theme::surfaceRaised.name(), Theme::text.name(), Theme::highlight.name(),
                 Theme::focusRing.name(), Theme::surface.name(), Theme::chosenDay.name(),
                 Theme::textDim.name()));
    // These object names are internal to Qt's calendar. Where a lookup finds nothing, the button
    // just keeps its stock icon and name.
    if (auto* previous = m_calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"))) {
        previous->setIcon(Icons::icon(Icons::ArrowLeft, Theme::text, 24));
        previous->setAccessibleName(QStringLiteral("Предыдущий месяц"));
    }
    if (auto* next = m_calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"))) {
        next->setIcon(Icons::icon(Icons::ArrowRight, Theme::text, 24));
        next->setAccessibleName(QStringLiteral("Следующий месяц"));
    }
    QTextCharFormat header;
    header.setForeground(Theme::textDim);
    header.setBackground(Theme::surface);
    m_calendar->setHeaderTextFormat(header);
}

DatePickerDialog* DatePickerDialog::pick(QWidget* context, QDate initial, QDate first, QDate last,
                                         std::function<void(QDate)> picked) {
    auto* dialog = new DatePickerDialog(context, initial, first, last, std::move(picked));
    dialog->open();
    // With the focus on the calendar, the arrow keys move the chosen day from the start.
    dialog->m_calendar->setFocus();
    return dialog;
}

void DatePickerDialog::accept() {
    // The date and the callback are moved into locals before close(), as the dialog may not
    // outlive it; nothing after it touches a member.
    const QDate date = m_calendar->selectedDate();
    auto picked = std::move(m_picked);
    // A moved-from std::function has no guaranteed state. Clearing it makes a second accept() find
    // no callback, so the date is handed over at most once.
    m_picked = nullptr;
    close();
    if (picked)
        picked(date);
}
