#include "DiaryWindow.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

DiaryWindow::DiaryWindow(const QList<Eat>& dayEntries) {
    session.state.currentDay = 19800;
    session.state.fullView = true;
    session.state.activeListMode = ListMode::Day;
    session.state.collapsedSlots = {false, false, false, false, false};
    for (Eat entry : dayEntries) {
        entry.day = session.state.currentDay;
        session.saveEntry(entry);
    }
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    AppState::call(session.state.refreshDay);
}

QWidget* DiaryWindow::focus() {
    return QApplication::focusWidget();
}
