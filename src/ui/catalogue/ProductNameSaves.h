#pragma once

#include "core/store/Food.h"
#include "core/store/ProductStore.h"
#include "ui/kit/NameDialog.h"

class AppSession;

// What the Name Dialog does with a product's name: done, a refusal of a name taken, or the
// dialog kept open when the database failed (told in a message bar).
namespace ProductNameSaves {

// A copy of `product` under the name, in `table` (the one the product is shown in).
NameDialog::Save copy(AppSession& session, ProductStore::Table table, Food product);

} // namespace ProductNameSaves
