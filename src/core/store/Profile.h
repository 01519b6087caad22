#pragma once

#include "RowMap.h"

#include <QString>

#include <cstdint>
#include <optional>

// The user profile (table profile; the program uses the first row). The three gram norms are
// derived in memory from the limit and the shares and never stored.
struct Profile {
    std::optional<std::int64_t> id;
    QString name = QStringLiteral("user");
    std::int64_t gender = 0; // 0 woman, otherwise man
    std::int64_t age = 30;
    std::int64_t height = 170;
    double weight = 65;
    std::int64_t mobile = 0;    // activity level 0..5
    std::int64_t dream = 1;     // goal: 0 lose, 1 keep, 2 gain
    std::int64_t limitCalo = 0; // kcal per day; after recomputation the limit in force
    std::int64_t autoCalo = 0;  // 1: the limit follows from the profile
    double normProto = 30;
    double normFat = 20;
    double normCarb = 50;

    double weightProto = 1.0;
    double weightFat = 1.0;
    double weightCarb = 1.0;

    static Profile fromRow(const RowMap& row);
    RowMap toRow() const;
    QString toString() const;

    // Copies the stored fields (id .. normCarb) into `target`, leaving its derived values.
    void copyInto(Profile& target) const;

    bool operator==(const Profile&) const = default;
};
