#pragma once

#include "TypeText.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/entry/QuickAddDialog.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/nutrition/MealGroupView.h"

#include <QPushButton>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

// What a user does to add a food to a list: taps the add area of the list's group `group`,
// types `query` into the product search that opens over `window`, chooses the first food found
// and saves 100 g of it in the quick add dialog. Returns the food's name; empty (and a failure)
// when a step finds nothing to go on with.
inline QString addBySearch(QWidget* window, EntryListBody* list, int group, const QString& query) {
    QTest::mouseClick(list->groupViews().at(group)->findChild<QWidget*>(QStringLiteral("addArea")),
                      Qt::LeftButton);
    const QList<FullPageOverlay*> pages = FullPageOverlay::openPages(window);
    auto* search = pages.isEmpty() ? nullptr : qobject_cast<ProductSearchPage*>(pages.last());
    if (!search) {
        ADD_FAILURE() << "no product search open";
        return {};
    }
    typeText(search->queryField(), query);
    if (search->results().isEmpty()) {
        ADD_FAILURE() << "the search found nothing";
        return {};
    }
    const QString name = search->results().first().name;
    search->choose(0);
    const QList<ModalOverlay*> open = ModalOverlay::openOverlays(window);
    auto* add = open.isEmpty() ? nullptr : qobject_cast<QuickAddDialog*>(open.last());
    if (!add) {
        ADD_FAILURE() << "no quick add dialog open";
        return {};
    }
    QTest::mouseClick(add->saveButton(), Qt::LeftButton);
    return name;
}
