#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

// The keys of the commands the whole window knows, as the window binds them and as the menus
// show them beside the items that do the same.
namespace CommandKeys {

enum class Command {
    Find,        // search in the tab shown
    Add,         // a food into the meal slot in use, a product on «Продукты»
    Delete,      // the focused row, asking first
    Rename,      // the focused ration or recipe, or the one open
    Export,      // the tab's workbook
    Print,       // the day or the ration
    Undo,        // the last change taken back
    Redo,        // and made again
    PreviousDay, // on «План»
    NextDay,
    Today,
    Tab,  // Ctrl+1 … Ctrl+5: the tabs
    Menu, // the focused row's menu
    Back, // the topmost dialog or page closed, a detail left
    Keys, // the list of keys
    Quit,
};

// The keys of `command`, the first the one shown (for Ctrl+1 … Ctrl+5 the first tab's).
QList<QKeySequence> keys(Command command);
// How the keys are written: "Ctrl+E", "Delete", "Alt+←".
QString text(Command command);
// What the command does, as the list of keys says it.
QString description(Command command);
// Every command, in the order the list of keys gives them.
QList<Command> all();

} // namespace CommandKeys
