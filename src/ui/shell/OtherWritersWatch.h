#pragma once

#include <QObject>
#include <QTimer>

class DatabaseChanges;
class QWidget;

// Looks for what other programs wrote to the database while the window is in use: when the window
// is activated, before one of its pages is shown again (ShowingCheck), and every half second while
// it is the active window, so that a page on screen follows within a second. A look is one PRAGMA
// data_version (DatabaseChanges::lookForOtherWriters); only a write makes the pages read again.
class OtherWritersWatch final : public QObject {
    Q_OBJECT
public:
    static constexpr int intervalMs = 500;

    OtherWritersWatch(QWidget* window, DatabaseChanges& changes);

    void look();
    bool isLookingOften() const { return m_often.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    DatabaseChanges& m_changes;
    QTimer m_often;
};
