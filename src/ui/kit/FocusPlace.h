#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

// Where the keyboard focus is in a part of the window, told by the names on the way down to the
// control, so that the same control is found in the part built anew: the object names of the
// widgets between (unnamed ones are passed over), a row by its key rather than its name. When the
// row is gone (deleted), the same control of the row after it is found, or of the one before;
// when the control is gone, the first control of the nearest part still there. In an item view
// the place holds its current row too.
class FocusPlace {
public:
    // The dynamic property of a row that keys it among its siblings (an entry's id).
    static constexpr char rowKeyProperty[] = "focusRowKey";

    FocusPlace() = default;
    // The place of `widget` under `root`; empty when it is not inside.
    static FocusPlace of(const QWidget* widget, const QWidget* root);
    // The place of the focus under `root`, which then leaves it for nothing else: a part about to
    // be built anew gives it back by restore() with no control between announced or scrolled to.
    static FocusPlace take(QWidget* root);

    bool isEmpty() const { return m_steps.isEmpty(); }

    // The control at this place under `root`, or the nearest one there (see above), that
    // `allowed` accepts (by default any); null when none is left.
    QWidget* find(QWidget* root, const std::function<bool(const QWidget*)>& allowed = {}) const;
    // Gives the control found the focus (a control about to appear is shown at once) and an item
    // view its row again; whether there was one.
    bool restore(QWidget* root) const;
    // As restore(), for the control found elsewhere.
    void giveFocus(QWidget* control) const;

private:
    struct Step {
        QString name;
        QVariant key;
        // A row's siblings after it and before it (nearest first), by their keys.
        QList<QVariant> after;
        QList<QVariant> before;
    };

    QWidget* findExact(QWidget* root, const QList<Step>& steps,
                       const std::function<bool(const QWidget*)>& allowed) const;

    QList<Step> m_steps;
    int m_itemRow = -1;
};
