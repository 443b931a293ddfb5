/*
 * Sets up the two printed logos of the 410 and 420 as tables of dot lines, with one bitmap editor
 * for all four classes. The shared logo base does the sending and receiving; this code gives it
 * the layout, and each logo its program code and name. The 420's classes add nothing but their own
 * names and inherit the 410's specs.
 */
#include "models/sharp410/graphic_logo.h"

#include "core/model/model_classes.h"
#include "editing/program_form.h"

KV_DEFINE_OBJECT(tEcrPrgSharp410GraphicLogo1)
KV_DEFINE_OBJECT(tEcrPrgSharp410GraphicLogo2)
KV_DEFINE_OBJECT(tEcrPrgSharp420GraphicLogo1)
KV_DEFINE_OBJECT(tEcrPrgSharp420GraphicLogo2)

namespace logo410 {
namespace {

// A missing line goes as 96 "0": a white line.
const sharp::RowFile kLogoFile410{.rowChars = sharp::logolines::kLineChars,
                                  .blockChars = 990,
                                  .numberField = "Line",
                                  .rows = "logo lines",
                                  .missingUnitFill = '0'};

// Width and height come from the same logolines constants as the row length above, which keeps the
// editor and the table in step.
constexpr sharp::LogoShape kLogoShape410{sharp::logolines::kWidth, sharp::logolines::kLines};

// The 990 repeats blockChars of the layout and has to change with it. It is no multiple of 96: ten
// lines take 960 characters, so the eleventh can run on into the next block.
constexpr sharp::ProgramSpec logoSpec410(qint32 code, const char* name)
{
    return {.code = code, .name = name, .recordSize = 1, .perBlock = 990, .form = "TFrmEcrPrgSharp410GraphicLogo"};
}

} // namespace
} // namespace logo410

tEcrPrgSharp410GraphicLogo1::tEcrPrgSharp410GraphicLogo1() : LogoLinesTable(logo410::kLogoFile410) {}

const sharp::ProgramSpec& tEcrPrgSharp410GraphicLogo1::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec = logo410::logoSpec410(224, "Graphic Logo 1");
    return kSpec;
}

// Only the spec is replaced; the layout comes from the first logo's constructor, which runs for
// this class too.
const sharp::ProgramSpec& tEcrPrgSharp410GraphicLogo2::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec = logo410::logoSpec410(239, "Graphic Logo 2");
    return kSpec;
}

TFrmEcrPrgSharp410GraphicLogo::TFrmEcrPrgSharp410GraphicLogo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : sharp::LineRowsLogoForm(AOwner, Prg, Table, Source, logo410::kLogoShape410)
{
}

// The 420's classes need entries of their own, since being derived from the 410's does not
// register them. The form's name has to equal the one in logoSpec410.
void registerSharp410GraphicLogos()
{
    registerEcrPrgClass<tEcrPrgSharp410GraphicLogo1>();
    registerEcrPrgClass<tEcrPrgSharp410GraphicLogo2>();
    registerEcrPrgClass<tEcrPrgSharp420GraphicLogo1>();
    registerEcrPrgClass<tEcrPrgSharp420GraphicLogo2>();
    registerMaintenanceForm<TFrmEcrPrgSharp410GraphicLogo>(QStringLiteral("TFrmEcrPrgSharp410GraphicLogo"));
}
