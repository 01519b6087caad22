#pragma once

#include <QObject>

class DatabaseFile;

// Says which part of the user's data changed in the database file, whoever wrote it: every write
// of the program's connection is told here once it is whole (see TableChanges), and so is another
// program's, once looked for, as a change of every part. Pages and owners connect to the part
// they show.
class DatabaseChanges final : public QObject {
    Q_OBJECT
public:
    explicit DatabaseChanges(DatabaseFile& file);
    ~DatabaseChanges() override;
    DatabaseChanges(const DatabaseChanges&) = delete;
    DatabaseChanges& operator=(const DatabaseChanges&) = delete;

    // Whether another program wrote to the open file since the last look (Connection): if so,
    // every part is told as changed, now. Opens nothing, waits for no lock, throws nothing.
    bool lookForOtherWriters();

signals:
    void dayEntriesChanged(); // eat
    void dayNotesChanged();   // notes: weights and notes of days
    void rationsChanged();    // name2, eat2
    void recipesChanged();    // name4, eat4
    void productsChanged();   // food, food2
    void profileChanged();    // profile
    // Another program's write to the catalogue was taken in by the search's kept rows, some time
    // after productsChanged or recipesChanged told it: pages that show what a search finds ask
    // again.
    void searchCaughtUp();

private:
    DatabaseFile& m_file;
};
