/*
 * Loads and saves the profile row through the Sql helpers; loading from an empty table also
 * writes, because the default profile is saved at once and takes the id that the save returns.
 */
#include "ProfileStore.h"

#include "DatabaseFile.h"
#include "SqlAccess.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProfileStore, "pelmora.store")

Profile ProfileStore::loadProfile() {
    const QList<RowMap> rows = Sql::rawQuery(m_file.connection(), QStringLiteral("select * from profile"));
    // Has no id yet, so saving it makes a new row.
    Profile profile;
    if (!rows.isEmpty())
        profile = Profile::fromRow(rows.first());
    else
        profile.id = saveProfile(profile);
    return profile;
}

std::int64_t ProfileStore::saveProfile(const Profile& profile) {
    const std::int64_t id =
        Sql::insert(m_file.connection(), QStringLiteral("profile"), profile.toRow(), Sql::Conflict::Replace);
    qCDebug(lcProfileStore) << "id profile = " << id;
    return id;
}

void ProfileStore::inOneWrite(const std::function<void()>& work) {
    Sql::writeTransaction(m_file.connection(), work);
}
