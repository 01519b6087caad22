#pragma once

#include <QStringView>

// The order of "ORDER BY name" for names kept in memory (FollowedList): names compare as SQLite
// compares texts, by their code points (their UTF-8 bytes).
namespace NameOrder {

// Whether `a` comes before `b` as SQLite orders texts.
bool before(QStringView a, QStringView b);

} // namespace NameOrder
