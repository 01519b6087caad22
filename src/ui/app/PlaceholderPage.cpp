/*
 * Shows only a centred title on an otherwise empty page; the label sits in a layout and stays
 * centred on resize.
 */
#include "PlaceholderPage.h"

#include "Theme.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("placeholderPage"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(title, this);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Theme::font(20));
    layout->addWidget(label);
}
