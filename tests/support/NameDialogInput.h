#pragma once

#include "TypeText.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/RuleTextEdit.h"

#include <QString>
#include <QWidget>

// The Name Dialog open on top of `window`, or null.
inline NameDialog* openNameDialog(QWidget* window) {
    const QList<ModalOverlay*> open = ModalOverlay::openOverlays(window);
    return open.isEmpty() ? nullptr : qobject_cast<NameDialog*>(open.last());
}

// Types `name` over the text the dialog offered.
inline void replaceName(NameDialog* dialog, const QString& name) {
    dialog->field()->selectAll();
    typeText(dialog->field(), name);
}

// Types `name` into the Name Dialog open on `window` and presses "Сохранить". The answer: empty
// when the dialog closed, otherwise the text of its message line.
inline QString submitName(QWidget* window, const QString& name) {
    NameDialog* dialog = openNameDialog(window);
    if (!dialog)
        return QStringLiteral("(no Name Dialog open)");
    replaceName(dialog, name);
    dialog->save();
    return ModalOverlay::openOverlays(window).contains(dialog) ? dialog->message() : QString();
}
