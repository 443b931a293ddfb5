#include "models/sharp450/graphic_logo_tables.h"

#include "core/model/table_fields.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrPrgSharp450GraphicLogo1)
KV_DEFINE_OBJECT(tEcrPrgSharp450GraphicLogo2)

namespace logo450 {
namespace {

const QString kLogoData450 = QStringLiteral("Data");
// The dots of a line sit between 22 "0" and a closing "00".
constexpr int kDotsAt = 22;

const sharp::RowFile kLogoFile{.rowChars = tEcrPrgSharp450GraphicLogo1::kLineChars,
                               .blockChars = 990,
                               .numberField = "Line",
                               .rows = "logo lines"};

// The two logos differ in their code and name only.
constexpr sharp750::ProgramSpec logoSpec(qint32 code, const char* name)
{
    return {.code = code, .name = name, .recordSize = 1, .perBlock = 990, .form = "TFrmEcrPrgSharp450GraphicLogo"};
}

} // namespace
} // namespace logo450

tEcrPrgSharp450GraphicLogo1::tEcrPrgSharp450GraphicLogo1() : RowFileTable(logo450::kLogoFile) {}

const sharp750::ProgramSpec& tEcrPrgSharp450GraphicLogo1::Spec() const
{
    static constexpr sharp750::ProgramSpec kSpec = logo450::logoSpec(224, "Graphic Logo 1");
    return kSpec;
}

const db::TableDef& tEcrPrgSharp450GraphicLogo1::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Line", db::FieldKind::LongInt},
        {"Data", db::FieldKind::Bytes, kLineBytes},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Line", true}};
    static const db::TableDef kDef = buildTableDef(kFields, kIndexes);
    return kDef;
}

QByteArray tEcrPrgSharp450GraphicLogo1::RowText(db::Table& Table)
{
    const QByteArray dots = Table.value(logo450::kLogoData450).toByteArray().left(kLineBytes).leftJustified(kLineBytes, '\0');
    QByteArray text(kLineChars, '0');
    for (int b = 0; b < kLineBytes; ++b)
        BinNumToBuf(text, logo450::kDotsAt + 2 * b, 2, quint8(dots.at(b)));
    return text;
}

void tEcrPrgSharp450GraphicLogo1::StoreRow(db::Table& Table, const QByteArray& text)
{
    QByteArray dots(kLineBytes, '\0');
    for (int b = 0; b < kLineBytes; ++b)
        dots[b] = char(BinNumFromBuf(text, logo450::kDotsAt + 2 * b, 2));
    Table.setValue(logo450::kLogoData450, dots);
}

const sharp750::ProgramSpec& tEcrPrgSharp450GraphicLogo2::Spec() const
{
    static constexpr sharp750::ProgramSpec kSpec = logo450::logoSpec(239, "Graphic Logo 2");
    return kSpec;
}
