#include "models/sharp520/plu_tables.h"

#include "core/model/tecr_fnct.h"
#include "models/common/changes_only.h"
#include "models/common/item_number.h"
#include "models/sharp520/tecr_prg_sharp520.h"
#include "platform/db/table.h"

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp520PLU)
KV_DEFINE_OBJECT(tEcrPrgSharp520PLUAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp520PluCO)
KV_DEFINE_OBJECT(tEcrPrgSharp520PluSale)
KV_DEFINE_OBJECT(tEcrPrgSharp520DynUpc)
KV_DEFINE_OBJECT(tEcrPrgSharp520DynUPCSale)

namespace plu520 {
namespace {

const QString kPluNum = QStringLiteral("PLU Num");
const QString kType = QStringLiteral("Type");
const QString kIndex = QStringLiteral("Index");

constexpr int kRecordCharsPerBlock = 1000;
constexpr int kSixNames = 6;
constexpr int kSixPrices = 6;
constexpr int kPluStockWidth = 8;
constexpr int kDynUpcStockWidth = 16;
// The widest text the table's name fields hold.
constexpr int kNameChars = 16;
constexpr int kPrinterTextSize = 12;

// Fields between those the record reads: a width there would move every field after it.
bool liesBetweenAreas(int field)
{
    return field == 5 || (field >= 7 && field <= 20) || (field >= 22 && field <= 35);
}

// The record in the table's order. The areas after the fixed part move with the register's
// widths: they are Special and written by the PLU codec's areas; "PLU Num" and "Type" share the
// item number, and "Index" is the record's place in the receive.
constexpr RecordField kFields[] = {
    special("PLU Num", FieldKind::Number, 0, kItemNumberDigits),
    special("Type", FieldKind::Alpha, 0, 0, 6),
    special("Index", FieldKind::LongInt, 0, 0),
    special("Price Name 1", FieldKind::Alpha, 0, 0, kNameChars),
    special("Price 1", FieldKind::Money, 0, 0),
    bcd("Department", FieldKind::Short, 14, 2),
    listIndex("Amt Entry Type", 16, 0, 2),
    bit("Link PLU", 16, 3),
    bit("Set PLU", 16, 4),
    invertedBit("Record Delete", 16, 5),
    bit("Condiment Type", 16, 6),
    bit("Condiment Entry", 16, 7),
    listIndex("Price Shift", 18, 0, 2),
    bcd("Base Qty", FieldKind::LongInt, 20, 2),
    listIndex("Scale", 22, 0, 2),
    listIndex("Tare Tbl Num", 22, 2, 4),
    bit("Taxable1", 24, 0),
    bit("Taxable2", 24, 1),
    bit("Taxable3", 24, 2),
    bit("Taxable4", 24, 3),
    bit("FS", 24, 4),
    bit("Sign", 24, 7),
    bcd("Commission", FieldKind::Short, 26, 2),
    bcd("Age Limit", FieldKind::LongInt, 28, 2),
    bcd("Mix Match Tbl Num", FieldKind::LongInt, 30, 2),
    bit("KP1", 32, 0),
    bit("KP2", 32, 1),
    bit("Chit", 32, 2),
    bcd("Group 1", FieldKind::LongInt, 34, 2),
    bcd("Group 2", FieldKind::LongInt, 36, 2),
    bcd("Group 3", FieldKind::LongInt, 38, 2),
    bcd("Condiment Tbl Num", FieldKind::LongInt, 40, 2),
    special("Price 2", FieldKind::Money, 0, 0),
    special("Price 3", FieldKind::Money, 0, 0),
    special("Price 4", FieldKind::Money, 0, 0),
    special("Price 5", FieldKind::Money, 0, 0),
    special("Price 6", FieldKind::Money, 0, 0),
    special("Price Name 2", FieldKind::Alpha, 0, 0, kNameChars),
    special("Price Name 3", FieldKind::Alpha, 0, 0, kNameChars),
    special("Price Name 4", FieldKind::Alpha, 0, 0, kNameChars),
    special("Price Name 5", FieldKind::Alpha, 0, 0, kNameChars),
    special("Price Name 6", FieldKind::Alpha, 0, 0, kNameChars),
    special("Stock", FieldKind::Number, 0, 0),
    special("CVM Character", FieldKind::Short, 0, 0),
    special("KP Text 1", FieldKind::Alpha, 0, 0, kPrinterTextSize),
    special("KP Text 2", FieldKind::Alpha, 0, 0, kPrinterTextSize),
    special("KP Text 3", FieldKind::Alpha, 0, 0, kPrinterTextSize),
    special("KP Text 4", FieldKind::Alpha, 0, 0, kPrinterTextSize),
    special("KP Text 5", FieldKind::Alpha, 0, 0, kPrinterTextSize),
    special("KP Text 6", FieldKind::Alpha, 0, 0, kPrinterTextSize),
    special("DtModified", FieldKind::Timestamp, 0, 0),
    special("DtDeleted", FieldKind::Timestamp, 0, 0),
    special("DtAdded", FieldKind::Timestamp, 0, 0),
};

constexpr IndexSpec kIndexes[] = {
    {"", "PLU Num;Type;Index", true},
    {"PLU Num", "PLU Num", false, false, true},
    {"Type", "Type", false, false, true},
    {"Index", "Index", false, false, true},
    {"Price Name 1", "Price Name 1", false, false, true},
    {"LinkDept", "Department;PLU Num;Type", false, false, true},
};

} // namespace
} // namespace plu520

