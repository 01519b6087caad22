#pragma once

#include "RowMap.h"

#include <QString>

#include <cstdint>

// A ration header (table name2). Its entries are the eat2 rows whose day is this id; calo and
// ratio keep the ration's totals as display texts.
struct TemplateName {
    std::int64_t id = 0;
    QString name = QStringLiteral(" ");
    QString calo = QStringLiteral(" ");
    QString ratio = QStringLiteral(" ");

    static TemplateName fromRow(const RowMap& row);
    RowMap toRow() const;
    QString toString() const;

    bool operator==(const TemplateName&) const = default;
};
