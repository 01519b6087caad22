#pragma once

// What the programs write of themselves on standard error, and so, on a systemd desktop, into the
// user's journal. The debug and info lines of the pelmora.* categories name the user's data (the
// profile, every entry, every weight typed): they stay off unless the user turns them on with
// QT_LOGGING_RULES (or QT_LOGGING_CONF), which win over these rules. Warnings stay on: they name
// files and failures, never the diary's values.
namespace Diagnostics {

// The rules in force unless the user's own say otherwise.
constexpr const char* quietRules = "pelmora.*.debug=false\npelmora.*.info=false";

// Before anything logs: the first lines of a start (the profile) are the user's too.
void keepQuiet();

} // namespace Diagnostics
