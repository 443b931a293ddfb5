/*
 * Defines the two logo tables: both lay out their lines by kLogoFile, and each Spec gives its logo
 * a code of its own, 224 or 239.
 */
#include "models/sharp450/graphic_logo_tables.h"

KV_DEFINE_OBJECT(tEcrPrgSharp450GraphicLogo1)
KV_DEFINE_OBJECT(tEcrPrgSharp450GraphicLogo2)

namespace logo450 {
namespace {

const sharp::RowFile kLogoFile{.rowChars = tEcrPrgSharp450GraphicLogo1::kLineChars,
                               .blockChars = 990,
                               .numberField = "Line",
                               .rows = "logo lines"};

// The two logos differ in their code and name only.
constexpr sharp::ProgramSpec logoSpec(qint32 code, const char* name)
{
    // With a record of one character, 990 records fill the 990 characters of kLogoFile's
    // blockChars, so change both together.
    return {.code = code, .name = name, .recordSize = 1, .perBlock = 990, .form = "TFrmEcrPrgSharp450GraphicLogo"};
}

} // namespace
} // namespace logo450

tEcrPrgSharp450GraphicLogo1::tEcrPrgSharp450GraphicLogo1() : LogoLinesTable(logo450::kLogoFile) {}

const sharp::ProgramSpec& tEcrPrgSharp450GraphicLogo1::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec = logo450::logoSpec(224, "Graphic Logo 1");
    return kSpec;
}

const sharp::ProgramSpec& tEcrPrgSharp450GraphicLogo2::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec = logo450::logoSpec(239, "Graphic Logo 2");
    return kSpec;
}