// --- The record ----------------------------------------------------------------------------------

tEcrPrgSharp520PLU::tEcrPrgSharp520PLU()
{
    // The pattern is a text of its own (GetPtrnStr); the widths come with each transfer.
    SetIntOpt(9, 0);
    for (int k = 0; k < tEcrPrgSharp520::kAllocWidths; ++k)
        SetFieldLen(k, 0);
}

const ProgramSpec& tEcrPrgSharp520PLU::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17,
                                       .name = "PLU/UPC",
                                       .caps = 15,
                                       .form = "TfrmEcrPrgSharp520PluGrd",
                                       .detail = "TFrmEcrPrgSharp520Plu",
                                       .listing = "TFrmEcrPrgSharp600PLUQr"};
    return kSpec;
}

const RecordLayout& tEcrPrgSharp520PLU::Layout() const
{
    static const RecordLayout kLayout(plu520::kFields, plu520::kIndexes);
    return kLayout;
}

sharp::FramingPolicy tEcrPrgSharp520PLU::Framing() const
{
    return tEcrPrgSharp520::Policy();
}

void tEcrPrgSharp520PLU::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    tEcrPrgSharp520::RefuseRepeatedHeader(*this, Buf);
    tEcrPrgSharp3300PLU::BufToTbl(Table, Buf);
}

qint32 tEcrPrgSharp520PLU::GetPrgRecSize() const
{
    return WidthsOf(0, tEcrPrgSharp520::kAllocWidths);
}

qint32 tEcrPrgSharp520PLU::GetMaxRecsInBlk() const
{
    const qint32 size = GetPrgRecSize();
    return size > 0 ? plu520::kRecordCharsPerBlock / size : plu520::kRecordCharsPerBlock;
}

QByteArray tEcrPrgSharp520PLU::GetPtrnStr() const
{
    return QByteArray(tEcrPrgSharp520::kPluPattern);
}

QString tEcrPrgSharp520PLU::WidthsRefusal() const
{
    QStringList faults;
    const int fixed = FieldLen(0) + FieldLen(1) + FieldLen(2);
    if (fixed != kFixedChars520)
        faults << QStringLiteral("fields 0 to 2 are %1 characters, not %2").arg(fixed).arg(kFixedChars520);
    for (int k = 0; k < tEcrPrgSharp520::kAllocWidths; ++k)
        if (plu520::liesBetweenAreas(k) && FieldLen(k) != 0)
            faults << QStringLiteral("field %1 is %2 characters, where the record has none").arg(k).arg(FieldLen(k));
    if (faults.isEmpty())
        return {};
    return QStringLiteral("%1 cannot be laid out with the register's field widths: %2")
        .arg(GetPrgName(), faults.join(QStringLiteral("; ")));
}

tEcrPrgSharp3300PLU::Programs tEcrPrgSharp520PLU::PluPrograms() const
{
    return {"tEcrPrgSharp520PLU", "tEcrPrgSharp520PLUAppend", "tEcrPrgSharp520PluCO", "tEcrPrgSharp520PluSale",
            kSaleItemLines};
}

tEcrPrgSharp3300PLU::TextArea tEcrPrgSharp520PLU::Texts() const
{
    return {"KP Text ", FieldLen(kPrinterTextField), kPrinterTextChars, plu520::kSixNames};
}

tEcrPrgSharp3300PLU::AreaForm tEcrPrgSharp520PLU::Areas() const
{
    return {.fixedChars = kFixedChars520,
            .prices = plu520::kSixPrices,
            .names = plu520::kSixNames,
            .truncatesFirstPrice = true,
            .cvmField = kCvmField,
            .namesPadWithBlanks = true,
            .stockWidth = plu520::kPluStockWidth,
            .minimumStock = false};
}

std::optional<tEcrFieldRange> tEcrPrgSharp520PLU::GetFieldRange(const QString& field) const
{
    // The sixth price is a price as the other five.
    if (field.compare(QLatin1String("Price 6"), Qt::CaseInsensitive) == 0)
        return PluSectionFieldRange(QStringLiteral("Price 1"));
    return tEcrPrgSharp3300PLU::GetFieldRange(field);
}

void tEcrPrgSharp520PLU::EncodeSpecial(const RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table)
{
    if (field.name != plu520::kPluNum)
        return;
    // A Type of none of the five kinds, or a number too long for its kind, ends the send here:
    // the register would get another item's code.
    const qint64 digits =
        ItemNumberDigits(Table.value(plu520::kPluNum).toLongLong(), Table.value(plu520::kType).toString());
    BcdNumToBuf(Buf, Pos, kItemNumberDigits, false, digits);
}

