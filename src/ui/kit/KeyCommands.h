#pragma once

// What a page does for the window's command keys (CommandKeys): each returns whether the page had
// something to do, and the window goes on to the next page that may (a detail's, then its tab's).
// A page does what its menu item does, and nothing where the item is disabled.
class KeyCommands {
public:
    // Ctrl+F: the page's search (a field's text selected for a new one).
    virtual bool findInPage() { return false; }
    // Ctrl+N: a food into the meal slot in use, or what the page adds.
    virtual bool addToPage() { return false; }
    // Ctrl+E, Ctrl+P: the page's workbook and its print.
    virtual bool exportPage() { return false; }
    virtual bool printPage() { return false; }
    // F2: the focused row's or the open item's new name.
    virtual bool renameInPage() { return false; }

protected:
    ~KeyCommands() = default;
};
