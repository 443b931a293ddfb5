#pragma once

#include <stdexcept>

namespace report {

// Raised by the report layer: a malformed expression in a printout's declaration, a file an
// export cannot write. what() is the text the user reads.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace report