void tEcrPrgSharp520PLU::DecodeSpecial(const RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                       db::Table& Table)
{
    if (field.name == plu520::kIndex) {
        Table.setValue(plu520::kIndex, m_receivedRecord);
        return;
    }
    if (field.name != plu520::kPluNum)
        return;
    const qint64 digits = BcdNumFromBuf(Buf, Pos, kItemNumberDigits, false);
    if (const std::optional<ItemNumber> code = SplitItemNumber(digits)) {
        Table.setValue(plu520::kPluNum, code->number);
        Table.setValue(plu520::kType, code->type);
        return;
    }
    // A start of no known kind: the whole number is kept, so no digit is lost.
    Table.setValue(plu520::kPluNum, digits);
    Table.setValue(plu520::kType, QString());
}

void tEcrPrgSharp520PLU::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    m_receivedRecord = m_records.next(*this, RecIndex);
    tEcrPrgSharp3300PLU::BufToRec(Table, Buf, Pos, RecIndex);
}

void tEcrPrgSharp520PLU::InitNewTable(db::Table& Table)
{
    const qint64 number = 1;
    Table.append();
    Table.setValue(plu520::kPluNum, number);
    Table.setValue(plu520::kType, QStringLiteral("PLU"));
    Table.setValue(plu520::kIndex, 1);
    Table.setValue(QStringLiteral("Price Name 1"),
                   QStringLiteral("PLU") + QString::number(number).rightJustified(4, QLatin1Char('0')));
    Table.post();
}

// --- Append and changes only ---------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520PLUAppend::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17,
                                       .name = "PLU/UPC Append",
                                       .caps = 1,
                                       .form = "TfrmEcrPrgSharp520PluGrd",
                                       .detail = "TFrmEcrPrgSharp520Plu",
                                       .listing = "TFrmEcrPrgSharp600PLUQr"};
    return kSpec;
}

QString tEcrPrgSharp520PLUAppend::GetTableName() const
{
    return QStringLiteral("tEcrPrgSharp520Plu");
}

qint32 tEcrPrgSharp520PLUAppend::SendRecordsOfRow(db::Table& Table)
{
    return Sale().RunningSale(Owner(), Table.value(plu520::kPluNum).toLongLong()).has_value() ? 2 : 1;
}

const ProgramSpec& tEcrPrgSharp520PluCO::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17,
                                       .name = "PLU/UPC Changes Only",
                                       .caps = 9,
                                       .form = "TfrmEcrPrgSharp520PluGrd",
                                       .detail = "TFrmEcrPrgSharp520Plu",
                                       .listing = "TFrmEcrPrgSharp600PLUQr"};
    return kSpec;
}

QDateTime tEcrPrgSharp520PluCO::ChangedSince() const
{
    const Programs programs = PluPrograms();
    return sharp::LastTransferOf(*this, {programs.plu, programs.changesOnly, programs.append}, {programs.plu});
}

void tEcrPrgSharp520PluCO::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    if (isFirstBlockOfSend())
        m_since = ChangedSince();
    tEcrPrgSharp520PLUAppend::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}

bool tEcrPrgSharp520PluCO::SendsRow(db::Table& Table)
{
    return sharp::ChangedAfter(Table, m_since) || Sale().OnListNow(Owner(), Table.value(plu520::kPluNum).toLongLong());
}

qint32 tEcrPrgSharp520PluCO::SendRecordsOfRow(db::Table& /*Table*/)
{
    return 1;
}

// --- Sale lists ----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520PluSale::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 0, .name = "PLU Sale", .caps = 4, .form = kGridForm, .detail = "TfrmEcrPrgSharp520PLUSale"};
    return kSpec;
}

// --- Dynamic UPC ---------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520DynUpc::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 50,
                                       .name = "Dynamic UPC",
                                       .caps = 7,
                                       .form = "TfrmEcrPrgSharp520PluGrd",
                                       .detail = "TFrmEcrPrgSharp520Plu"};
    return kSpec;
}

QString tEcrPrgSharp520DynUpc::GetTableName() const
{
    return QStringLiteral("tEcrPrgSharp520DynUPC");
}

QByteArray tEcrPrgSharp520DynUpc::GetPtrnStr() const
{
    return {};
}

bool tEcrPrgSharp520DynUpc::HdrIncludesAllFields() const
{
    return true;
}

tEcrPrgSharp3300PLU::Programs tEcrPrgSharp520DynUpc::PluPrograms() const
{
    // No append or changes-only program of its own: a sale price stamps this table's row.
    return {"tEcrPrgSharp520DynUpc", "", "", "tEcrPrgSharp520DynUPCSale", kSaleItemLines};
}

tEcrPrgSharp3300PLU::AreaForm tEcrPrgSharp520DynUpc::Areas() const
{
    AreaForm form = tEcrPrgSharp520PLU::Areas();
    form.stockWidth = plu520::kDynUpcStockWidth;
    return form;
}

const ProgramSpec& tEcrPrgSharp520DynUPCSale::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 0,
                                       .name = "Dynamic UPC Sale",
                                       .caps = 4,
                                       .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp520DynUPCSale"};
    return kSpec;
}
