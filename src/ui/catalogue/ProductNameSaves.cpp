#include "ProductNameSaves.h"

#include "ui/kit/Guarded.h"
#include "ui/state/AppSession.h"

namespace ProductNameSaves {

QString copyProduct(QWidget* context, AppSession& session, const QString& name) {
    AppState& state = session.state;
    bool copied = false;
    if (!guarded(context, [&] {
            copied = session.stores.products.copyProduct(ProductStore::tableOf(state.generalProductsSelected),
                                                         state.currentProduct, name);
        }))
        return QStringLiteral("\n"); // the database failure is told in a message bar
    if (!copied)
        return QStringLiteral("Такой продукт уже сущеструет,\nукажите другое название");
    return QString();
}

} // namespace ProductNameSaves
