#pragma once

#include "models/common/record_layout.h"

// Records several families keep alike, whatever the program base that frames them.
namespace sharp {

// The PBLU code format: "Start Code", "End Code" and "Current Code", four digits each.
const RecordLayout& PbluCodeFormatLayout();
// The PGM 2 secret code: "Secret Code", four digits.
const RecordLayout& SecretCodeLayout();

} // namespace sharp
