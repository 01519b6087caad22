#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The words the profile shows for its coded fields. A code outside a list shows as empty text.
namespace ProfileTexts {

// Choices in code order: index = stored value.
const QStringList& genders();    // 0 "Женщина", 1 "Мужчина"
const QStringList& activities(); // mobile 0..5
const QStringList& goals();      // dream 0..2

// Any gender other than 0 is a man.
QString gender(std::int64_t code);
QString activity(std::int64_t mobile);
QString goal(std::int64_t dream);

} // namespace ProfileTexts
