#include "OverlayFocus.h"

#include "FocusChain.h"
#include "FocusPlace.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace OverlayFocus {

namespace {

bool contains(const QWidget* outer, const QWidget* widget) {
    return outer && widget && (outer == widget || outer->isAncestorOf(widget));
}

// Shown, or about to be: a control just added to a shown layout appears with the next event loop
// turn, and a rebuilt dialog gives it the focus before that.
bool shown(const QWidget* widget) {
    if (!widget)
        return false;
    for (; !widget->isWindow(); widget = widget->parentWidget()) {
        if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
        if (!widget->parentWidget())
            return false;
    }
    return widget->isVisible();
}

struct Held {
    QPointer<QWidget> overlay;
    // What had the focus when the overlay opened, its place and its parents: the control may be
    // rebuilt meanwhile, and then the focus goes to the control at its place (after a delete the
    // row after it), to its namesake or to the nearest parent still shown.
    QPointer<QWidget> previous;
    FocusPlace previousPlace;
    QString previousName;
    QList<QPointer<QWidget>> previousParents;
    // The control of the overlay that had the focus last.
    QPointer<QWidget> lastFocus;
};

// Watches the focus and the keys of every window that holds an overlay.
class Keeper final : public QObject {
public:
    static Keeper& instance() {
        static QPointer<Keeper> keeper;
        if (!keeper) {
            keeper = new Keeper(qApp);
            qApp->installEventFilter(keeper);
        }
        return *keeper;
    }

    QList<Held> held;

    Held* entryOf(const QWidget* overlay) {
        for (Held& h : held) {
            if (h.overlay == overlay)
                return &h;
        }
        return nullptr;
    }

    QWidget* topmost(const QWidget* window) {
        held.removeIf([](const Held& h) { return h.overlay.isNull(); });
        for (auto it = held.crbegin(); it != held.crend(); ++it) {
            QWidget* overlay = it->overlay;
            if (overlay->window() == window && !overlay->isHidden())
                return overlay;
        }
        return nullptr;
    }

    // Where the focus goes inside `overlay` when it must be given to it.
    QWidget* focusTarget(QWidget* overlay) {
        if (Held* h = entryOf(overlay); h && shown(h->lastFocus) && contains(overlay, h->lastFocus))
            return h->lastFocus;
        return overlay;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            return keepFocus(watched);
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return redirectKey(watched, event);
        default:
            return false;
        }
    }

private:
    using QObject::QObject;

    bool keepFocus(QObject* watched) {
        auto* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        if (m_redirecting || !widget)
            return false;
        QWidget* top = topmost(widget->window());
        if (!top)
            return false;
        if (contains(top, widget)) {
            entryOf(top)->lastFocus = widget;
            return false;
        }
        // Something behind the overlay took the focus: it goes back into the overlay.
        m_redirecting = true;
        focusTarget(top)->setFocus(Qt::OtherFocusReason);
        m_redirecting = false;
        return true;
    }

    bool redirectKey(QObject* watched, QEvent* event) {
        auto* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        if (m_redirecting || !widget)
            return false;
        QWidget* top = topmost(widget->window());
        if (!top || contains(top, widget))
            return false;
        QWidget* focus = widget->window()->focusWidget();
        // A key the overlay did not want passes on to the window, which ignores it.
        if (contains(top, focus) && widget->isAncestorOf(top))
            return false;
        // With nothing focused the window gets the keys: they are the overlay's (Escape closes it).
        // A key sent at a control behind the overlay is dropped.
        if (widget->isWindow()) {
            m_redirecting = true;
            QApplication::sendEvent(top, event);
            m_redirecting = false;
        }
        return true;
    }

    bool m_redirecting = false;
};

} // namespace

void hold(QWidget* overlay) {
    holdUnder(overlay, nullptr);
}

void holdUnder(QWidget* overlay, QWidget* above) {
    Keeper& keeper = Keeper::instance();
    keeper.held.removeIf([overlay](const Held& h) { return h.overlay == overlay; });
    Held entry;
    entry.overlay = overlay;
    QWidget* focus = overlay->window()->focusWidget();
    if (focus && !contains(overlay, focus)) {
        entry.previous = focus;
        entry.previousPlace = FocusPlace::of(focus, overlay->window());
        entry.previousName = focus->objectName();
        for (QWidget* parent = focus->parentWidget(); parent && !parent->isWindow();
             parent = parent->parentWidget())
            entry.previousParents.append(parent);
    }
    auto at = std::find_if(keeper.held.begin(), keeper.held.end(),
                           [above](const Held& h) { return above && h.overlay == above; });
    keeper.held.insert(at, entry);
}

void forget(QWidget* overlay) {
    Keeper::instance().held.removeIf([overlay](const Held& h) { return h.overlay == overlay; });
}

void release(QWidget* overlay) {
    Keeper& keeper = Keeper::instance();
    Held* found = keeper.entryOf(overlay);
    if (!found)
        return;
    const Held entry = *found;
    keeper.held.removeIf([overlay](const Held& h) { return h.overlay == overlay; });

    QWidget* window = overlay->window();
    QWidget* focus = window->focusWidget();
    if (focus && !contains(overlay, focus))
        return; // the focus is already elsewhere, in an overlay opened over this one
    QWidget* top = keeper.topmost(window);
    const auto allowed = [&](const QWidget* widget) {
        return shown(widget) && widget->isEnabled() && widget->window() == window &&
               !contains(overlay, widget) && (!top || contains(top, widget));
    };

    QWidget* target = allowed(entry.previous) ? entry.previous.data() : nullptr;
    if (!target)
        target = entry.previousPlace.find(window, allowed);
    if (!target && !entry.previousName.isEmpty()) {
        // The control was rebuilt: its namesake, when there is exactly one.
        QList<QWidget*> namesakes = (top ? top : window)->findChildren<QWidget*>(entry.previousName);
        namesakes.removeIf([&](const QWidget* widget) { return !allowed(widget); });
        if (namesakes.size() == 1)
            target = namesakes.first();
    }
    if (!target) {
        // The nearest parent still shown, preferring one that takes the focus itself.
        QWidget* shown = nullptr;
        for (const QPointer<QWidget>& parent : entry.previousParents) {
            if (!allowed(parent))
                continue;
            if (!shown)
                shown = parent;
            if (parent->focusPolicy() != Qt::NoFocus) {
                target = parent;
                break;
            }
        }
        if (!target)
            target = shown;
    }
    if (!target && top)
        target = keeper.focusTarget(top);
    if (!target)
        return;
    // The control itself as it is now; another one at its place with the row it was on.
    if (target == entry.previous)
        FocusPlace().giveFocus(target);
    else
        entry.previousPlace.giveFocus(target);
}

QWidget* topmost(QWidget* window) {
    return Keeper::instance().topmost(window);
}

bool moveWithin(QWidget* overlay, bool next) {
    QWidget* focus = overlay->window()->focusWidget();
    QList<QWidget*> stops = FocusChain::stops(overlay);
    stops.removeOne(overlay);
    // Nothing else to go to: the focus stays where it is.
    if (QWidget* to = FocusChain::step(stops, contains(overlay, focus) ? focus : nullptr, next))
        to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace OverlayFocus
