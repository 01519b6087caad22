#pragma once

#include <QObject>

class DatabaseFile;

// Says which part of the user's data changed in the database file, whoever wrote it: every write
// of the program's connection is told here once it is whole (see TableChanges). Pages and owners
// connect to the part they show.
class DatabaseChanges final : public QObject {
    Q_OBJECT
public:
    explicit DatabaseChanges(DatabaseFile& file);
    ~DatabaseChanges() override;
    DatabaseChanges(const DatabaseChanges&) = delete;
    DatabaseChanges& operator=(const DatabaseChanges&) = delete;

signals:
    void dayEntriesChanged(); // eat
    void dayNotesChanged();   // notes: weights and notes of days
    void rationsChanged();    // name2, eat2
    void recipesChanged();    // name4, eat4
    void productsChanged();   // food, food2
    void profileChanged();    // profile

private:
    DatabaseFile& m_file;
};
