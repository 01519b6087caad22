/*
 * Finds a shared library, resolves its entry function and keeps the parts object that function
 * returns. One state for the whole process remembers the first attempt, so parts() searches only
 * once until setFolderForTests() resets it.
 */
#include "OnDemandModule.h"

#include "ondemand/OnDemandParts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

#include <memory>

Q_LOGGING_CATEGORY(lcOnDemand, "pelmora.ondemand")

namespace OnDemandModule {

namespace {

// After an attempt either `parts` is set or `problem` has a text.
struct Loaded {
    bool tried = false;
    // Kept loaded for the rest of the run (a QLibrary never unloads when deleted): the charts and
    // dialogs it made use its code.
    std::unique_ptr<QLibrary> library;
    OnDemandParts* parts = nullptr;
    QString problem;
    QString testFolder;
};

Loaded& loaded() {
    static Loaded state;
    return state;
}

QStringList candidates() {
    const QString name = QStringLiteral(PELMORA_ONDEMAND_FILE);
    if (!loaded().testFolder.isEmpty())
        return {QDir(loaded().testFolder).filePath(name)};
    // Only folders fixed by where the program itself is: never the current folder or a path from
    // the environment.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return {programFolder.filePath(name), QDir::cleanPath(programFolder.filePath(
                                              QStringLiteral(PELMORA_ONDEMAND_DIR_FROM_BIN) + u'/' + name))};
}

void load(Loaded& state) {
    // Only a missing file moves the search on. One that exists but cannot be used ends it, and its
    // path goes into the message.
    for (const QString& path : candidates()) {
        if (!QFileInfo::exists(path))
            continue;
        state.library = std::make_unique<QLibrary>(path);
        // resolve() loads the library if needed and gives null when loading fails or the symbol is
        // absent.
        const auto entry = reinterpret_cast<OnDemandPartsEntry>(state.library->resolve(onDemandPartsSymbol));
        state.parts = entry ? entry(onDemandPartsVersion) : nullptr;
        if (state.parts) {
            qCInfo(lcOnDemand) << "loaded" << path;
            return;
        }
        qCWarning(lcOnDemand) << "cannot use" << path << state.library->errorString();
        state.problem = QStringLiteral("не загружается модуль %1. Переустановите Pelmora.").arg(path);
        return;
    }
    qCWarning(lcOnDemand) << "not found:" << candidates();
    state.problem = QStringLiteral("не найден модуль %1. Переустановите Pelmora.")
                        .arg(QStringLiteral(PELMORA_ONDEMAND_FILE));
}

} // namespace

OnDemandParts* parts() {
    Loaded& state = loaded();
    if (!state.tried) {
        // Set whatever the result, so a failed load is not repeated at each call.
        state.tried = true;
        load(state);
    }
    return state.parts;
}

QString problem() {
    // Makes the attempt first, so the reason can be asked for before any use of the module.
    parts();
    return loaded().problem;
}

QString setFolderForTests(const QString& folder) {
    const QString before = loaded().testFolder;
    // The reset clears the folder too, so the old one is read before it and the new one set after.
    loaded() = Loaded{};
    loaded().testFolder = folder;
    return before;
}

} // namespace OnDemandModule
