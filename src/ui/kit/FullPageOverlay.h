#pragma once

#include "WindowOverlay.h"

// A page shown over the whole window, above the current screen and its tab bar, as a pushed
// route covers its parent. A window wider than a phone's shows it as a dialog of its own width,
// centred over the dimmed window; docked beside a list it fills its pane.
class FullPageOverlay : public WindowOverlay {
    Q_OBJECT
public:
    // `context`: any widget of the window to cover.
    explicit FullPageOverlay(QWidget* context);

    // The page's width as a dialog of a wide window (a readable column unless told otherwise).
    void setDialogWidth(int width);
    // Where the page's content is: the whole page, or the dialog in the middle of the window.
    QRect contentArea() const;

    // The pages currently open over a window, topmost last (tests find them this way).
    static QList<FullPageOverlay*> openPages(QWidget* context) { return openOf<FullPageOverlay>(context); }
    // Whether `widget` lies beneath the topmost page open over its window: out of sight, and out
    // of reach of assistive tools too.
    static bool covers(const QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dockingChanged() override;

private:
    void present();

    int m_dialogWidth;
    bool m_asDialog = false;
    // The page's own margins, around which the dialog's are laid.
    QMargins m_ownMargins;
    bool m_ownMarginsKnown = false;
};
