/*
 * Turns the item sales blocks polled from the register into report rows, for PLUs and for UPC/EAN
 * items, each plain or by department. BufToTbl sets up per-poll state on block 1 and hands the
 * block to the base class; BufToRec decodes one fixed-width record and moves the position past it.
 * The department forms reuse the plain decoding and add a department looked up in the programmed
 * item table, since the records carry none. UPC/EAN reports can also come as one pass per price
 * level; the level is worked out from the order of the codes before a block's records are stored.
 */
#include "models/sharp450/item_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/block_framing.h"
#include "core/model/sharp/file_alloc.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/common/fractional_quantity.h"
#include "models/sharp450/item_code.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp450PLU)
KV_DEFINE_OBJECT(tEcrRptSharp450PLUByDept)
KV_DEFINE_OBJECT(tEcrRptSharp450UPCEAN)
KV_DEFINE_OBJECT(tEcrRptSharp450UPCByDept)

using db::FieldKind;

namespace {

// Field numbers given to FieldLen, which supplies the widths that are not fixed here.
constexpr int kItem450TextField = 4;
constexpr int kItem450AmountField = 8;
constexpr int kItem450QuantityField = 9;
// These three widths add up to the 24 that the PLU record size adds to its text length, so a
// change to one of them has to be made there too.
constexpr int kItem450PluChars = 6;
constexpr int kItem450AmountChars = 10;
constexpr int kItem450QuantityChars = 8;
// The register's UPC/EAN file, and its field of the prices (width in bytes): three prices of
// 4 bytes or more ask for levels.
constexpr qint64 kItem450UpcFile = 49;
// Index into the fieldBytes of the allocation row, read by GetCode3.
constexpr int kItem450PricesField = 3;
constexpr qint64 kItem450LevelPriceBytes = 4;
// Stored as the UPCType of an item whose code yields no type, so the column, which is part of the
// key, still gets a value.
constexpr int kItem450UnknownType = -1;

// The two labels below are written by RequestNotes and looked up again by BufToTbl, so both sides
// have to use the same text.
const QString kItem450LevelMode = QStringLiteral("Level Mode");
const QString kItem450Allocation = QStringLiteral("UPC/EAN Allocation");
const QString kItem450Undefined = QStringLiteral("Undefined");

// Amount and quantity at `at`, the quantity in thousandths on a register that counts fractions.
void storeSales(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int at, bool fractional)
{
    // The amount is read as a whole number with two decimals implied: 12345 is stored as 123.45.
    StoreReportField(Table, QStringLiteral("Amount"), [&] {
        return base::Decimal(report.BcdNumFromBuf(Buf, at, kItem450AmountChars, true), 2).toDouble();
    });
    StoreReportField(Table, QStringLiteral("Quantity"), [&] {
        // The quantity follows directly after the amount. Digits reading 1500 give 1.5 on a
        // register that counts fractions and 1500 on one that does not.
        return base::Decimal(report.BcdNumFromBuf(Buf, at + kItem450AmountChars, kItem450QuantityChars, true),
                             fractional ? 3 : 0)
            .toDouble();
    });
}

} // namespace

// --- PLU -------------------------------------------------------------------------------------------

tEcrRptSharp450PLU::tEcrRptSharp450PLU() : m_plus("tEcrPrgSharp450PLU") {}

tEcrRptSharp450PLU::~tEcrRptSharp450PLU() = default;

qint32 tEcrRptSharp450PLU::GetRptCode() const
{
    return 17;
}

QString tEcrRptSharp450PLU::GetRptName() const
{
    return QStringLiteral("PLU");
}

QByteArray tEcrRptSharp450PLU::GetRjeCode() const
{
    return QByteArrayLiteral("20");
}

QString tEcrRptSharp450PLU::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp450PLU");
}

qint32 tEcrRptSharp450PLU::GetPrgRecSize() const
{
    // Code 6, amount 10 and quantity 8 besides the text. With a 16-character text the amount
    // starts at 22, the quantity at 32, and the record is 40 long.
    return FieldLen(kItem450TextField) + 24;
}

const db::TableDef& tEcrRptSharp450PLU::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"PLU", FieldKind::LongInt},
        {"Descriptor", FieldKind::Alpha, 16},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;PLU", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

