/*
 * Converts a profile between its database row and the struct, and prints it for diagnostics.
 * Reading goes through RecordRow, which takes the columns one by one and reports on the row at the
 * end; writing builds a row map under the same column names. The three gram norms take no part in
 * any of this, so a profile read from a row has their initial values until they are computed.
 */
#include "Profile.h"

#include "RecordRow.h"
#include "RowReader.h"

using RowReader::show;

// The values passed beside the column names are not all the struct's own defaults: age passes 0
// where a new Profile has 30, and height 0 where it has 170, while the shares 30, 20 and 50 match.
Profile Profile::fromRow(const RowMap& row) {
    RecordRow read(row, QStringLiteral("profile"));
    Profile profile;
    profile.id = read.optionalInteger(QStringLiteral("id"));
    profile.name = read.name(QStringLiteral("name"), QStringLiteral("?"));
    profile.gender = read.integer(QStringLiteral("gender"), 0);
    profile.age = read.integer(QStringLiteral("age"), 0);
    profile.height = read.integer(QStringLiteral("height"), 0);
    profile.weight = read.number(QStringLiteral("weight"), 0);
    profile.mobile = read.integer(QStringLiteral("mobile"), 0);
    profile.dream = read.integer(QStringLiteral("dream"), 0);
    profile.limitCalo = read.integer(QStringLiteral("limitCalo"), 0);
    profile.autoCalo = read.integer(QStringLiteral("autoCalo"), 0);
    profile.normProto = read.number(QStringLiteral("normProto"), 30);
    profile.normFat = read.number(QStringLiteral("normFat"), 20);
    profile.normCarb = read.number(QStringLiteral("normCarb"), 50);
    // The report comes after the last read, so that it can cover every column, and after the name
    // is known, since its label quotes it.
    read.report(QStringLiteral("профиля ") + RecordRow::quoted(profile.name));
    return profile;
}

// An absent id becomes a null value, which lets the database assign one on insert. The integers
// are named as qint64 because std::int64_t can be a different type of the same size, and the
// variant would then hold another type.
RowMap Profile::toRow() const {
    return {{QStringLiteral("id"), id ? QVariant::fromValue<qint64>(*id) : QVariant()},
            {QStringLiteral("name"), name},
            {QStringLiteral("gender"), QVariant::fromValue<qint64>(gender)},
            {QStringLiteral("age"), QVariant::fromValue<qint64>(age)},
            {QStringLiteral("height"), QVariant::fromValue<qint64>(height)},
            {QStringLiteral("weight"), weight},
            {QStringLiteral("mobile"), QVariant::fromValue<qint64>(mobile)},
            {QStringLiteral("dream"), QVariant::fromValue<qint64>(dream)},
            {QStringLiteral("limitCalo"), QVariant::fromValue<qint64>(limitCalo)},
            {QStringLiteral("autoCalo"), QVariant::fromValue<qint64>(autoCalo)},
            {QStringLiteral("normProto"), normProto},
            {QStringLiteral("normFat"), normFat},
            {QStringLiteral("normCarb"), normCarb}};
}

QString Profile::toString() const {
    return QStringLiteral("Profile( id: ") + show(id) + QStringLiteral(" name: ") + name +
           QStringLiteral(", gender: ") + QString::number(gender) + QStringLiteral(", age: ") +
           QString::number(age) + QStringLiteral(", height: ") + QString::number(height) +
           QStringLiteral(", weight: ") + show(weight) + QStringLiteral(", mobile: ") +
           QString::number(mobile) + QStringLiteral(", dream: ") + QString::number(dream) +
           QStringLiteral(", limitCalo: ") + QString::number(limitCalo) + QStringLiteral(", autoCalo: ") +
           QString::number(autoCalo) + QStringLiteral(", normProto: ") + show(normProto) +
           QStringLiteral(", normFat: ") + show(normFat) + QStringLiteral(", normCarb: ") + show(normCarb) +
           QStringLiteral(" )");
}

// A stored field added to the struct has to be added here as well as in fromRow() and toRow(), or
// the target silently keeps its old value.
void Profile::copyInto(Profile& target) const {
    target.id = id;
    target.name = name;
    target.gender = gender;
    target.age = age;
    target.height = height;
    target.weight = weight;
    target.mobile = mobile;
    target.dream = dream;
    target.limitCalo = limitCalo;
    target.autoCalo = autoCalo;
    target.normProto = normProto;
    target.normFat = normFat;
    target.normCarb = normCarb;
}
