/*
 * Climbs from a widget, itself included, to its nearest host; null gives null.
 */
#include "SideMenuHost.h"

#include <QWidget>

SideMenuHost* SideMenuHost::of(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* host = dynamic_cast<SideMenuHost*>(w))
            return host;
    }
    return nullptr;
}
