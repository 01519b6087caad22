/*
 * Edits the description of the recipe in the session state and stores it as part of the whole
 * recipe header. The constructor fills the field from currentRecipe; save() copies that header,
 * replaces the text in the copy and hands the copy to the recipe store. The state takes the copy
 * only after the store accepted it, so a failed save leaves the state, the dialog and the typed
 * text as they were.
 */
#include "DescriptionDialog.h"

#include "ui/kit/DialogButtons.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

DescriptionDialog::DescriptionDialog(QWidget* context, AppSession& session)
    : ModalOverlay(context, 500), m_session(session) {
    setObjectName(QStringLiteral("descriptionDialog"));
    const QString title = QStringLiteral("Приготовление / Описание");
    setAccessibleName(title);
    QToolButton* close = addHeader(title, 18, 50);
    connect(close, &QToolButton::clicked, this, &ModalOverlay::close);
    addDivider();

    m_field = new QPlainTextEdit(card());
    m_field->setObjectName(QStringLiteral("descriptionField"));
    m_field->setAccessibleName(QStringLiteral("Приготовление"));
    m_field->setFont(Theme::font(15));
    // Tab moves on to the save button instead of putting a tab character into the text.
    m_field->setTabChangesFocus(true);
    // A missing description reads as one space: the field starts empty then.
    const QString desc = session.state.currentRecipe.desc;
    // Trimming serves only the test for blank text: "  a " goes into the field with its spaces.
    m_field->setPlainText(desc.trimmed().isEmpty() ? QString() : desc);
    const int line = QFontMetrics(m_field->font()).lineSpacing();
    // Room for 10 to 20 lines of the field's own font plus 12 pixels: a line spacing of 20 gives
    // 212 to 412.
    m_field->setMinimumHeight(10 * line + 12);
    m_field->setMaximumHeight(20 * line + 12);
    cardLayout()->addSpacing(10);
    auto* fieldRow = new QVBoxLayout;
    fieldRow->setContentsMargins(10, 0, 10, 0);
    fieldRow->addWidget(m_field);
    cardLayout()->addLayout(fieldRow);
    cardLayout()->addSpacing(16);

    m_save = DialogButtons::saveButton(QStringLiteral("Сохранить"), card());
    cardLayout()->addWidget(m_save, 0, Qt::AlignHCenter);
    connect(m_save, &QPushButton::clicked, this, &DescriptionDialog::save);
}

DescriptionDialog* DescriptionDialog::open(QWidget* context, AppSession& session) {
    auto* dialog = new DescriptionDialog(context, session);
    // The static open() of this class hides the inherited one, so the base must be named.
    dialog->ModalOverlay::open();
    dialog->m_field->setFocus();
    return dialog;
}

void DescriptionDialog::save() {
    AppState& state = m_session.state;
    Name4 changed = state.currentRecipe;
    changed.desc = m_field->toPlainText();
    if (!guarded(this, [&] { m_session.stores.recipes.saveRecipe(changed); }))
        return;
    state.currentRecipe = changed;
    close();
}
