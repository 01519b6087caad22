#pragma once

#include "core/store/Eat.h"

#include <QList>
#include <QString>

#include <cstdio>
#include <optional>
#include <stdexcept>

// Entries on the command line: UTF-8, one entry a line, tab-separated
//   clock weight name prote fat carb calo
// with per-100 g values and "." as decimal mark. Empty lines are skipped.
namespace EntryTsv {

// A bad line: the message names the line and the problem.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number of the command line: what Numbers::read takes, and also an exponent ("1e+15", as
// format() prints very large numbers); nothing for other or non-finite texts.
std::optional<double> readNumber(const QString& text);

// One entry from its fields (exactly seven). `line` is used in error messages.
Eat parseFields(const QStringList& fields, int line);
// The lines of `input`; each split at tabs and handed to `parseFields` after `leading` extra fields
// (for instance the keep mark of the fit command), which are returned through `leadingFields`.
QList<Eat> parse(const QString& input, int leading = 0, QList<QStringList>* leadingFields = nullptr);
QString format(const Eat& entry);

// All of standard input as UTF-8.
QString readStandardInput();
// Writes UTF-8 text to a stream.
void write(std::FILE* stream, const QString& text);

} // namespace EntryTsv
