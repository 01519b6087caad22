/*
 * Fills the page with the theme background so that the screen beneath does not show through.
 */
#include "FullPageOverlay.h"

#include "Theme.h"

FullPageOverlay::FullPageOverlay(QWidget* context) : WindowOverlay(context) {
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Theme::background);
    setPalette(p);
}
