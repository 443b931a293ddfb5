#pragma once

#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace base {

// Where an error was raised, kept beside its text (never in it). std::source_location where the
// standard library has it; clang 14 with libstdc++ 12 (the fuzz build) lacks the builtin it
// needs, and there the location is simply unknown.
#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
struct SourceLocation
{
    static constexpr SourceLocation current() noexcept { return {}; }
    constexpr unsigned line() const noexcept { return 0; }
    constexpr unsigned column() const noexcept { return 0; }
    constexpr const char* file_name() const noexcept { return ""; }
    constexpr const char* function_name() const noexcept { return ""; }
};
#endif

} // namespace base
