/*
 * Requests the register's PLU sales, decodes each record into a table row and opens the printout.
 * GetCode3 decides whether the records come with names and stores that choice in a flag; the
 * record size, the request notes and the decoder all go by it, so the flag must be settled before
 * a block is decoded. It is settled either by GetCode3 when the request is made or by
 * UseRequestNotes when a stored read is imported. BufToTbl takes a block, and BufToRec takes one
 * record of it and moves the position on.
 */
#include "models/sharp700/plu_report.h"

#include "core/model/model_classes.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/file_alloc.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/common/fractional_quantity.h"
#include "models/common/poll_exports.h"
#include "models/common/report_presentation.h"
#include "models/sharp600/report_printouts.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp700Plu)

using db::FieldKind;

namespace pluReport700 {
namespace {

constexpr int kReportOption = 8;
// The register's PLU file and its names field (widths in bytes).
constexpr qint64 kPluFile = 17;
// The same field number serves the PLU file's row in GetCode3 and the report's own header in the
// decoder.
constexpr int kNamesFieldReport700 = 4;
constexpr qint64 kOneNameBytesReport700 = 16;
// The record's characters apart from the names: 14 before them (the PLU number is the last 6 of
// these), then 10 for the amount and 8 for the quantity, 14 + 10 + 8 = 32.
constexpr int kFiguresChars = 32;
constexpr int kPluAt = 8;
constexpr int kPluDigits = 6;
constexpr int kDescriptionAt = 14;
constexpr int kOneNameMostReport700 = 32;
// A names field wider than 32 is shared by five names: 80 wide gives 16 characters each.
constexpr int kNamesPerField = 5;
constexpr int kAmountDigits = 10;
constexpr int kQuantityDigits = 8;
constexpr int kDescriptionChars = 16;
const QByteArray kWithoutDescriptions = "010000000000";
// The fields each record writes, in the order the decoder's slots name them.
enum Slot : std::size_t { kPollIdSlot, kNumberSlot, kLevelSlot, kPluSlot, kDescriptionSlot, kAmountSlot, kQuantitySlot };

} // namespace
} // namespace pluReport700

using namespace pluReport700;

// The names must stand in the order of Slot, since each write picks its field by that position.
// The table's own order differs: there "PLU NUM" comes before "Level".
tEcrRptSharp700Plu::tEcrRptSharp700Plu()
    : m_fields({"Poll Id", "Number", "Level", "PLU NUM", "Description", "Amount", "Quantity"})
{
    SetIntOpt(kReportOption, 1);
}

qint32 tEcrRptSharp700Plu::GetRptCode() const
{
    return 17;
}

QString tEcrRptSharp700Plu::GetRptName() const
{
    return QStringLiteral("PLU/UPC");
}

QByteArray tEcrRptSharp700Plu::GetRjeCode() const
{
    return QByteArrayLiteral("20");
}

// Although const, this sets the flag the decoder relies on, so asking for the code again can
// change how later records are read.
QByteArray tEcrRptSharp700Plu::GetCode3() const
{
    // Without the PLU file's row no width is known: the plain request, never the widths of
    // whatever row the table stands on.
    const std::optional<sharp::AllocEntry> row =
        tEcrPrgSharpFileAlloc::EntryOf(Owner(), QByteArrayLiteral("tEcrPrgSharp600FileAlloc"), kPluFile);
    // Exactly 16 still asks for the names; 17 or more drops them.
    m_withoutDescriptions = row.has_value() && row->fieldBytes[kNamesFieldReport700] > kOneNameBytesReport700;
    return m_withoutDescriptions ? kWithoutDescriptions : QByteArray();
}

// With 16-character names a record is 48 characters long; without descriptions it is 32.
qint32 tEcrRptSharp700Plu::GetPrgRecSize() const
{
    // A register asked without descriptions sends records without them, whatever width its
    // header states for the names.
    return (m_withoutDescriptions ? 0 : FieldLen(kNamesFieldReport700)) + kFiguresChars;
}

QString tEcrRptSharp700Plu::GetTableName() const
{
    return QString::fromLatin1(ClassName());
}

QString tEcrRptSharp700Plu::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp600PLU");
}

