/*
 * Hangs the window-wide keys on the window as QActions and decides at each key press who acts on
 * it. The constructor binds the keys once; bind() puts each action into m_actions, which action()
 * searches by object name and update() switches on and off. Page commands go through onPage(),
 * which offers them to the pages from pagesInUse() until one accepts. What lies over the window,
 * as OverlayFocus::topmost() tells it, governs all of this, and m_quit alone is exempt.
 */
#include "WindowShortcuts.h"

#include "HomeScreen.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/KeyCommands.h"
#include "ui/kit/KeysDialog.h"
#include "ui/kit/OverlayFocus.h"

#include <QAction>
#include <QApplication>

using CommandKeys::Command;

WindowShortcuts::WindowShortcuts(QWidget* window, HomeScreen& home)
    : QObject(window), m_window(window), m_home(home) {
    bindCommand(Command::Find, [this] { onPage(&KeyCommands::findInPage); });
    bindCommand(Command::Add, [this] { onPage(&KeyCommands::addToPage); });
    bindCommand(Command::Export, [this] { onPage(&KeyCommands::exportPage); });
    bindCommand(Command::Print, [this] { onPage(&KeyCommands::printPage); });
    bindCommand(Command::Rename, [this] { onPage(&KeyCommands::renameInPage); });
    // Gives null unless tab 0 is shown with nothing over it, so a day key pressed elsewhere does
    // nothing. The static_cast rests on page 0 being the PlanTabPage.
    const auto day = [this] {
        return dayInView() ? static_cast<PlanTabPage*>(m_home.page(0))->body() : nullptr;
    };
    bindCommand(Command::PreviousDay, [day] {
        if (DayDiaryBody* shown = day())
            shown->previousDay();
    });
    bindCommand(Command::NextDay, [day] {
        if (DayDiaryBody* shown = day())
            shown->nextDay();
    });
    bindCommand(Command::Today, [day] {
        if (DayDiaryBody* shown = day())
            shown->showToday();
    });
    for (int tab = 0; tab < 5; ++tab) {
        // Tabs count from 0 and the keys from 1: tab 0 gets Ctrl+1 as tabAction0, tab 4 gets
        // Ctrl+5 as tabAction4.
        bind(QStringLiteral("tabAction%1").arg(tab), {QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + tab))},
             [this, tab] {
                 // keysAct() lets the keys through under a full page, so a switch of the tab
                 // hidden beneath it has to be stopped here.
                 if (!OverlayFocus::topmost(m_window))
                     m_home.showTab(tab);
             });
    }
    bindCommand(Command::Keys, [this] { KeysDialog::open(m_window); });
    m_quit =
        bind(QStringLiteral("quitAction"), CommandKeys::keys(Command::Quit), [this] { m_window->close(); });
    // A dialog that opens takes the focus: the keys wait until it is gone.
    connect(qApp, &QApplication::focusChanged, this, &WindowShortcuts::update);
    // Comes after m_quit is set: update() knows the quit action by that pointer and could
    // otherwise disable it with the rest.
    update();
}

QAction* WindowShortcuts::bind(const QString& objectName, const QList<QKeySequence>& keys,
                               std::function<void()> run) {
    auto* action = new QAction(m_window);
    action->setObjectName(objectName);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // Checked again as the keys come: a dialog may have opened without taking the focus.
    connect(action, &QAction::triggered, this, [this, action, run = std::move(run)] {
        // m_quit is read when the key comes, not when it is bound, so the quit action is
        // recognised although bind() returns before m_quit is assigned.
        if (action == m_quit || keysAct())
            run();
    });
    m_window->addAction(action);
    m_actions.append(action);
    return action;
}

namespace {

QString actionName(Command command) {
    switch (command) {
    case Command::Find:
        return QStringLiteral("findAction");
    case Command::Add:
        return QStringLiteral("addAction");
    case Command::Export:
        return QStringLiteral("exportAction");
    case Command::Print:
        return QStringLiteral("printAction");
    case Command::Rename:
        return QStringLiteral("renameAction");
    case Command::PreviousDay:
        return QStringLiteral("previousDayAction");
    case Command::NextDay:
        return QStringLiteral("nextDayAction");
    case Command::Today:
        return QStringLiteral("todayAction");
    case Command::Keys:
        return QStringLiteral("keysAction");
    case Command::Quit:
        return QStringLiteral("quitAction");
    case Command::Tab:
        return QStringLiteral("tabAction0");
    default:
        // An empty name stands for a command that has no action here; action() answers null for
        // it.
        return {};
    }
}

} // namespace

void WindowShortcuts::bindCommand(Command command, std::function<void()> run) {
    bind(actionName(command), CommandKeys::keys(command), std::move(run));
}

QAction* WindowShortcuts::action(Command command) const {
    const QString name = actionName(command);
    for (QAction* action : m_actions) {
        if (!name.isEmpty() && action->objectName() == name)
            return action;
    }
    return nullptr;
}

bool WindowShortcuts::dayInView() const {
    return m_home.currentTab() == 0 && m_home.page(0) && !OverlayFocus::topmost(m_window);
}

QList<KeyCommands*> WindowShortcuts::pagesInUse() const {
    // A page over the window has the keys alone.
    if (QWidget* top = OverlayFocus::topmost(m_window)) {
        // KeyCommands is a base beside the widget class, as in ShoppingPage, so the cast goes
        // across the hierarchy. An overlay that is no KeyCommands yields an empty list, and the
        // tab beneath is not asked.
        auto* page = dynamic_cast<KeyCommands*>(top);
        return page ? QList<KeyCommands*>{page} : QList<KeyCommands*>{};
    }
    QList<KeyCommands*> pages;
    // Climbs from the focused widget towards the window, so the innermost page is asked first. The
    // shown tab comes last, and is skipped if the climb has already met it.
    for (QWidget* widget = QApplication::focusWidget(); widget && widget != m_window;
         widget = widget->parentWidget()) {
        if (auto* page = dynamic_cast<KeyCommands*>(widget); page && !pages.contains(page))
            pages.append(page);
    }
    if (auto* tab = dynamic_cast<KeyCommands*>(m_home.page(m_home.currentTab())); tab && !pages.contains(tab))
        pages.append(tab);
    return pages;
}

void WindowShortcuts::onPage(bool (KeyCommands::*command)()) {
    for (KeyCommands* page : pagesInUse()) {
        // False means the page had nothing to do, and the next one is asked; true ends the search,
        // so one key press acts on one page.
        if ((page->*command)())
            return;
    }
}

bool WindowShortcuts::keysAct() const {
    QWidget* top = OverlayFocus::topmost(m_window);
    return !top || qobject_cast<FullPageOverlay*>(top);
}

void WindowShortcuts::update() {
    // A dialog or the side menu holds the window: its keys are its own, but for closing the window.
    const bool act = keysAct();
    for (QAction* action : std::as_const(m_actions)) {
        // A disabled action gives up its shortcut, which lets the key reach the focused widget.
        if (action != m_quit)
            action->setEnabled(act);
    }
}
