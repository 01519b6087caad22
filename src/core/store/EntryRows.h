#pragma once

#include "Eat.h"
#include "RawRows.h"
#include "ValueRanges.h"

#include <QString>

#include <SQLiteCpp/Database.h>
#include <cstdint>

// The entries of eat, eat2 or eat4 that a condition selects, for the reads of many rows (years of
// a diary): a row whose values EntryRow::read takes as they are stored becomes its entry at once;
// any other is read whole by EntryRow::read, which reads and tells it as every other reader of the
// table does.
class EntryRows {
public:
    // What is read. Energy: the day, weight and kcal alone (the rest stays 0, the name empty), for
    // sums of energy; only those values are checked, so a row damaged elsewhere is not told here.
    enum class Part { Whole, Energy };

    // The rows of "select ... from <table> <rest>" ("where day = ? order by clock"), whose
    // parameters bind() gives.
    EntryRows(SQLite::Database& db, const QString& table, const char* rest, Part part = Part::Whole);

    void bind(int index, std::int64_t value) { m_rows.bind(index, value); }
    bool next() { return m_rows.next(); }
    void reset() { m_rows.reset(); }

    // The entry of the row it stands on.
    Eat entry() const;

private:
    bool soundNumber(int column, const ValueRanges::Range& range, double& value) const;
    Eat readWhole() const;

    SQLite::Database& m_db;
    QString m_table;
    Part m_part;
    RawRows m_rows;
    ValueRanges::Range m_slot;
    ValueRanges::Range m_weight;
    ValueRanges::Range m_prote;
    ValueRanges::Range m_fat;
    ValueRanges::Range m_carb;
    ValueRanges::Range m_calo;
};