bool tEcrRptSharp450PLU::NamesDepartment() const
{
    return false;
}

void tEcrRptSharp450PLU::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // Asked once per poll and kept in the object, so the records of the later blocks are scaled
    // the same way as those of the first.
    if (BlkNum() == 1)
        m_fractional = sharp::FractionalQuantity(Owner());
    tEcrRptSharp450::BufToTbl(Table, Buf);
}

void tEcrRptSharp450PLU::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const qint32 size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    const int textChars = FieldLen(kItem450TextField);
    const qint64 plu = BcdNumFromBuf(Buf, Pos, kItem450PluChars, false);
    Table.setValue(QStringLiteral("PLU"), plu);
    // The plain report skips the lookup, as it has no department column. A missing table or an
    // unknown PLU gives department 0, and the assignment on every record keeps the previous item's
    // department from carrying over.
    if (NamesDepartment()) {
        db::Table* plus = m_plus.table(*this);
        m_department = plus != nullptr && plus->findKey({plu}) ? plus->value(QStringLiteral("Dept Num")).toLongLong() : 0;
    }
    // Cut to the 16 characters of the Descriptor column; the amount's offset still counts the full
    // text width.
    SetReportField(Table, QStringLiteral("Descriptor"), TextFromBuf(Buf, Pos + kItem450PluChars, textChars).left(16));
    storeSales(*this, Table, Buf, Pos + kItem450PluChars + textChars, m_fractional);
    Pos += size;
}

// --- PLU by department -----------------------------------------------------------------------------

QString tEcrRptSharp450PLUByDept::GetRptName() const
{
    return QStringLiteral("PLU By Dept");
}

QString tEcrRptSharp450PLUByDept::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp450PLUByDept");
}

const db::TableDef& tEcrRptSharp450PLUByDept::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Dept", FieldKind::LongInt},
        {"PLU", FieldKind::LongInt},
        {"Descriptor", FieldKind::Alpha, 16},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    // Dept comes before PLU, so the index runs through the items department by department.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Dept;PLU", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

bool tEcrRptSharp450PLUByDept::NamesDepartment() const
{
    return true;
}

void tEcrRptSharp450PLUByDept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The base call has to come first: it looks up the department of this record that
    // FoundDepartment then returns.
    tEcrRptSharp450PLU::BufToRec(Table, Buf, Pos, RecIndex);
    Table.setValue(QStringLiteral("Dept"), FoundDepartment());
}

// --- UPC/EAN ---------------------------------------------------------------------------------------

tEcrRptSharp450UPCEAN::tEcrRptSharp450UPCEAN() : m_upcs("tEcrPrgSharp450UPCEAN") {}

tEcrRptSharp450UPCEAN::~tEcrRptSharp450UPCEAN() = default;

qint32 tEcrRptSharp450UPCEAN::GetRptCode() const
{
    return 49;
}

QString tEcrRptSharp450UPCEAN::GetRptName() const
{
    return QStringLiteral("UPCEAN");
}

QByteArray tEcrRptSharp450UPCEAN::GetRjeCode() const
{
    return QByteArrayLiteral("09");
}

QString tEcrRptSharp450UPCEAN::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp450UPCEAN");
}

// Chooses between a request with levels and an empty one by the price field's width in the
// allocation row. Both findings stay in members for RequestNotes, which therefore has to be called
// after this.
QByteArray tEcrRptSharp450UPCEAN::GetCode3() const
{
    const std::optional<sharp::AllocEntry> row =
        tEcrPrgSharpFileAlloc::EntryOf(Owner(), SharpOwner().GetFileAllocPrgName(), kItem450UpcFile);
    m_allocationFound = row.has_value();
    // The row is tested before its bytes are read. A width of 4 asks for levels; a width of 3, or
    // no row at all, does not.
    m_requestLevels = row.has_value() && row->fieldBytes[kItem450PricesField] >= kItem450LevelPriceBytes;
    return m_requestLevels ? QByteArray(kLevelRequest) : QByteArray();
}

QStringList tEcrRptSharp450UPCEAN::RequestNotes() const
{
    return {kItem450LevelMode + QStringLiteral(": %1").arg(m_requestLevels ? 1 : 0),
            kItem450Allocation + QStringLiteral(": %1").arg(m_allocationFound ? 1 : 0),
            QStringLiteral("Code3: %1").arg(QString::fromLatin1(m_requestLevels ? kLevelRequest : ""))};
}

