/*
 * Supplies the object definition for a class that inherits its behaviour.
 */
#include "models/sharp770/file_alloc_table.h"

KV_DEFINE_OBJECT(tEcrPrgSharp770FileAlloc)
