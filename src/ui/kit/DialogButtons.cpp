/*
 * Makes the dialogs' two kinds of push button, each with its font, cursor and style sheet set. The
 * caller places the button in a layout and connects it; the parent given here owns it.
 */
#include "DialogButtons.h"

#include "Theme.h"

namespace DialogButtons {

QPushButton* textButton(const QString& text, const QString& objectName, QWidget* parent, int pixelSize) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFont(Theme::font(pixelSize, QFont::Medium));
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setMinimumWidth(72);
    // The hover and focus rules weigh the same, so the later one wins: a focused button keeps its
    // focus colour under the mouse. With no border, that background is what marks the focus.
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 14px;"
                       " border-radius: 6px; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:focus { background: %3; }")
            .arg(Theme::lightBlue.name(), Theme::highlight.name(), Theme::buttonFocus.name()));
    return button;
}

QPushButton* saveButton(const QString& text, QWidget* parent, int pixelSize) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("saveButton"));
    button->setFont(Theme::font(pixelSize, QFont::Medium));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    // Numbers refer to positions in arg(), not to the order of use: %2, the disabled background,
    // first appears in the last rule. That rule changes colours only, so the border's width, the
    // radius and the padding stay and the button keeps its size when it is enabled or disabled.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %3; border: 1px solid %4;"
                                         " border-radius: 8px; padding: 6px 24px; }"
                                         "QPushButton:hover { background: %5; }"
                                         "QPushButton:disabled { background: %2; color: %6;"
                                         " border-color: %7; }")
                              .arg(Theme::saveEnabled.name(), Theme::saveDisabled.name(),
                                   Theme::saveText.name(), Theme::saveBorder.name(), Theme::saveHover.name(),
                                   Theme::disabledText.name(), Theme::valueBox.name()));
    return button;
}

} // namespace DialogButtons
