#pragma once

#include "ui/shell/HomeScreen.h"
#include "ui/shell/SideMenu.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

// Chooses the enabled item `label` of a built menu, as a click on it would.
inline void chooseMenuItem(QMenu& menu, const QString& label) {
    for (QAction* action : menu.actions()) {
        if (action->text() == label) {
            ASSERT_TRUE(action->isEnabled()) << label.toStdString();
            action->trigger();
            return;
        }
    }
    FAIL() << "no item " << label.toStdString();
}

// Opens the side menu and clicks its item `objectName`.
inline void tapSideMenuItem(HomeScreen& home, const char* objectName) {
    home.openSideMenu();
    auto* item = home.sideMenu()->findChild<QToolButton*>(QString::fromLatin1(objectName));
    ASSERT_NE(item, nullptr) << objectName;
    QTest::mouseClick(item, Qt::LeftButton);
}
