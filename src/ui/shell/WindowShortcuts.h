#pragma once

#include "ui/kit/CommandKeys.h"

#include <QObject>

#include <functional>

class HomeScreen;
class KeyCommands;
class QAction;
class QWidget;

// The keys of the whole window (CommandKeys), wherever its keyboard is: Ctrl+F, Ctrl+N, Ctrl+E,
// Ctrl+P and F2 go to the page in use (a page over the window; else the detail or pane the focus
// is in, then the tab shown), which does what its menu item does; Ctrl+1 … Ctrl+5 show the tabs;
// Alt+←/→, Ctrl+PgUp/PgDn and Ctrl+Home move the day of «План»; F1 and Ctrl+? list the keys;
// Ctrl+Q closes the window. While a dialog or the side menu holds the window only Ctrl+Q acts, and
// the keys go on to what has the focus.
class WindowShortcuts final : public QObject {
    Q_OBJECT
public:
    WindowShortcuts(QWidget* window, HomeScreen& home);

    // The action of a command's keys (for Ctrl+1 … Ctrl+5 the first tab's); null for the keys the
    // controls take themselves (Delete, the menu key, Escape) and for the history's.
    QAction* action(CommandKeys::Command command) const;

private:
    QAction* bind(const QString& objectName, const QList<QKeySequence>& keys, std::function<void()> run);
    void bindCommand(CommandKeys::Command command, std::function<void()> run);
    // Runs `command` on the first page in use that has something to do.
    void onPage(bool (KeyCommands::*command)());
    QList<KeyCommands*> pagesInUse() const;
    // «План» shown, nothing over it.
    bool dayInView() const;
    // No dialog nor the side menu over the window (a page over it has the keys).
    bool keysAct() const;
    void update();

    QWidget* m_window;
    HomeScreen& m_home;
    QList<QAction*> m_actions;
    QAction* m_quit = nullptr;
};
