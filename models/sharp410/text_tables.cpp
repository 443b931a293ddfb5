/*
 * Describes three kinds of register text, the currency symbols, messages and transaction texts, as
 * fixed character layouts through which the base classes move table rows. Currency and transaction
 * records are declared field by field in a Layout, and SendValue pads their texts with blanks.
 * Messages pass through RowText and StoreRow instead, because their stream is cut into blocks
 * without regard to where a message ends.
 */
#include "models/sharp410/text_tables.h"

#include "core/model/table_fields.h"
#include "models/common/message_units.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp410CurrencyDesc)
KV_DEFINE_OBJECT(tEcrPrgSharp420CurrencyDesc)
KV_DEFINE_OBJECT(tEcrPrgSharp410MsgText)
KV_DEFINE_OBJECT(tEcrPrgSharp420MsgText)
KV_DEFINE_OBJECT(tEcrPrgSharp410TransactionText)
KV_DEFINE_OBJECT(tEcrPrgSharp420TransactionText)

namespace {

// Not a multiple of 24, so a message can straddle two blocks: message 42 starts at 41 * 24 = 984,
// leaving 6 characters in the first block and 18 in the next.
constexpr int kText410StreamChars = 990;
const QString kText410Message = QStringLiteral("Message");

const RowFile kMessageFile410{.rowChars = messages::kUnitChars,
                              .blockChars = kText410StreamChars,
                              .numberField = "Number",
                              .rows = "messages",
                              .missingUnitFill = '0'};

} // namespace

// --- Currency descriptors --------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410CurrencyDesc::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 203,
                                       .name = "Currency Descriptor Text",
                                       .recordSize = 40,
                                       .form = "TFrmEcrPrgSharp410CurrencyDesc"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410CurrencyDesc::Layout() const
{
    // Each letter takes two characters, so four letters fill 8. The repeat puts Foreign1 at 8,
    // Foreign2 at 16, Foreign3 at 24 and Foreign4 at 32, which ends at the record size of 40.
    static constexpr sharp::RecordField kFields[] = {
        text("Domestic", 4, 0, 8),
        text("Foreign#", 4, 8, 8).times(4, 8),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

QVariant tEcrPrgSharp410CurrencyDesc::SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const
{
    return BlankPadded(field, Table);
}

// --- Messages --------------------------------------------------------------------------------------

tEcrPrgSharp410MsgText::tEcrPrgSharp410MsgText() : RowFileTable(kMessageFile410) {}

const ProgramSpec& tEcrPrgSharp410MsgText::Spec() const
{
    // A record is a single character here, which lets a block end at any point of the stream.
    static constexpr ProgramSpec kSpec{.code = 220,
                                       .name = "Message Text",
                                       .recordSize = 1,
                                       .perBlock = kText410StreamChars,
                                       .form = kGridForm};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp410MsgText::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Number", FieldKind::Short},
        {"Message", FieldKind::Alpha, messages::kLetters},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const db::TableDef kDef = buildTableDef(kFields, kIndexes);
    return kDef;
}

QByteArray tEcrPrgSharp410MsgText::RowText(db::Table& Table)
{
    // The buffer has its full length before the message is written: a shorter unit would shift all
    // later messages in the stream.
    QByteArray text(messages::kUnitChars, '0');
    messages::MessageToBuf(*this, text, 0, Table.value(kText410Message).toString());
    return text;
}

void tEcrPrgSharp410MsgText::StoreRow(db::Table& Table, const QByteArray& text)
{
    Table.setValue(kText410Message, messages::MessageFromBuf(*this, text, 0));
}

// --- Transaction texts -----------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410TransactionText::Spec() const
{
    // 990 characters a block, not the family's 1000.
    static constexpr ProgramSpec kSpec{.code = 162,
                                       .name = "Transaction Text",
                                       .recordSize = 20,
                                       .perBlock = kText410StreamChars / 20,
                                       .form = "TfrmEcrPrgSharp410TransactionGrd"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410TransactionText::Layout() const
{
    // The label fills characters 0 to 3 and the descriptor 4 to 19, which makes the record size of
    // 20. A block of 49 records therefore uses 980 of the 990 characters.
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Number", FieldKind::Short, 1),
        hex("Label", FieldKind::Number, 0, 4),
        text("Descriptor", 16, 4, 16),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}, {kLabelIndex, "Label"}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp410TransactionText::InitFieldWidths()
{
    // The base sets its widths first, so the label's 4 and the descriptor's 16 are what remains.
    tEcrPrgSharp410::InitFieldWidths();
    SetFieldLen(0, 4);
    SetFieldLen(1, 16);
}

QVariant tEcrPrgSharp410TransactionText::SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const
{
    // Blank padding is for the descriptor alone; the label is a number and takes the base
    // conversion.
    if (field.spec.codec == Codec::Text)
        return BlankPadded(field, Table);
    return tEcrPrgSharp410::SendValue(field, Table);
}
