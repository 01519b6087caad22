/*
 * Runs Calorie Fit on entries from standard input, each carrying a 0 or 1 mark. The entries are
 * sorted together with their marks, split into kept and fitted lists, and handed to the fit with
 * the whole buffer. The buffer is then printed in sorted order, unless the fit is refused and its
 * reason is reported instead.
 */
#include "FitCommand.h"

#include "CliError.h"
#include "CliOptions.h"
#include "EntryTsv.h"
#include "core/buffer/BufferOperations.h"
#include "core/buffer/CalorieFit.h"

#include <algorithm>
#include <cstdint>
#include <utility>

int runFitCommand(const QStringList& args) {
    return CliError::guard("fit", [&] {
        const CliOptions options(args, {{"limit", 1}});
        const std::int64_t limit = options.integer("limit", -1000000, 1000000);
        QList<Eat> buffer;

        QList<QStringList> markFields;
        const QList<Eat> entries = EntryTsv::parse(EntryTsv::readStandardInput(), 1, &markFields);
        QList<std::pair<Eat, bool>> marked;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            // A missing field reads as an empty string and is refused below, so an unmarked entry
            // is never taken for 0.
            const QString mark = markFields.at(i).value(0).trimmed();
            if (mark != u"0" && mark != u"1")
                throw CliError(
                    QStringLiteral("запись %1: отметка — 0 или 1, а не «%2»").arg(i + 1).arg(mark));
            marked.append({entries.at(i), mark == u"1"});
        }

        // As the Buffer tab shows it: sorted and numbered, each entry with its mark.
        std::stable_sort(marked.begin(), marked.end(),
                         [](const auto& a, const auto& b) { return Buffer::comesBefore(a.first, b.first); });
        for (const auto& [entry, keep] : marked)
            buffer.append(entry);
        Buffer::sortBuffer(buffer);
        QList<Eat> kept;
        QList<Eat> fitted;
        // Marks are matched by position, which holds because marked was sorted with the Buffer's
        // own order. Marks 1, 0, 1 put entries 0 and 2 in kept and entry 1 in fitted.
        for (qsizetype i = 0; i < buffer.size(); ++i)
            (marked.at(i).second ? kept : fitted).append(buffer.at(i));

        const CalorieFitResult result = Buffer::calorieFit(buffer, kept, fitted, limit);
        if (result.refused()) {
            CliError::tell("fit", result.reason);
            return 2;
        }
        Buffer::sortBuffer(buffer);
        QString out;
        for (const Eat& entry : buffer)
            out += EntryTsv::format(entry) + u'\n';
        EntryTsv::write(stdout, out);
        return 0;
    });
}
