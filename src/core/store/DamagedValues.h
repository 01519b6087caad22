#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Values of the open database that do not read as what their column holds (an empty or a text
// value where a number belongs, an endless name). Their row is read all the same, with 0 in place
// of the value (the name cut), and the user is told once per row which row it is: one bad value
// never costs the rest of the diary.
namespace DamagedValues {

// Called by the records as they read a row. `row` tells the row apart from the others of the file
// (table and key), `place` names it for the user, `problem` says what was read in place of what.
void note(const QString& row, const QString& place, const QString& problem);

// The rows noted since the last call, as "place — problem", each row once after forget().
QStringList takeNew();

// Another file is open now: its rows are told again.
void forget();

// The one message for the user about `rows` of the database `file`.
QString message(const QStringList& rows, const QString& file);

// Called when a row is noted and nothing has been taken since the last call: the window takes the
// rows when it next gets to it. An empty function stops the calls.
void setListener(std::function<void()> listener);

} // namespace DamagedValues
