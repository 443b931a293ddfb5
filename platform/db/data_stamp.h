#pragma once

#include <cstdint>

namespace db {

// What a database file held when rows were read, as far as a reader can tell cheaply: equal
// stamps mean no row of the file changed in between, so rows read then still hold.
struct DataStamp
{
    std::uint64_t connection = 0; // which connection of the run read them
    std::int64_t changes = -1;    // rows written by this connection
    std::uint64_t rollbacks = 0;  // rollbacks seen by this connection
    std::int64_t elsewhere = -1;  // commits of other connections
    bool operator==(const DataStamp&) const = default;
};

} // namespace db
