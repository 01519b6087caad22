#pragma once

#include <QObject>

class AppSession;
class QAction;
class QWidget;

// Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) of the window: the session's history one step back or
// forth, wherever the window's keyboard is, over a page drawn over the window too. Not while a
// dialog holds the window, nor while a text field has the focus: a field keeps its own undo. A
// step that cannot be taken back is told in a message bar.
class UndoActions final : public QObject {
    Q_OBJECT
public:
    UndoActions(QWidget* window, AppSession& session);

    QAction* undoAction() const { return m_undo; }
    QAction* redoAction() const { return m_redo; }

    // Whether the keys act now: no dialog over the window and no text field with the focus.
    bool keysAct() const;

private:
    void update();

    QWidget* m_window;
    AppSession& m_session;
    QAction* m_undo;
    QAction* m_redo;
};
