/*
 * Defines the 3300's file allocation class, which adds no behaviour here.
 */
#include "models/sharp3300/file_alloc_table.h"

KV_DEFINE_OBJECT(tEcrPrgSharp3300FileAlloc)
