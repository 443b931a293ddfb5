/*
 * Supplies the object definition that KV_OBJECT declares in the class.
 */
#include "models/sharp3301/file_alloc_table.h"

KV_DEFINE_OBJECT(tEcrPrgSharp3301FileAlloc)
