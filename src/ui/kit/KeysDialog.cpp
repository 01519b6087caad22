/*
 * Fills a modal card with a header and one grid row for each command CommandKeys lists, the keys
 * first and the description beside them, so a command added to that list appears here with no
 * change. The constructor only builds the card; the static open also opens it.
 */
#include "KeysDialog.h"

#include "CommandKeys.h"
#include "Theme.h"
#include "WrappingLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

KeysDialog::KeysDialog(QWidget* context) : ModalOverlay(context, 440) {
    setObjectName(QStringLiteral("keysDialog"));
    const QString title = QStringLiteral("Сочетания клавиш");
    setAccessibleName(title);
    QToolButton* closeButton = addHeader(title, 20, 44);
    // addHeader only makes the button, so closing is connected here.
    connect(closeButton, &QToolButton::clicked, this, &ModalOverlay::close);
    addDivider();

    auto* grid = new QGridLayout;
    // The card's layout has no side margins, so the grid brings its own; below, its 16 add to the
    // card's 16, leaving 32.
    grid->setContentsMargins(20, 12, 20, 16);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(6);
    int line = 0;
    for (const CommandKeys::Command command : CommandKeys::all()) {
        auto* keys = new QLabel(CommandKeys::text(command), card());
        keys->setObjectName(QStringLiteral("keysText"));
        keys->setFont(Theme::font(14, QFont::Medium));
        Theme::setTextColor(keys, Theme::lightBlue);
        auto* what = new WrappingLabel(CommandKeys::description(command), card());
        what->setObjectName(QStringLiteral("keysDescription"));
        what->setFont(Theme::font(14));
        // Read as one line: what the keys do, then the keys.
        what->setAccessibleName(CommandKeys::description(command) + QStringLiteral(": ") +
                                CommandKeys::text(command));
        grid->addWidget(keys, line, 0, Qt::AlignLeft | Qt::AlignTop);
        // Filling its cell: the height follows the width it is given.
        grid->addWidget(what, line, 1);
        ++line;
    }
    grid->setColumnStretch(1, 1);
    cardLayout()->addLayout(grid);
}

KeysDialog* KeysDialog::open(QWidget* context) {
    auto* dialog = new KeysDialog(context);
    // Qualified because the static open of this class hides the inherited one.
    dialog->ModalOverlay::open();
    return dialog;
}
