/*
 * Describes two small register files to the shared transfer code of the bases. The transaction
 * texts are a stream of 16-character pieces: the row-file base handles the stream, while RowText
 * and StoreRow turn one piece into one row and back. The stack report is a single column filling
 * the whole record, copied by EncodeSpecial and DecodeSpecial. Neither class keeps state of its
 * own between calls.
 */
#include "models/sharp450/text_stack_tables.h"

#include "core/model/table_fields.h"
#include "models/common/record_layout.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrPrgSharp450TransactionText)
KV_DEFINE_OBJECT(tEcrPrgSharp450StackReport)

namespace {

const QString kText450Descriptor = QStringLiteral("Descriptor");
const QString kStack450Data = QStringLiteral("Data");

// A block does not end on a text: 990 characters hold 61 whole texts (976) and 14 characters of
// the 62nd, whose last 2 open the next block.
constexpr int kText450BlockChars = 990;

const sharp::RowFile kText450File{.rowChars = tEcrPrgSharp450TransactionText::kTextChars,
                                  .blockChars = kText450BlockChars,
                                  .numberField = "Number",
                                  .rows = "transaction texts"};

} // namespace

// --- Transaction texts -----------------------------------------------------------------------------

tEcrPrgSharp450TransactionText::tEcrPrgSharp450TransactionText() : RowFileTable(kText450File) {}

const sharp::ProgramSpec& tEcrPrgSharp450TransactionText::Spec() const
{
    // A record is one character here, so perBlock counts characters and has to agree with
    // blockChars of the row file.
    static constexpr sharp::ProgramSpec kSpec{.code = 214,
                                                 .name = "Transaction Text",
                                                 .recordSize = 1,
                                                 .perBlock = kText450BlockChars,
                                                 .form = sharp::kGridForm,
                                                 .listing = "TFrmEcrPrgSharp450TransTextQr"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp450TransactionText::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Number", db::FieldKind::Short},
        {"Descriptor", db::FieldKind::Alpha, kDescriptorChars},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const db::TableDef kDef = buildTableDef(kFields, kIndexes);
    return kDef;
}

QByteArray tEcrPrgSharp450TransactionText::RowText(db::Table& Table)
{
    QByteArray text(kTextChars, '0');
    // Eight characters fill all 16 positions, two each. The blanks are added first, so "CASH" goes
    // out as four letters and four blanks. leftJustified only pads; it does not cut a longer text.
    TextToBuf(text, 0, kTextChars,
              Table.value(kText450Descriptor).toString().leftJustified(kDescriptorChars, u' '));
    return text;
}

void tEcrPrgSharp450TransactionText::StoreRow(db::Table& Table, const QByteArray& text)
{
    // Only the text is stored here. The row's number belongs to the column that kText450File names
    // as numberField.
    Table.setValue(kText450Descriptor, TextFromBuf(text, 0, kTextChars));
}

// --- Stack report ----------------------------------------------------------------------------------

const sharp::ProgramSpec& tEcrPrgSharp450StackReport::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec{.code = 211,
                                                 .name = "Stack Report",
                                                 .recordSize = kDataChars,
                                                 .form = "TFrmEcrPrgSharp450StackReport"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp450StackReport::Layout() const
{
    // One field covers the whole record, so the two special methods below need not ask which field
    // they are called for.
    static constexpr sharp::RecordField kFields[] = {
        sharp::special("Data", db::FieldKind::Bytes, 0, kDataChars, kDataChars),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

void tEcrPrgSharp450StackReport::EncodeSpecial(const sharp::RecordLayout::Field& /*field*/, QByteArray& Buf,
                                               int Pos, db::Table& Table)
{
    // Cutting and then padding gives exactly 142 characters, so the replace below does not shift
    // what follows in Buf: 140 stored characters get two "0" behind them.
    QByteArray data =
        Table.value(kStack450Data).toByteArray().left(kDataChars).leftJustified(kDataChars, '0');
    // Padding does not reach zero bytes inside the stored value. Each is exchanged for one
    // character, so the length stays 142.
    data.replace('\0', '0');
    Buf.replace(Pos, kDataChars, data);
}

void tEcrPrgSharp450StackReport::DecodeSpecial(const sharp::RecordLayout::Field& /*field*/,
                                               const QByteArray& Buf, int Pos, db::Table& Table)
{
    // Nothing is trimmed, so trailing "0" characters stay part of the stored list.
    Table.setValue(kStack450Data, Buf.mid(Pos, kDataChars));
}
