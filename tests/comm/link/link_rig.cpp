#include "tests/comm/link/link_rig.h"

KV_DEFINE_OBJECT(linktest::tEcrLinkTest)
