#include "ActiveProfile.h"

#include "DatabaseChanges.h"
#include "core/profile/ProfileUpdate.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProfile, "pelmora.store")

ActiveProfile::ActiveProfile(ProfileStore& store, DatabaseChanges& changes) : m_store(store) {
    connect(&changes, &DatabaseChanges::profileChanged, this, &ActiveProfile::written);
}

void ActiveProfile::load() {
    // Reading an empty table makes the default profile: not a change to tell twice.
    m_storing = true;
    try {
        m_profile = ProfileUpdate::load(m_store);
    } catch (...) {
        m_storing = false;
        throw;
    }
    m_storing = false;
    qCDebug(lcProfile).noquote() << m_profile.toString();
    emit changed();
}

void ActiveProfile::store(const Profile& changed) {
    m_storing = true;
    try {
        m_profile = ProfileUpdate::store(m_store, changed);
    } catch (...) {
        m_storing = false;
        throw;
    }
    m_storing = false;
    emit this->changed();
}

void ActiveProfile::edit(const std::function<void(Profile&)>& change) {
    m_storing = true;
    try {
        m_profile = ProfileUpdate::edit(m_store, change);
    } catch (...) {
        m_storing = false;
        throw;
    }
    m_storing = false;
    emit changed();
}

// Stored by someone else (a restored copy, another program): read again, and told when it differs.
void ActiveProfile::written() {
    if (m_storing)
        return;
    const Profile before = m_profile;
    m_storing = true;
    try {
        m_profile = ProfileUpdate::load(m_store);
    } catch (const std::exception&) {
        // The pages show what they can; the next page that needs the profile reads it again.
        m_profile = Profile();
    }
    m_storing = false;
    if (m_profile != before)
        emit changed();
}
