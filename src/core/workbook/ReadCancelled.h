#pragma once

#include <exception>

namespace Workbook {

// A read ended because its caller asked it to stop: no fault of the file. Thrown inside the
// reader only (not a WorkbookError, so that nothing takes it for one); the reads that callers
// use return it as a cancelled result.
class ReadCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "workbook read cancelled"; }
};

} // namespace Workbook
