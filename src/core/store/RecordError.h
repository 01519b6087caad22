#pragma once

#include <stdexcept>
#include <string>

// A row that cannot become a record: a required value is missing or has the wrong type.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
