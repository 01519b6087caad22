#pragma once

#include "core/store/Eat.h"
#include "ui/kit/NameDialog.h"

#include <QList>

#include <cstdint>

class AppSession;

// What the Name Dialog does with a ration's name. Each save is done, refuses a name already
// taken, or keeps the dialog open when the database failed (that is told in a message bar).
namespace RationNameSaves {

// A ration of `entries`, then "Сохранено N продуктов!".
NameDialog::Save create(AppSession& session, QList<Eat> entries);
// Ration `rationId` gets the name.
NameDialog::Save rename(AppSession& session, std::int64_t rationId);
// A copy of ration `rationId` with its totals texts and entries.
NameDialog::Save copy(AppSession& session, std::int64_t rationId);

} // namespace RationNameSaves
