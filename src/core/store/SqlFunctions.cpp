#include "SqlFunctions.h"

namespace SqlFunctions {

void install(SQLite::Database&) {}

} // namespace SqlFunctions