qint32 tEcrRptSharp450UPCEAN::GetPrgRecSize() const
{
    return FieldLen(kItem450TextField) + sharp450::kItemCodeChars + FieldLen(kItem450AmountField) +
           FieldLen(kItem450QuantityField);
}

const db::TableDef& tEcrRptSharp450UPCEAN::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"UPCEAN", FieldKind::Number},
        {"UPCType", FieldKind::LongInt},
        {"Level", FieldKind::LongInt},
        {"Descriptor", FieldKind::Alpha, 16},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    // Level belongs in the key because in level mode the same code and type come again in each
    // pass.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;UPCEAN;UPCType;Level", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

bool tEcrRptSharp450UPCEAN::NamesDepartment() const
{
    return false;
}

void tEcrRptSharp450UPCEAN::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    if (BlkNum() == 1) {
        // What the request asked for is read from the import, never from this object: a report
        // imported again from "Failed" gives the notes it was asked with.
        m_levelMode = ImportRequestNote(kItem450LevelMode) == QStringLiteral("1");
        // Only a note of exactly "0" reports the missing allocation; the import then goes on
        // without levels.
        if (ImportRequestNote(kItem450Allocation) == QStringLiteral("0"))
            NoteImportProblem(QStringLiteral("%1: the file allocations hold no row for file %2; asked for without "
                                             "levels")
                                  .arg(GetRptName())
                                  .arg(kItem450UpcFile));
        m_fractional = sharp::FractionalQuantity(Owner());
        // Level and last code run on from block to block, as a pass may end in the middle of one,
        // so they are reset only here, at the start of a poll.
        m_level = 1;
        m_lastCode = 0;
    } else if (!sharp::IsHeaderBlock(Buf)) {
        // Has to run before the base class stores the block, because RecordGivesRow and BufToRec
        // look the levels up by record index.
        planLevels(Buf);
    }
    tEcrRptSharp450::BufToTbl(Table, Buf);
}

// Gives each record of the block its price level. Within a pass the codes rise, so a code not
// above the one before it starts the next level: 105, 230, 105, 230 gives levels 1, 1, 2, 2.
// Without level mode every record gets level 1.
void tEcrRptSharp450UPCEAN::planLevels(const QByteArray& Buf)
{
    m_blockLevels.clear();
    const qint32 recSize = GetPrgRecSize();
    if (recSize <= 0)
        return;
    // Record count and start position must agree with the walk that calls BufToRec, or entry i
    // would no longer belong to record i.
    const qint32 recs = RecsInThisBlock(BlkLen() - GetBlkAdnlBytes(), recSize, GetMaxRecsInBlk());
    const int start = Framing().receivedRecordStart + GetRecOffset();
    for (qint32 i = 0; i < recs; ++i) {
        int pos = start + i * recSize;
        checkSpan(Buf, pos, recSize);
        const qint64 code = BcdNumFromBuf(Buf, pos, sharp450::kItemCodeChars, false);
        if (m_levelMode) {
            if (code <= m_lastCode) {
                ++m_level;
                // Tested only where the level goes up, so the problem is noted once for each
                // surplus pass and not for each of its records.
                if (m_level > kTopLevel)
                    NoteImportProblem(QStringLiteral("%1: the register sent a pass of level %2 from code %3; a "
                                                     "UPC/EAN item has %4 prices, so its records are left out")
                                          .arg(GetRptName())
                                          .arg(m_level)
                                          .arg(code)
                                          .arg(kTopLevel));
            }
            m_lastCode = code;
        }
        // Records above the top level get an entry too; leaving them out would shift the indexes
        // of those after them.
        m_blockLevels.push_back(m_level);
    }
}

bool tEcrRptSharp450UPCEAN::RecordGivesRow(int RecIndex) const
{
    // Turns away only records planned above the top level. An index outside the plan counts as
    // giving a row, and the range tests come first so that the vector is never read out of bounds.
    return RecIndex < 0 || std::size_t(RecIndex) >= m_blockLevels.size() || m_blockLevels[std::size_t(RecIndex)] <= kTopLevel;
}

