#include "ProductNameSaves.h"

#include "ui/kit/Guarded.h"
#include "ui/state/AppSession.h"

#include <utility>

namespace ProductNameSaves {

NameDialog::Save copy(AppSession& session, ProductStore::Table table, Food product) {
    return [&session, table, product = std::move(product)](NameDialog& dialog,
                                                           const QString& name) -> QString {
        bool copied = false;
        if (!guarded(&dialog, [&] { copied = session.stores.products.copyProduct(table, product, name); }))
            return QStringLiteral("\n"); // the database failure is told in a message bar
        if (!copied)
            return QStringLiteral("Такой продукт уже сущеструет,\nукажите другое название");
        return QString();
    };
}

} // namespace ProductNameSaves
