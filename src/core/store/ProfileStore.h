#pragma once

#include "Profile.h"

#include <cstdint>

class DatabaseFile;

// The user's profile (table profile, one row).
class ProfileStore {
public:
    explicit ProfileStore(DatabaseFile& file) : m_file(file) {}

    // The first profile row as stored, or a default profile stored as the first row of an empty
    // table. The limit and norms that follow from it are the caller's to compute.
    Profile loadProfile();
    // INSERT OR REPLACE; returns the row's id.
    std::int64_t saveProfile(const Profile& profile);

private:
    DatabaseFile& m_file;
};