QStringList tEcrRptSharp700Plu::RequestNotes() const
{
    return {QStringLiteral("No Descriptions: %1").arg(m_withoutDescriptions ? 1 : 0)};
}

// When the lines hold no such note, the flag stays as it was. A note with a value other than "1"
// clears it.
void tEcrRptSharp700Plu::UseRequestNotes(const QStringList& lines)
{
    if (const std::optional<QString> note = RequestNote(lines, QStringLiteral("No Descriptions")))
        m_withoutDescriptions = *note == QLatin1String("1");
}

const db::TableDef& tEcrRptSharp700Plu::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::LongInt},
        {"PLU NUM", FieldKind::Number},
        {"Level", FieldKind::Short},
        {"Description", FieldKind::Alpha, kDescriptionChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    // One row per poll, PLU and level; since the decoder writes level 1 for every record, a PLU
    // has one row in a poll.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;PLU NUM;Level", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp700Plu::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // "Fractional Quantity" is read once a poll, a blank flag counting as not set.
    if (BlkNum() == 1)
        m_fractional = sharp::FractionalQuantity(Owner(), false);
    tEcrRptSharp700::BufToTbl(Table, Buf);
}

// Normally BufToTbl has read the fraction flag by now. A record decoded without a first block
// before it reads the flag here, and the field slots are then bound to the table as well;
// otherwise they are bound at the first record of block 1.
void tEcrRptSharp700Plu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const bool first = !m_fractional.has_value();
    if (first)
        m_fractional = sharp::FractionalQuantity(Owner(), false);
    m_fields.Use(Table, first || (BlkNum() == 1 && RecIndex == 0));
    m_fields.SetInteger(Table, kPollIdSlot, PollId());
    // Numbers run on across blocks, counted from 1: with 20 records a block, the record at index 4
    // of block 3 becomes 20 * 2 + 4 + 1 = 45.
    m_fields.SetInteger(Table, kNumberSlot, qint64(GetMaxRecsInBlk()) * (BlkNum() - 1) + RecIndex + 1);
    m_fields.SetInteger(Table, kLevelSlot, 1);
    m_fields.SetNumber(Table, kPluSlot, double(BcdNumFromBuf(Buf, Pos + kPluAt, kPluDigits, false)));
    int figures = Pos + kDescriptionAt;
    if (!m_withoutDescriptions) {
        const int names = FieldLen(kNamesFieldReport700);
        // Only the first of several names is read, but the figures begin behind the whole field,
        // so the step below uses the full width and not the length of one name.
        const int nameChars = names > kOneNameMostReport700 ? names / kNamesPerField : names;
        m_fields.SetText(Table, kDescriptionSlot, TextFromBuf(Buf, Pos + kDescriptionAt, nameChars));
        figures += names;
    }
    m_fields.SetNumber(Table, kAmountSlot,
                       base::Decimal(BcdNumFromBuf(Buf, figures, kAmountDigits, true), 2).toDouble());
    const qint64 quantity = BcdNumFromBuf(Buf, figures + kAmountDigits, kQuantityDigits, true);
    // The digits 1500 are 1.5 on a register that counts fractions and 1500 on one that does not.
    m_fields.SetNumber(Table, kQuantitySlot, *m_fractional ? base::Decimal(quantity, 3).toDouble() : double(quantity));
    // The step has to agree with the layout read above; both depend on the same flag, and a
    // mismatch would shift every later record of the block.
    Pos += GetPrgRecSize();
}

// Naming from the PLU table is set up only if the printout really is the 600's PLU printout;
// another kind is presented as it is.
void tEcrRptSharp700Plu::Present(bool Print, qint32 PollId)
{
    // A poll read without descriptions is named by the machine's 700 PLU table.
    sharp::PresentPrintout(*this, GetRptFormClass(), false, Print, PollId, [](TQrEcrRpt& printout) {
        if (auto* plus = dynamic_cast<TQrEcrRptSharp600PLU*>(&printout))
            plus->NameUndescribedRowsFrom("tEcrPrgSharp700PLU");
    });
}

void registerSharp700PluReport()
{
    registerEcrRptClass<tEcrRptSharp700Plu>();
    pollexport::registerLayoutTraits<tEcrRptSharp700Plu>(sharp::PluNumExport({QStringLiteral("PLU/UPC")}));
}
