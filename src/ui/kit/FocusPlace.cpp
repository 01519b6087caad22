#include "FocusPlace.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {

QVariant keyOf(const QWidget* widget) {
    return widget->property(FocusPlace::rowKeyProperty);
}

bool isNamed(const QWidget* widget) {
    return !widget->objectName().isEmpty() || keyOf(widget).isValid();
}

bool isInside(const QWidget* outer, const QWidget* widget) {
    return outer && widget && (outer == widget || outer->isAncestorOf(widget));
}

// Shown under `root`, or about to be: a control just added to a shown layout appears with the
// next turn of the event loop, and a part built anew gives the focus back before that.
bool showing(const QWidget* widget, const QWidget* root) {
    if (!root->isVisible() || !isInside(root, widget))
        return false;
    for (const QWidget* w = widget; w != root; w = w->parentWidget()) {
        if (w->isWindow() || (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            return false;
    }
    return true;
}

bool takesTabSoon(const QWidget* widget, const QWidget* root) {
    return widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() &&
           showing(widget, root);
}

// The first control under `widget`, in the order of the tree, that Tab stops at.
QWidget* firstStop(QWidget* widget, const QWidget* root, const std::function<bool(const QWidget*)>& allowed) {
    if (takesTabSoon(widget, root) && allowed(widget))
        return widget;
    for (QObject* child : widget->children()) {
        auto* inner = child->isWidgetType() ? static_cast<QWidget*>(child) : nullptr;
        if (!inner || inner->isWindow())
            continue;
        if (QWidget* found = firstStop(inner, root, allowed))
            return found;
    }
    return nullptr;
}

} // namespace

FocusPlace FocusPlace::of(const QWidget* widget, const QWidget* root) {
    FocusPlace place;
    if (!root || !widget || widget == root || !root->isAncestorOf(widget))
        return place;
    for (const QWidget* w = widget; w != root; w = w->parentWidget()) {
        if (!isNamed(w))
            continue;
        Step step{w->objectName(), keyOf(w), {}, {}};
        if (step.key.isValid() && w->parentWidget()) {
            // The rows beside it, for when it is gone.
            QList<QVariant> siblings;
            qsizetype at = -1;
            for (QObject* child : w->parentWidget()->children()) {
                const auto* sibling = child->isWidgetType() ? static_cast<QWidget*>(child) : nullptr;
                if (!sibling || !keyOf(sibling).isValid())
                    continue;
                if (sibling == w)
                    at = siblings.size();
                siblings.append(keyOf(sibling));
            }
            step.after = siblings.mid(at + 1);
            step.before = siblings.mid(0, at);
            std::reverse(step.before.begin(), step.before.end());
        }
        place.m_steps.prepend(step);
    }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget);
        view && view->currentIndex().isValid())
        place.m_itemRow = view->currentIndex().row();
    return place;
}

FocusPlace FocusPlace::take(QWidget* root) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == root || !isInside(root, focus))
        return {};
    FocusPlace place = of(focus, root);
    focus->clearFocus();
    return place;
}

QWidget* FocusPlace::findExact(QWidget* root, const QList<Step>& steps,
                               const std::function<bool(const QWidget*)>& allowed) const {
    // Down the tree, a named widget at a time; unnamed ones are passed through.
    const std::function<QWidget*(QWidget*, qsizetype)> descend = [&](QWidget* under,
                                                                     qsizetype at) -> QWidget* {
        for (QObject* object : under->children()) {
            auto* child = object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
            if (!child || child->isWindow())
                continue;
            if (!isNamed(child)) {
                if (QWidget* found = descend(child, at))
                    return found;
                continue;
            }
            const Step& step = steps.at(at);
            const bool same = step.key.isValid()
                                  ? keyOf(child) == step.key
                                  : !keyOf(child).isValid() && child->objectName() == step.name;
            if (!same)
                continue;
            if (at + 1 < steps.size()) {
                if (QWidget* found = descend(child, at + 1))
                    return found;
            } else if (child->isEnabled() && showing(child, root) && allowed(child)) {
                return child;
            }
        }
        return nullptr;
    };
    return steps.isEmpty() ? nullptr : descend(root, 0);
}

QWidget* FocusPlace::find(QWidget* root, const std::function<bool(const QWidget*)>& allowed) const {
    if (isEmpty() || !root)
        return nullptr;
    const auto accepts = [&](const QWidget* widget) { return !allowed || allowed(widget); };
    if (QWidget* same = findExact(root, m_steps, accepts))
        return same;
    // The row is gone: the same control of the next row, else of the one before.
    for (qsizetype keyed = m_steps.size() - 1; keyed >= 0; --keyed) {
        if (!m_steps.at(keyed).key.isValid())
            continue;
        QList<QVariant> others = m_steps.at(keyed).after + m_steps.at(keyed).before;
        for (const QVariant& other : std::as_const(others)) {
            QList<Step> steps = m_steps;
            steps[keyed].key = other;
            if (QWidget* beside = findExact(root, steps, accepts))
                return beside;
        }
        break;
    }
    // The control is gone: the first control of the nearest part still there.
    for (qsizetype length = m_steps.size() - 1; length >= 1; --length) {
        QWidget* part = findExact(root, m_steps.mid(0, length), [](const QWidget*) { return true; });
        if (!part)
            continue;
        if (QWidget* first = firstStop(part, root, accepts))
            return first;
    }
    return nullptr;
}

void FocusPlace::giveFocus(QWidget* control) const {
    if (!control)
        return;
    // A control about to appear is shown now, as its layout would do in a moment: a hidden one
    // would only take the focus once it appears.
    QList<QWidget*> pending;
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->isHidden())
            pending.prepend(w);
    }
    for (QWidget* w : std::as_const(pending))
        w->show();
    if (auto* view = qobject_cast<QAbstractItemView*>(control); view && m_itemRow >= 0 && view->model()) {
        const int rows = view->model()->rowCount(view->rootIndex());
        if (rows > 0)
            view->setCurrentIndex(view->model()->index(std::min(m_itemRow, rows - 1), 0, view->rootIndex()));
    }
    control->setFocus(Qt::OtherFocusReason);
}

bool FocusPlace::restore(QWidget* root) const {
    QWidget* control = find(root);
    giveFocus(control);
    return control != nullptr;
}
