/*
 * Stacks an app bar over the day's body and forwards page commands to them. The body holds the
 * day's entries, which the menu, export and printing all work on, so the menu and the keys give
 * the same results.
 */
#include "PlanTabPage.h"

#include "DayDiaryBody.h"
#include "DayMenu.h"
#include "ui/kit/AppBar.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QVBoxLayout>

PlanTabPage::PlanTabPage(AppSession& session, QWidget* parent) : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("planTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new AppBar(session.buffer, Icons::Plan, Theme::lightBlue,
                          QStringLiteral("План питания, калькулятор калорий."), this);
    // The bar exists before m_body is set, so the builder, which dereferences m_body, must not run
    // until the constructor has finished.
    m_appBar->setMenuBuilder([this](QMenu* menu) { buildMenu(menu); });
    layout->addWidget(m_appBar);
    m_body = new DayDiaryBody(session, this);
    layout->addWidget(m_body, 1);
}

void PlanTabPage::rebuild() {
    m_body->rebuild();
}

void PlanTabPage::buildMenu(QMenu* menu) {
    DayMenu::build(menu, m_session, *m_body);
}

bool PlanTabPage::findInPage() {
    // The day's search is the product search for a meal.
    return addToPage();
}

bool PlanTabPage::addToPage() {
    return m_body->addToSlotInUse();
}

bool PlanTabPage::exportPage() {
    return DayMenu::exportDay(m_session, *m_body, false);
}

bool PlanTabPage::printPage() {
    return DayMenu::printDay(m_session, *m_body);
}
