#pragma once

#include "ui/kit/ModalOverlay.h"

#include <QDate>

#include <cstdint>
#include <functional>

class AppSession;
class QPushButton;
class QSpinBox;

// «На несколько дней…»: a ration's entries added to each of several days of the diary, from a
// first day picked in the day page's calendar, for 1 to 31 days, in one transaction. Days that
// already hold entries are named in a question first.
class RationDaysDialog final : public ModalOverlay {
    Q_OBJECT
public:
    // The first day starts as tomorrow, the count as 7.
    RationDaysDialog(QWidget* context, AppSession& session, std::int64_t rationId, const QString& rationName,
                     std::function<QDate()> today = &QDate::currentDate);
    static RationDaysDialog* open(QWidget* context, AppSession& session, std::int64_t rationId,
                                  const QString& rationName);

    std::int64_t firstDay() const { return m_first; }
    void setFirstDay(std::int64_t day);
    QSpinBox* countField() const { return m_count; }
    QPushButton* dayButton() const { return m_dayButton; }
    QPushButton* addButton() const { return m_add; }
    // Asks about the busy days when there are some, then adds.
    void add();

protected:
    void outsideTapped() override { close(); }

private:
    void write(int count);

    AppSession& m_session;
    std::int64_t m_rationId;
    std::int64_t m_first = 0;
    QPushButton* m_dayButton = nullptr;
    QSpinBox* m_count = nullptr;
    QPushButton* m_add = nullptr;
};
