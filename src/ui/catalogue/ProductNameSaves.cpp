/*
 * Builds the name dialog's save step: the closure owns its product but only refers to the session,
 * which must outlive it, and turns a failure, a refused name or success into an outcome.
 */
#include "ProductNameSaves.h"

#include "ui/kit/Guarded.h"
#include "ui/state/AppSession.h"

#include <utility>

namespace ProductNameSaves {

NameDialog::Save copy(AppSession& session, ProductStore::Table table, Food product) {
    return [&session, table, product = std::move(product)](NameDialog& dialog, const QString& name) {
        bool copied = false;
        if (!guarded(&dialog, [&] { copied = session.copyProduct(table, product, name); }))
            return NameSaveOutcome::stayOpen();
        if (!copied)
            return NameSaveOutcome::refused(
                QStringLiteral("Такой продукт уже сущеструет,\nукажите другое название"));
        return NameSaveOutcome::done();
    };
}

} // namespace ProductNameSaves
