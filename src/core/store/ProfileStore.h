#pragma once

#include "Profile.h"

#include <cstdint>
#include <functional>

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
    // Runs `work` (a read of the profile and its save) as one write: no other program writes the
    // profile between the two.
    void inOneWrite(const std::function<void()>& work);

private:
    DatabaseFile& m_file;
};
