#pragma once

#include "platform/db/table_def.h"

#include <span>

// Field and index descriptors a program or report class declares its table with, as constexpr
// arrays next to its record layout; tableDef() builds the db::TableDef from them once.
struct FieldSpec
{
    const char* name;
    db::FieldKind kind;
    int size = 0; // characters of an Alpha field, bytes of a Bytes field
    bool required = false;
};

struct IndexSpec
{
    const char* name;   // empty for the primary index
    const char* fields; // field names separated by ';'
    bool primary = false;
    bool unique = false;
    bool caseInsensitive = false;
};

// The definition, unnamed (the owner of the table names it).
db::TableDef buildTableDef(std::span<const FieldSpec> fields, std::span<const IndexSpec> indexes = {});
