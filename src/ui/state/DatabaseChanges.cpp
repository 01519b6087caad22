/*
 * Turns the set of table names the database file reports into one signal for each part of the
 * data, and clears its listeners before it goes.
 */
#include "DatabaseChanges.h"

#include "core/store/DatabaseFile.h"

DatabaseChanges::DatabaseChanges(DatabaseFile& file) : m_file(file) {
    m_file.setChangeListener([this](const QSet<QString>& tables) {
        // Names match whole: a set holding only "eat2" tells rationsChanged, not
        // dayEntriesChanged.
        const auto touched = [&tables](const char* first, const char* second = nullptr) {
            return tables.contains(QLatin1String(first)) ||
                   (second && tables.contains(QLatin1String(second)));
        };
        // Profile first: the day's bars and the Buffer's fit read the limit it gives.
        if (touched("profile"))
            emit profileChanged();
        if (touched("notes"))
            emit dayNotesChanged();
        if (touched("eat"))
            emit dayEntriesChanged();
        if (touched("name2", "eat2"))
            emit rationsChanged();
        if (touched("name4", "eat4"))
            emit recipesChanged();
        if (touched("food", "food2"))
            emit productsChanged();
    });
    m_file.setSearchListener([this](const QSet<QString>&) { emit searchCaughtUp(); });
}

bool DatabaseChanges::lookForOtherWriters() {
    // The connection is asked for only when the file is open.
    return m_file.isOpen() && m_file.connection().lookForOtherWriters();
}

DatabaseChanges::~DatabaseChanges() {
    // Both listeners capture this object, so the file, which outlives it, must let go of them.
    m_file.setChangeListener({});
    m_file.setSearchListener({});
}
