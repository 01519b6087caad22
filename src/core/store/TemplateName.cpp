/*
 * Converts a ration header between a table row and the struct, using the same four column names in
 * both directions, and gives a one-line text of it.
 */
#include "TemplateName.h"

#include "RecordRow.h"

TemplateName TemplateName::fromRow(const RowMap& row) {
    RecordRow read(row, QStringLiteral("name2"));
    TemplateName ration;
    ration.id = read.integer(QStringLiteral("id"), 0);
    ration.name = read.name(QStringLiteral("name"), QStringLiteral(" "));
    ration.calo = read.text(QStringLiteral("calo"), QStringLiteral(" "));
    // These reads come before the check below, so damaged() can speak for the whole row and the
    // report can quote the name already read.
    ration.ratio = read.text(QStringLiteral("ratio"), QStringLiteral(" "));
    // The place is named only for a damaged row: lists of thousands of rows are read whole.
    if (read.damaged())
        read.report(QStringLiteral("рациона ") + RecordRow::quoted(ration.name));
    return ration;
}

RowMap TemplateName::toRow() const {
    // The explicit qint64 settles the variant's type: where std::int64_t is long, QVariant's
    // constructors would be ambiguous.
    return {{QStringLiteral("id"), QVariant::fromValue<qint64>(id)},
            {QStringLiteral("name"), name},
            {QStringLiteral("calo"), calo},
            {QStringLiteral("ratio"), ratio}};
}

QString TemplateName::toString() const {
    return QStringLiteral("TemplateName(id: ") + QString::number(id) + QStringLiteral(", name: ") + name +
           QStringLiteral(", calo: ") + calo + QStringLiteral(", ratio: ") + ratio + QStringLiteral(")");
}
