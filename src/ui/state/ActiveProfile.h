#pragma once

#include "core/store/Profile.h"

#include <QObject>

#include <functional>

class DatabaseChanges;
class ProfileStore;

// The user's profile as it is in force: the stored values with the calorie limit and the gram
// norms that follow from them. Says when it changed, whoever stored it.
class ActiveProfile final : public QObject {
    Q_OBJECT
public:
    ActiveProfile(ProfileStore& store, DatabaseChanges& changes);

    const Profile& get() const { return m_profile; }
    // Whether the stored profile has been read (a default one is made in an empty table).
    bool isLoaded() const { return m_profile.id.has_value(); }

    // Reads the stored profile. Throws what the database throws; the profile stays as it was.
    void load();
    // Stores `changed`; only then it is in force. Throws what the database throws.
    void store(const Profile& changed);
    // Stores the profile as `change` leaves the one stored now: what another program wrote since
    // it was read stays, but for the fields `change` sets. Throws what the database throws; the
    // profile stays as it was.
    void edit(const std::function<void(Profile&)>& change);

signals:
    void changed();

private:
    void written();

    ProfileStore& m_store;
    Profile m_profile;
    bool m_storing = false; // this object's own writes are not news to it
};
