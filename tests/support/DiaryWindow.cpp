/*
 * Fills the session under an already built window, then shows it and waits until it is active,
 * since keyboard focus depends on that.
 */
#include "DiaryWindow.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

DiaryWindow::DiaryWindow(const QList<Eat>& dayEntries) {
    session.day.show(19800);
    session.state.setFullView(true);
    session.state.collapsedSlots = {false, false, false, false, false};
    for (Eat entry : dayEntries) {
        // The shown day replaces whatever day the entry came with.
        entry.day = session.day.number();
        session.stores.day.saveEntry(entry);
    }
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

QWidget* DiaryWindow::focus() {
    return QApplication::focusWidget();
}
