#pragma once

#include <QStringView>

// The order of "ORDER BY name" for names kept in memory (FollowedList): names compare as SQLite
// compares texts, by their code points (their UTF-8 bytes).
namespace NameOrder {

// Whether `a` comes before `b` as SQLite orders texts.
bool before(QStringView a, QStringView b);
// Below 0 when `a` comes first, 0 for equal texts, above 0 when `b` does.
int compare(QStringView a, QStringView b);

} // namespace NameOrder
