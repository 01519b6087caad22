/*
 * Both setters return early on an unchanged value, so viewChanged() means a real switch.
 */
#include "AppState.h"

void AppState::setFullView(bool full) {
    if (full == m_fullView)
        return;
    m_fullView = full;
    emit viewChanged();
}

void AppState::setEntrySelectMode(bool on) {
    if (on == m_entrySelectMode)
        return;
    m_entrySelectMode = on;
    emit viewChanged();
}
