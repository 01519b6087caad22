/*
 * Finds the check among the direct children of the page's window and runs it at once, before
 * returning.
 */
#include "ShowingCheck.h"

#include <QWidget>

#include <utility>

ShowingCheck::ShowingCheck(QWidget* window, std::function<void()> check)
    : QObject(window), m_check(std::move(check)) {}

void ShowingCheck::runFor(const QWidget* page) {
    if (auto* check = page->window()->findChild<ShowingCheck*>(QString(), Qt::FindDirectChildrenOnly))
        check->m_check();
}
