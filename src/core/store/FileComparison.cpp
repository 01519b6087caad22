#include "FileComparison.h"

#include "DataVersion.h"
#include "DatabaseProblem.h"
#include "core/backup/WorkWatch.h"

#include <QLoggingCategory>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

Q_LOGGING_CATEGORY(lcFileComparison, "pelmora.search")

FileComparison::FileComparison(std::string path, bool utf8, std::vector<Kept> tables,
                               NameOrderScan::Runs runs)
    : m_path(std::move(path)), m_utf8(utf8), m_tables(std::move(tables)), m_runs(std::move(runs)) {}

FileComparison::Outcome FileComparison::run(const std::function<bool()>& stopAsked) const {
    Outcome outcome;
    try {
        SQLite::Database db(m_path, SQLite::OPEN_READONLY);
        WorkProgress work;
        work.cancelled = stopAsked;
        const WorkWatch watch(db, work, DatabaseProblem::busyTimeoutMs);
        for (const Kept& kept : m_tables) {
            WorkWatch::throwIfStopped(work);
            Found found;
            found.table = kept.table;
            std::optional<std::vector<std::int64_t>> ids;
            {
                NameOrderScan file(db.getHandle(), kept.name.c_str(), m_utf8, m_runs);
                ids = differing(file, kept);
            }
            if (ids) {
                found.differing = std::move(*ids);
            } else {
                found.whole = readWhole(db, kept);
            }
            outcome.tables.push_back(std::move(found));
        }
        outcome.finished = !work.stopAsked();
    } catch (const std::exception& error) {
        qCDebug(lcFileComparison) << "comparing with the file failed:" << error.what();
    }
    return outcome;
}

// Rows read in runs are one state of the table only if nobody wrote between them: a row renamed
// meanwhile past the run's end is read twice, and rows kept whole are taken back by id, one row an
// id. Then the table is read again in one run, which no write can split.
std::shared_ptr<const CatalogueRows> FileComparison::readWhole(SQLite::Database& db, const Kept& kept) const {
    const std::int64_t before = dataVersionOf(db);
    CatalogueRows rows;
    {
        NameOrderScan file(db.getHandle(), kept.name.c_str(), m_utf8, m_runs);
        rows = file.readAll(kept.rows.get());
    }
    if (dataVersionOf(db) != before) {
        NameOrderScan once(db.getHandle(), kept.name.c_str(), m_utf8, {0, {}});
        rows = once.readAll(kept.rows.get());
    }
    return std::make_shared<const CatalogueRows>(std::move(rows));
}

std::optional<std::vector<std::int64_t>> FileComparison::differing(NameOrderScan& file, const Kept& kept) {
    const CatalogueRows& rows = *kept.rows;
    const CatalogueRows& changed = *kept.changed;
    // The kept rows in order: those read whole and not written since, merged with those read since.
    std::size_t nextRow = 0;
    std::size_t nextChanged = 0;
    const auto skipLeft = [&] {
        while (nextRow < rows.size() && kept.left[nextRow])
            ++nextRow;
    };
    skipLeft();
    // Which side the next kept row is on; false when none is left.
    bool fromRows = false;
    const auto nextKept = [&] {
        const bool rowsLeft = nextRow < rows.size();
        const bool changedLeft = nextChanged < changed.size();
        if (!rowsLeft && !changedLeft)
            return false;
        fromRows = rowsLeft &&
                   (!changedLeft || CatalogueRow::compare(rows.row(nextRow), changed.row(nextChanged)) <= 0);
        return true;
    };
    const auto takeKept = [&] {
        if (fromRows) {
            ++nextRow;
            skipLeft();
        } else {
            ++nextChanged;
        }
    };
    std::vector<std::int64_t> ids;
    const auto differs = [&](std::int64_t id) {
        ids.push_back(id);
        return ids.size() <= kept.differingLimit;
    };
    CatalogueRow row;
    // A row without a name is not read; kept under its id, it is left over below.
    while (file.next(row)) {
        while (true) {
            if (!nextKept()) {
                if (!differs(row.id))
                    return std::nullopt;
                break;
            }
            const CatalogueRows& side = fromRows ? rows : changed;
            const std::size_t at = fromRows ? nextRow : nextChanged;
            if (side.holds(at, row)) {
                takeKept();
                break;
            }
            if (CatalogueRow::compare(row, side.row(at)) < 0) {
                if (!differs(row.id))
                    return std::nullopt;
                break;
            }
            if (!differs(side.id(at)))
                return std::nullopt;
            takeKept();
        }
    }
    while (nextKept()) {
        if (!differs((fromRows ? rows : changed).id(fromRows ? nextRow : nextChanged)))
            return std::nullopt;
        takeKept();
    }
    return ids;
}
