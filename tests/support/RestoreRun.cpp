// The core's restore alone, as the window runs it, for the tests that kill a restore midway:
//   pelmora_restore_run DATA_FOLDER BACKUP [--stall]
// It says "copying rows" at each step of the rows; with --stall it waits at the first step until
// it is killed, as a restore of a large diary takes its time there. Ends 0 when restored.

#include "core/backup/DatabaseRestore.h"
#include "core/store/DatabaseFile.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const bool stall = argc > 3 && std::strcmp(argv[3], "--stall") == 0;
    DatabaseFile database(QString::fromLocal8Bit(argv[1]));
    WorkProgress work;
    work.told = [stall](WorkProgress::Stage stage, qint64 done, qint64 total) {
        if (stage != WorkProgress::Stage::CopyingRows)
            return;
        std::printf("copying rows: %lld of %lld\n", static_cast<long long>(done),
                    static_cast<long long>(total));
        std::fflush(stdout);
        while (stall)
            ::pause();
    };
    const BackupResult result = DatabaseRestore::restore(database, QString::fromLocal8Bit(argv[2]),
                                                         QDateTime::currentDateTime(), work);
    std::printf("%s\n", result.message.toUtf8().constData());
    return result.ok ? 0 : 1;
}
