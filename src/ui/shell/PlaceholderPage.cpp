/*
 * Stacks an app bar, given the session's buffer, over a stretch that takes the remaining height
 * and so holds the bar at the top.
 */
#include "PlaceholderPage.h"

#include "ui/kit/AppBar.h"
#include "ui/kit/Theme.h"

#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(AppSession& session, char32_t icon, const QString& title, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("placeholderPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppBar(session.buffer, icon, Theme::lightBlue, title, this));
    layout->addStretch(1);
}
