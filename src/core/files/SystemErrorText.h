#pragma once

#include <QString>

// System errors as a user reads them. A failed file operation is told by the C library's text for
// its error (strerror, in English or in the locale's language) or by Qt's (QFile::errorString),
// which a message then carries: here they are put in Russian words.
namespace SystemErrorText {

// The words for an errno value; the C library's own text for one that has none here.
QString words(int error);

// `message` with each system error text in it put in words; other text stays as it is.
QString inWords(QString message);

} // namespace SystemErrorText
