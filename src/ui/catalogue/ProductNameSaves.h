#pragma once

#include "core/store/Food.h"
#include "core/store/ProductStore.h"
#include "ui/kit/NameDialog.h"

class AppSession;

// What the Name Dialog does with a product's name; answers the dialog's message line as the
// other name saves do.
namespace ProductNameSaves {

// A copy of `product` under the name, in `table` (the one the product is shown in).
NameDialog::Save copy(AppSession& session, ProductStore::Table table, Food product);

} // namespace ProductNameSaves
