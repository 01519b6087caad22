/*
 * Loads the stored entries of one ration into the inherited entry list and words the balance line
 * from that list's own sums.
 */
#include "RationDetailBody.h"

#include "core/nutrition/NutritionFormat.h"
#include "ui/catalogue/EntryListActions.h"
#include "ui/kit/Guarded.h"
#include "ui/state/AppSession.h"

RationDetailBody::RationDetailBody(AppSession& session, std::int64_t rationId, QWidget* parent)
    : EntryListBody(session, ListMode::Ration, parent), m_rationId(rationId) {
    setObjectName(QStringLiteral("rationEntries"));
    setContentNames(QStringLiteral("rationContent"), QStringLiteral("rationNotLoaded"));
    EntryListActions::attach(this, session);
}

void RationDetailBody::rebuild() {
    QList<Eat> entries;
    // An empty ration still goes to showEntries. Only a failed read ends in showNothing, so the
    // two cases stay distinguishable.
    if (guarded(this, [&] { entries = m_session.stores.rations.loadEntries(m_rationId); }))
        showEntries(entries);
    else
        showNothing();
}

QString RationDetailBody::balanceLine() const {
    return QStringLiteral("Баланс БЖУ в %: ") +
           NutritionFormat::balance(model().protein(), model().fat(), model().carb());
}
