#include "TemplateName.h"

#include "RowReader.h"

using namespace RowReader;

TemplateName TemplateName::fromRow(const RowMap& row) {
    TemplateName ration;
    ration.id = integer(row, QStringLiteral("id"), 0);
    ration.name = text(row, QStringLiteral("name"), QStringLiteral(" "));
    ration.calo = text(row, QStringLiteral("calo"), QStringLiteral(" "));
    ration.ratio = text(row, QStringLiteral("ratio"), QStringLiteral(" "));
    return ration;
}

RowMap TemplateName::toRow() const {
    return {{QStringLiteral("id"), QVariant::fromValue<qint64>(id)},
            {QStringLiteral("name"), name},
            {QStringLiteral("calo"), calo},
            {QStringLiteral("ratio"), ratio}};
}

QString TemplateName::toString() const {
    return QStringLiteral("TemplateName(id: ") + QString::number(id) + QStringLiteral(", name: ") + name +
           QStringLiteral(", calo: ") + calo + QStringLiteral(", ratio: ") + ratio + QStringLiteral(")");
}
