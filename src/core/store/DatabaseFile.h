#pragma once

#include "Connection.h"
#include "TableChanges.h"

#include <QString>

#include <SQLiteCpp/Database.h>
#include <memory>
#include <utility>

// The user's database "b4.db" in the application-data folder. The first call of connection()
// copies the shipped database there when no file exists yet, then opens it; the connection, with
// its watch and search names, stays open for the life of this object. Nothing is opened before
// the first data operation.
class DatabaseFile {
public:
    static constexpr const char* fileName = "b4.db";
    static constexpr const char* shippedResource = ":/assets/b4.db";

    // `folder` empty: the platform's application-data folder.
    explicit DatabaseFile(QString folder = QString(),
                          QString shippedPath = QString::fromLatin1(shippedResource));
    DatabaseFile(const DatabaseFile&) = delete;
    DatabaseFile& operator=(const DatabaseFile&) = delete;

    // Told which tables each write of the connection changed (see TableChanges).
    void setChangeListener(TableChanges::Listener listener) { m_changeListener = std::move(listener); }
    // Told which catalogue tables a search finds otherwise in, once another program's writes
    // were compared and taken in (see SearchIndex).
    void setSearchListener(SearchIndex::CaughtUpListener listener) { m_searchListener = std::move(listener); }

    // Throws DatabaseError with a message for the user when the file cannot be made or opened.
    Connection& connection();

    bool isOpen() const { return m_connection != nullptr; }
    QString path() const;
    QString folder() const { return m_folder; }
    // The database a first start copies: the program's own schema.
    QString shippedPath() const { return m_shippedPath; }

    static QString defaultFolder();

private:
    static bool needsCopy(const QString& target);
    void copyShippedDatabase(const QString& target) const;
    static void checkTables(SQLite::Database& db, const QString& path);

    QString m_folder;
    QString m_shippedPath;
    std::unique_ptr<Connection> m_connection;
    TableChanges::Listener m_changeListener;
    SearchIndex::CaughtUpListener m_searchListener;
};