void tEcrRptSharp450UPCEAN::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const qint32 size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    const sharp450::ItemCode item = sharp450::ItemCodeOf(BcdNumFromBuf(Buf, Pos, sharp450::kItemCodeChars, false));
    Table.setValue(QStringLiteral("UPCEAN"), double(item.code));
    Table.setValue(QStringLiteral("UPCType"), item.type.value_or(kItem450UnknownType));

    // The item table is needed for the descriptor in level mode and for the department in the
    // department report; otherwise it is not opened.
    db::Table* upcs = m_levelMode || NamesDepartment() ? m_upcs.table(*this) : nullptr;
    // An item without a type is looked up by its code alone, since the unknown-type value is a
    // marker of this report and not a type to search for.
    const bool found = upcs != nullptr && (item.type.has_value() ? upcs->findKey({double(item.code), *item.type})
                                                                 : upcs->findKey({double(item.code)}));
    m_department = found ? upcs->value(QStringLiteral("Dept Num")).toLongLong() : 0;

    int at = Pos + sharp450::kItemCodeChars;
    // Level records have the amount right after the code, so the descriptor comes from the item
    // table and `at` stays where it is. Otherwise the text lies between them and has to be stepped
    // over.
    if (m_levelMode) {
        Table.setValue(QStringLiteral("Descriptor"),
                       found ? upcs->value(QStringLiteral("Descriptor")).toString() : kItem450Undefined);
    } else {
        const int textChars = FieldLen(kItem450TextField);
        SetReportField(Table, QStringLiteral("Descriptor"), TextFromBuf(Buf, at, textChars).left(16));
        at += textChars;
    }
    // A negative index becomes a huge unsigned number, fails the size test below and so gets level
    // 1, like any record without a planned level.
    const std::size_t index = std::size_t(RecIndex);
    Table.setValue(QStringLiteral("Level"), index < m_blockLevels.size() ? m_blockLevels[index] : 1);
    storeSales(*this, Table, Buf, at, m_fractional);
    Pos += size;
}

// --- UPC/EAN by department -------------------------------------------------------------------------

QString tEcrRptSharp450UPCByDept::GetRptName() const
{
    return QStringLiteral("UPC By Department");
}

QString tEcrRptSharp450UPCByDept::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp450UPCByDept");
}

const db::TableDef& tEcrRptSharp450UPCByDept::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Dept", FieldKind::LongInt},
        {"UPCType", FieldKind::LongInt},
        {"UPCEAN", FieldKind::Number},
        {"Level", FieldKind::LongInt},
        {"Descriptor", FieldKind::Alpha, 16},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    // Type comes before code here, unlike in the plain report, so the items of a department are
    // ordered by type first.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Dept;UPCType;UPCEAN;Level", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

bool tEcrRptSharp450UPCByDept::NamesDepartment() const
{
    return true;
}

void tEcrRptSharp450UPCByDept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // Decodes the record and finds its department, which has to happen before the department is
    // stored.
    tEcrRptSharp450UPCEAN::BufToRec(Table, Buf, Pos, RecIndex);
    Table.setValue(QStringLiteral("Dept"), FoundDepartment());
}

// Together with the two summed columns these are exactly the columns of SQLFieldsList; a column
// added there has to be grouped here or summed below. As Descriptor is grouped too, an item stored
// under two descriptors gives two lines.
std::optional<QStringList> tEcrRptSharp450UPCByDept::SQLGroupList() const
{
    return QStringList{QStringLiteral("Dept"), QStringLiteral("UPCType"), QStringLiteral("UPCEAN"),
                       QStringLiteral("Descriptor"), QStringLiteral("Level")};
}

std::optional<QStringList> tEcrRptSharp450UPCByDept::SQLFieldsList() const
{
    return QStringList{QStringLiteral("Dept"),   QStringLiteral("UPCType"), QStringLiteral("UPCEAN"),
                       QStringLiteral("Descriptor"), QStringLiteral("Amount"), QStringLiteral("Level"),
                       QStringLiteral("Quantity")};
}

std::optional<QStringList> tEcrRptSharp450UPCByDept::SQLSumFieldsList() const
{
    return QStringList{QStringLiteral("Amount"), QStringLiteral("Quantity")};
}
