/*
 * Defines the RAC1F department class, which adds nothing to its base.
 */
#include "models/sharp550/rac1f_stubs.h"

KV_DEFINE_OBJECT(tEcrPrgSharp550DeptRAC1F)
