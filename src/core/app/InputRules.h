#pragma once

#include "InputChain.h"

#include <QString>

#include <cstdint>

// The input rules of the program's text fields and the reading of what was typed.
namespace InputRules {

// Characters as the user sees them (grapheme clusters): "й" or an emoji count as one.
int characterCount(const QString& text);

// At most `maximum` characters: a longer edit is cut to the first `maximum` characters, or
// refused when the field is already full.
InputRule lengthLimit(int maximum);
// Drops everything but the digits 0-9.
InputRule digitsOnly();
// Keeps the leading part that is digits, an optional point and at most `decimals` digits
// ("12.345" → "12.34" for 2); text that does not start with a digit becomes empty.
InputRule decimalPrefix(int decimals);
// A comma becomes the point: Russian keyboards and numbers write the decimal mark as a comma.
InputRule commaAsPoint();
// Drops every one of `characters`.
InputRule removeCharacters(const QString& characters);
// RangeInputFormatter with `maximum`.
InputRule atMost(double maximum);

// The fields, each with its rules in the order they apply.
InputChain dayWeightField();     // body weight of a day: 1 decimal, up to 250
InputChain profileAgeField();    // 3 digits, up to 120
InputChain profileHeightField(); // 3 digits, up to 300
InputChain profileWeightField(); // 5 characters, 1 decimal, up to 300
InputChain calorieLimitField();  // 4 digits, up to 5000
InputChain normShareField();     // 5 characters, 1 decimal, up to 500
// The value dialog's field for value index 0 (name), 1 (weight) or 2..7 (nutrient amounts).
InputChain valueDialogField(int valueIndex);
InputChain nameDialogField();   // names of recipes, rations, products and files
InputChain cookedWeightField(); // cooked weight of a recipe: 4 digits

// A typed number; 0 when the text does not read as one (empty, "abc").
double numberOrZero(const QString& text);
// A typed whole number; 0 when the text is not one.
std::int64_t wholeNumberOrZero(const QString& text);

} // namespace InputRules
