#pragma once

#include <QList>
#include <QWidget>

// Something shown inside the program's window over everything else in it: a dialog or a whole
// page. It blocks what lies beneath while shown (mouse, focus and keys), follows the window's
// size, handles Escape and Enter, gives the focus back on closing and deletes itself once closed.
// A wide window may instead dock it in a pane beside what opened it (a detail beside its list):
// docked, it is one part of the window among others and holds neither the window nor its keyboard.
class WindowOverlay : public QWidget {
    Q_OBJECT
public:
    // `context`: any widget of the window to cover.
    explicit WindowOverlay(QWidget* context);

    // Shows the overlay on top of everything in the window and gives it the focus.
    void open();
    // Hides and schedules deletion; emits closed() once.
    void close();
    // Leaves the overlay as Escape does: as its close or back button would.
    void leave() { escapePressed(); }
    bool isClosed() const { return m_closed; }
    // Whether a control of the overlay had the focus as it closed.
    bool hadFocusAtClose() const { return m_hadFocusAtClose; }

    // Into `pane`'s layout, shown, in place of covering the window; back over the window as open()
    // shows it. Either way the control that has the focus keeps it.
    void dock(QWidget* pane);
    void undock();
    bool isDocked() const { return m_docked; }

    // The overlays of type T currently open over a window, topmost last.
    template <typename T>
    static QList<T*> openOf(QWidget* context) {
        QList<T*> open;
        for (QObject* child : context->window()->children()) {
            auto* overlay = qobject_cast<T*>(child);
            if (overlay && overlay->isVisible() && !overlay->isClosed())
                open.append(overlay);
        }
        return open;
    }

Q_SIGNALS:
    void closed();

protected:
    // Escape: by default what a close button does.
    virtual void escapePressed() { close(); }
    // Enter: the focused button, or else the default button (a QPushButton with isDefault()).
    virtual void enterPressed();
    // After dock() or undock(): a look that differs docked follows.
    virtual void dockingChanged() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fitToWindow();

    bool m_closed = false;
    bool m_docked = false;
    bool m_hadFocusAtClose = false;
};
