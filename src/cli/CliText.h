#pragma once

#include <QString>

// Texts of one line on the command line: backslash, line breaks and tabs written as \\, \n, \r, \t.
namespace CliText {

QString escaped(const QString& text);
// \n, \t and \\ back to their characters; other backslashes stay.
QString unescaped(const QString& text);

} // namespace CliText
