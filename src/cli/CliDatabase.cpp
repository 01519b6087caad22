#include "CliDatabase.h"

#include "CliError.h"
#include "core/store/DatabaseError.h"
#include "core/store/DatabaseFile.h"
#include "core/store/SqlFunctions.h"

#include <QDir>
#include <QFileInfo>

CliDatabase::CliDatabase(const QString& givenPath) {
    try {
        if (givenPath.isEmpty()) {
            m_userFile = std::make_unique<DatabaseFile>();
            m_db = &m_userFile->connection();
            return;
        }
        if (!QFileInfo(givenPath).isFile())
            throw CliError(QStringLiteral("no database file %1").arg(QDir::toNativeSeparators(givenPath)));
        m_givenFile = std::make_unique<SQLite::Database>(givenPath.toStdString(), SQLite::OPEN_READONLY);
        SqlFunctions::install(*m_givenFile);
        m_db = m_givenFile.get();
    } catch (const DatabaseError& error) {
        throw CliError(QString(error.message()).replace(u'\n', u' '));
    } catch (const SQLite::Exception& error) {
        throw CliError(QStringLiteral("cannot open the database: %1").arg(QString::fromUtf8(error.what())));
    }
}

CliDatabase::~CliDatabase() = default;
