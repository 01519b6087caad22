#pragma once

#include "core/store/Food.h"
#include "ui/kit/NameDialog.h"

class AppSession;

// What the Name Dialog does with a product's name; answers the dialog's message line as the
// other name saves do.
namespace ProductNameSaves {

// A copy of `product` under the name, in the products table shown.
NameDialog::Save copy(AppSession& session, Food product);

} // namespace ProductNameSaves
