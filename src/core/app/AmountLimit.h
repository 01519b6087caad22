#pragma once

// No food has more than this in any value: a larger number (1e308 kcal) read from a file is no
// reading of a real value, and it would overflow the sums and run together on screen.
namespace AmountLimit {

constexpr double largest = 1e9;

} // namespace AmountLimit
