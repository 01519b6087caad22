#pragma once

#include "ModalOverlay.h"

#include <QDate>

#include <functional>

class QCalendarWidget;

// Picks a date from a calendar between two limits. "Выбрать" hands the date to the callback;
// "Отмена", Escape and a tap outside change nothing.
class DatePickerDialog final : public ModalOverlay {
    Q_OBJECT
public:
    DatePickerDialog(QWidget* context, QDate initial, QDate first, QDate last,
                     std::function<void(QDate)> picked);
    static DatePickerDialog* pick(QWidget* context, QDate initial, QDate first, QDate last,
                                  std::function<void(QDate)> picked);

    QCalendarWidget* calendar() const { return m_calendar; }
    void accept();

protected:
    void outsideTapped() override { close(); }

private:
    void styleCalendar();
    QCalendarWidget* m_calendar = nullptr;
    std::function<void(QDate)> m_picked;
};
