#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Rebuilds a page when what it shows has changed: at once while the page is on screen, otherwise
// when it is next shown (its tab chosen, the full-page view over it closed). A page shown again
// lets its window's ShowingCheck look for what changed meanwhile first. Pages connect the changed()
// signals of what they show to markChanged(), instead of everyone who changes data remembering
// which pages to refresh.
class RefreshWhenShown final : public QObject {
public:
    RefreshWhenShown(QWidget* page, std::function<void()> rebuild);

    void markChanged();
    // Keeps the page stale without rebuilding it now: a rebuild that failed tries again on the
    // next showing.
    void retryWhenShown();
    bool isStale() const { return m_stale; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOnScreen() const;
    void refreshIfStale();
    // Waits for the parent that keeps the page hidden (a tab behind another one) to be shown.
    void watchHiddenAncestor();

    QWidget* m_page;
    std::function<void()> m_rebuild;
    QPointer<QWidget> m_watched;
    QPointer<QObject> m_coveredBy;
    bool m_stale = false;
    bool m_rebuilding = false;
    bool m_retry = false;
};
