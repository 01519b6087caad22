#pragma once

#include <QObject>

#include <functional>

class QWidget;

// What a window does before one of its pages is shown again (its tab chosen, the full-page view
// over it closed; see RefreshWhenShown), so that the page shows the data as it is now: the program
// looks there for what other programs wrote. A child of the window; one a window.
class ShowingCheck final : public QObject {
    Q_OBJECT
public:
    ShowingCheck(QWidget* window, std::function<void()> check);

    // Runs the check of `page`'s window, if it has one.
    static void runFor(const QWidget* page);

private:
    std::function<void()> m_check;
};
