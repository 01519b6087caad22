#include "RefreshWhenShown.h"

#include "FullPageOverlay.h"
#include "ShowingCheck.h"

#include <QEvent>
#include <QWidget>

#include <utility>

RefreshWhenShown::RefreshWhenShown(QWidget* page, std::function<void()> rebuild)
    : QObject(page), m_page(page), m_rebuild(std::move(rebuild)) {
    // The page's own showings (its tab chosen again) are always watched.
    page->installEventFilter(this);
}

void RefreshWhenShown::markChanged() {
    m_stale = true;
    if (isOnScreen())
        refreshIfStale();
    else
        watchHiddenAncestor();
}

void RefreshWhenShown::retryWhenShown() {
    if (m_rebuilding) {
        m_retry = true;
        return;
    }
    m_stale = true;
    watchHiddenAncestor();
}

void RefreshWhenShown::refreshIfStale() {
    // A rebuild that itself changes data (reading a day makes its notes row, showing the Buffer
    // sorts it) neither starts another one from within nor leaves the page stale: it shows them.
    if (!m_stale || m_rebuilding)
        return;
    m_rebuilding = true;
    m_retry = false;
    try {
        m_rebuild();
    } catch (...) {
        m_rebuilding = false;
        throw;
    }
    m_rebuilding = false;
    m_stale = m_retry;
}

// On screen once its window is: a tab behind another one, or a page under a full-page view,
// waits. A window not shown yet counts as on screen (it is being built).
bool RefreshWhenShown::isOnScreen() const {
    return !m_page->isHidden() && (m_page->isWindow() || m_page->isVisibleTo(m_page->window())) &&
           !FullPageOverlay::covers(m_page);
}

void RefreshWhenShown::watchHiddenAncestor() {
    if (FullPageOverlay::covers(m_page)) {
        // Once the page over it closes.
        const QList<FullPageOverlay*> pages = FullPageOverlay::openPages(m_page->window());
        if (!pages.isEmpty() && m_coveredBy != pages.last()) {
            m_coveredBy = pages.last();
            connect(pages.last(), &WindowOverlay::closed, this, [this] {
                m_coveredBy = nullptr;
                if (!m_stale)
                    return;
                if (isOnScreen())
                    refreshIfStale();
                else
                    watchHiddenAncestor();
            });
        }
        return;
    }
    QWidget* hidden = nullptr;
    QWidget* first = m_page->isWindow() ? nullptr : m_page->parentWidget();
    for (QWidget* w = first; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (w->isHidden()) {
            hidden = w;
            break;
        }
    }
    if (hidden == m_watched)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = hidden;
    if (hidden)
        hidden->installEventFilter(this);
}

bool RefreshWhenShown::eventFilter(QObject* watched, QEvent* event) {
    const bool shown = event->type() == QEvent::ShowToParent || event->type() == QEvent::Show;
    // Shown again: what changed meanwhile is looked for first (it may make the page stale).
    if (shown && (watched == m_page || watched == m_watched) && isOnScreen())
        ShowingCheck::runFor(m_page);
    if (shown && m_stale && (watched == m_page || watched == m_watched)) {
        if (isOnScreen())
            refreshIfStale();
        else
            watchHiddenAncestor();
    }
    return QObject::eventFilter(watched, event);
}
