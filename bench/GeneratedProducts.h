#pragma once

#include "core/store/Eat.h"

#include <QList>

// Products with distinct names and varied values, spread over `mealSlots` meal slots: the same
// ones bench/openpyxl_workbook.py makes.
inline QList<Eat> products(int count, int mealSlots = 1) {
    QList<Eat> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        Eat e;
        e.clock = mealSlots > 1 ? i * mealSlots / count : 0;
        e.weight = 100 + (i * 13) % 200;
        e.name = QStringLiteral("Продукт %1, тестовый").arg(i);
        e.prote = (i * 37 % 3000) / 100.0;
        e.fat = (i * 53 % 4000) / 100.0;
        e.carb = (i * 71 % 8000) / 100.0;
        e.calo = (i * 97 % 90000) / 100.0 + 1;
        entries.append(e);
    }
    return entries;
}
