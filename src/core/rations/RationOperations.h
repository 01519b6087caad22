#pragma once

#include "core/buffer/BufferOperations.h"
#include "core/nutrition/NutrientTotals.h"
#include "core/store/Eat.h"
#include "core/store/NamedResult.h"
#include "core/store/TemplateName.h"

#include <QList>
#include <QString>

#include <cstdint>

class RationStore;

// The work on whole rations: naming them (create, rename, copy, each refused for a name another
// ration has), the totals texts their headers keep, and moving their entries to and from the
// Buffer.
namespace Rations {

// A ration holds at most this many entries after the Buffer was added to it, and the Buffer at
// most this many after one ration was added to it.
constexpr int entryLimit = 50;

// The refusal of a create for a name already taken, and that of a rename or a copy.
QString createRefusal();
QString nameTakenRefusal();

using Named = NamedResult;

// A ration named `name` with empty totals texts and copies of `entries` in their slots.
Named create(RationStore& store, const QString& name, const QList<Eat>& entries);
// Returns the refusal; empty when renamed. The ration's own name counts as taken.
QString rename(RationStore& store, std::int64_t rationId, const QString& name);
// A ration named `name` with the source's totals texts and copies of its entries.
Named copy(RationStore& store, std::int64_t sourceId, const QString& name);

// The texts a header keeps of the shown totals: kcal with 0 decimals, the balance "25-30-45".
QString kcalText(const NutrientTotals& totals);
QString balanceText(const NutrientTotals& totals);
// On closing a ration: stores the texts of `totals` into its header when they differ from the
// ones it holds as stored now; `header` becomes the stored one. Its other fields are left as
// stored (another program may have renamed it), and a ration removed meanwhile stays removed.
// Returns whether anything was written.
bool storeTotals(RationStore& store, TemplateName& header, const NutrientTotals& totals);

// The Buffer into the ration, in Buffer order, until the ration holds entryLimit entries: each
// entry added loses its id and takes the ration's id as its day, in the Buffer too (the Buffer
// keeps all its entries). All or none. Returns the number added.
int addBufferToRation(QList<Eat>& buffer, std::int64_t rationId, RationStore& store);
// The ration's entries into the Buffer (id cleared, day 0) until it holds entryLimit, then the
// Buffer is sorted. Returns how many went in and how many were left out.
Buffer::Copied addToBuffer(QList<Eat>& buffer, std::int64_t rationId, RationStore& store);
// The entries of every ration of `rationIds`, in that order, appended unchanged; no limit.
int addAllToBuffer(QList<Eat>& buffer, const QList<std::int64_t>& rationIds, RationStore& store);

} // namespace Rations
