/*
 * Makes the two button styles that dialogs share: a flat coloured text and a filled save button.
 * Both take their main colours from Theme and leave the click connection and placement to the
 * caller.
 */
#include "DialogButtons.h"

#include "Theme.h"

namespace DialogButtons {

// The object name is a parameter because one dialog often holds several of these, such as cancel
// and ok. The style removes the border, so keyboard focus is shown by a background change instead.
QPushButton* textButton(const QString& text, const QString& objectName, QWidget* parent, int pixelSize) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFont(Theme::font(pixelSize, QFont::Medium));
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setMinimumWidth(72);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 14px;"
                                         " border-radius: 6px; }"
                                         "QPushButton:hover { background: #333A4A; }"
                                         "QPushButton:focus { background: #2C3344; }")
                              .arg(Theme::lightBlue.name()));
    return button;
}

// The look for the disabled state is part of the style, so callers only need setEnabled() to
// switch it. The object name is fixed as saveButton.
QPushButton* saveButton(const QString& text, QWidget* parent, int pixelSize) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("saveButton"));
    button->setFont(Theme::font(pixelSize, QFont::Medium));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: #E8F5E9; border: 1px solid #2E7D32;"
                       " border-radius: 8px; padding: 6px 24px; }"
                       "QPushButton:hover { background: #0A4A0A; }"
                       "QPushButton:disabled { background: %2; color: #616161;"
                       " border-color: #303030; }")
            .arg(Theme::saveEnabled.name(), Theme::saveDisabled.name()));
    return button;
}

} // namespace DialogButtons
