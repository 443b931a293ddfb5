/*
 * Decodes PLU sales and PLU stock records whose length follows the machine's file allocation. For
 * sales, GetCode3() chooses between two record layouts from that allocation, and the request notes
 * carry the choice as text lines, so that an import can read the data as it was requested.
 * BufToRec() then works out the price level from the order of the records, which must therefore be
 * decoded in the order received. The department report reuses this decoding and adds the
 * department found on the way; the stock report stands on its own.
 */
#include "models/sharp770/plu_sales_reports.h"

#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/alloc_header.h"
#include "core/model/sharp/file_alloc.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/common/report_presentation.h"
#include "models/common/fractional_quantity.h"
#include "models/sharp770/check_plu_printouts.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp770Plu)
KV_DEFINE_OBJECT(tEcrRptSharp770PluByDept)
KV_DEFINE_OBJECT(tEcrRptSharp770PluStck)

using db::FieldKind;

namespace {

constexpr int kPl770ReportOption = 8;
// The register's PLU file, and its fields of the PLU number and the names (widths in bytes).
constexpr qint64 kPl770PluFile = 17;
constexpr int kPl770PluField = 3;
constexpr int kPl770NamesField = 4;
constexpr qint64 kPl770LongPluBytes = 4;
constexpr qint64 kPl770OneNameBytes = 16;
// The request's third code that asks for the long-PLU-field layout.
constexpr const char* kPl770LongPluRequest = "010001000100";
// The characters a sales record's layout reads after the PLU number's (and, in the other layout,
// the names') characters.
constexpr int kPl770SalesLayoutChars = 60;
constexpr int kPl770DescChars = 16;
constexpr int kPl770StockNameChars = 20;

const QString kPl770Undefined = QStringLiteral("Undefined");

// Fails the import when a layout of `layoutChars` does not fit the record of `recordChars`.
void pl770CheckLayout(const QString& report, int layoutChars, qint32 recordChars)
{
    // An exact fit passes: a layout of 60 characters may be read from a record of 60. A shorter
    // record would let the fixed offsets run into the record after it, so the import stops with an
    // exception.
    if (layoutChars > recordChars)
        throw EFieldLayout(QStringLiteral("%1: a record of %2 characters is read to character %3")
                               .arg(report)
                               .arg(recordChars)
                               .arg(layoutChars));
}

double pl770Scaled(qint64 units, int places)
{
    // Units are whole numbers with implied decimals: 1234 with 2 places becomes 12.34, and with 0
    // places it stays 1234.
    return base::Decimal(units, places).toDouble();
}

} // namespace

// --- PLU -------------------------------------------------------------------------------------------

tEcrRptSharp770Plu::tEcrRptSharp770Plu() : m_plus("tEcrPrgSharp770PLU")
{
    SetIntOpt(kPl770ReportOption, 1);
}

tEcrRptSharp770Plu::~tEcrRptSharp770Plu() = default;

// More than a getter: each call also sets the three flags that RequestNotes() and BufToRec() go
// by. An empty result asks for the layout with the names.
QByteArray tEcrRptSharp770Plu::GetCode3() const
{
    const std::optional<sharp::AllocEntry> row =
        tEcrPrgSharpFileAlloc::EntryOf(Owner(), QByteArrayLiteral("tEcrPrgSharp770FileAlloc"), kPl770PluFile);
    // Without an allocation row both layout flags below turn false, which means the layout with
    // names and one name a PLU; the missing row is remembered and reported at import.
    m_allocationMissing = !row.has_value();
    m_longPluField = row.has_value() && row->fieldBytes[kPl770PluField] >= kPl770LongPluBytes;
    // Strictly more than one name's width counts: 16 bytes mean a single name, 32 mean several.
    m_severalPriceNames = row.has_value() && row->fieldBytes[kPl770NamesField] > kPl770OneNameBytes;
    return m_longPluField ? QByteArray(kPl770LongPluRequest) : QByteArray();
}

QStringList tEcrRptSharp770Plu::RequestNotes() const
{
    // The names before the colons are the keys UseRequestNotes() looks for and must stay the same
    // in both places. The "Code3" line is not read back there.
    return {QStringLiteral("Long PLU Field: %1").arg(m_longPluField ? 1 : 0),
            QStringLiteral("Several Price Names: %1").arg(m_severalPriceNames ? 1 : 0),
            QStringLiteral("PLU File Allocated: %1").arg(m_allocationMissing ? 0 : 1),
            QStringLiteral("Code3: %1").arg(QString::fromLatin1(m_longPluField ? kPl770LongPluRequest : ""))};
}

void tEcrRptSharp770Plu::UseRequestNotes(const QStringList& lines)
{
    // A note that is absent leaves the flag as it was; one that is present sets it to true for "1"
    // and to false for any other text.
    const auto flag = [&](const char* name, bool& value) {
        if (const std::optional<QString> note = RequestNote(lines, QString::fromLatin1(name)))
            value = *note == QLatin1String("1");
    };
    flag("Long PLU Field", m_longPluField);
    flag("Several Price Names", m_severalPriceNames);
    // The note says that the row exists, the member that it is missing, so the value is inverted
    // on the way in and out. Starting from the member keeps it unchanged when the note is absent.
    bool allocated = !m_allocationMissing;
    flag("PLU File Allocated", allocated);
    m_allocationMissing = !allocated;
}

qint32 tEcrRptSharp770Plu::GetPrgRecSize() const
{
    // The size is the sum of the allocated field lengths, so it changes with the register's
    // allocation and is asked for again at each record.
    return FieldLenSum(sharp::kAllocFieldCount);
}

const db::TableDef& tEcrRptSharp770Plu::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"PLU NUM", FieldKind::LongInt},
        {"Level", FieldKind::Short},
        {"Description", FieldKind::Alpha, kPl770DescChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
        {"Combo Amt", FieldKind::Number},
        {"Combo Qty", FieldKind::Number},
        {"Waste", FieldKind::Number},
    };
    // The level belongs to the unique key because the same PLU comes once for each price level.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;PLU NUM;Level", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp770Plu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const qint32 size = GetPrgRecSize();
    // In the long-PLU-field layout the values follow the number; else the names come first.
    const int skip = m_longPluField ? 0 : FieldLen(kPl770NamesField);
    // With the names in front the layout needs their length on top: names of 16 characters call
    // for a record of at least 76.
    pl770CheckLayout(GetRptName(), kPl770SalesLayoutChars + skip, size);
    checkSpan(Buf, Pos, size);
    // Starts the level count afresh at the first record. The second condition does the same for an
    // object that has not yet learned how quantities are counted. A missing allocation row is
    // noted in here so that it is reported once and not for each record.
    if (RecordNumber(RecIndex) == 1 || !m_fractional) {
        // Higher than any six-digit PLU number, so the first record counts as a step back and
        // lifts the level from 0 to 1.
        m_lastPlu = 9999999;
        m_level = 0;
        m_fractional = sharp::FractionalQuantity(Owner());
        if (m_allocationMissing)
            NoteImportProblem(QStringLiteral("%1: the file allocations hold no row for file %2; read without the "
                                             "long PLU field and with one name a PLU")
                                  .arg(GetRptName())
                                  .arg(kPl770PluFile));
    }
    db::Table* plus = m_plus.table(*this);

    Table.setValue(QStringLiteral("Poll Id"), PollId());
    const qint64 plu = BcdNumFromBuf(Buf, Pos, 6, false);
    // Numbers rise within a level, so one that is not above the last begins the next level: 5, 9,
    // 5, 9 gives levels 1, 1, 2, 2. At kTopLevel the count stops rising.
    if (plu <= m_lastPlu && m_level < kTopLevel)
        ++m_level;
    m_lastPlu = plu;
    Table.setValue(QStringLiteral("Level"), m_level);
    Table.setValue(QStringLiteral("PLU NUM"), plu);

    // Reset for each record, as is the description, so that a PLU not found, or a missing PLU
    // table, does not take over the department of the record before.
    m_department = 0;
    QString description = kPl770Undefined;
    if (plus != nullptr && plus->findKey({plu})) {
        // With a single name a PLU, each level shows "Price Name 1"; with several, level 3 shows
        // "Price Name 3".
        const int nameLevel = m_severalPriceNames ? m_level : 1;
        description = plus->value(QStringLiteral("Price Name %1").arg(nameLevel)).toString().left(kPl770DescChars);
        m_department = plus->field(QStringLiteral("Department")).asInteger();
    }
    Table.setValue(QStringLiteral("Description"), description);

    // Shifting the start by the names lets both layouts share one set of offsets, counted as if
    // the values followed the six-digit number directly. The last value, the waste, ends at 59, in
    // agreement with kPl770SalesLayoutChars; characters 42 to 51 are not read.
    const int at = Pos + skip;
    StoreReportField(Table, QStringLiteral("Amount"), [&] { return pl770Scaled(BcdNumFromBuf(Buf, at + 6, 10, true), 2); });
    // The places depend on the machine's setting: 1500 is stored as 1.5 with fractional quantities
    // and as 1500 without. The combo quantity and the waste below are not scaled in either case.
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return pl770Scaled(BcdNumFromBuf(Buf, at + 16, 8, true), *m_fractional ? 3 : 0); });
    StoreReportField(Table, QStringLiteral("Combo Amt"),
                     [&] { return pl770Scaled(BcdNumFromBuf(Buf, at + 24, 10, true), 2); });
    StoreReportField(Table, QStringLiteral("Combo Qty"), [&] { return double(BcdNumFromBuf(Buf, at + 34, 8, true)); });
    StoreReportField(Table, QStringLiteral("Waste"), [&] { return double(BcdNumFromBuf(Buf, at + 52, 8, true)); });
    Pos += size;
}

// --- PLU by department -----------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp770PluByDept::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Department", FieldKind::Short},
        {"PLU NUM", FieldKind::LongInt},
        {"Level", FieldKind::Short},
        {"Description", FieldKind::Alpha, kPl770DescChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
        {"Combo Amt", FieldKind::Number},
        {"Combo Qty", FieldKind::Number},
        {"Waste", FieldKind::Number},
    };
    // With the department ahead of the PLU number, rows read in key order stand together by
    // department.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Department;PLU NUM;Level", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp770PluByDept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // This has to come first: it looks the PLU up and thereby finds the department stored next,
    // which is 0 for an unknown PLU. It also moves Pos on, so nothing after it may read from the
    // buffer at Pos.
    tEcrRptSharp770Plu::BufToRec(Table, Buf, Pos, RecIndex);
    StoreReportField(Table, QStringLiteral("Department"), [&] { return FoundDepartment(); });
}

void tEcrRptSharp770PluByDept::Present(bool Print, qint32 PollId)
{
    // The callback lends the printout the department table. If the printout is of another class,
    // or the machine has no such department program, the step is skipped and the printout goes on
    // without the table.
    sharp::PresentPrintout(*this, GetRptFormClass(), false, Print, PollId, [this](TQrEcrRpt& printout) {
        auto* byDept = dynamic_cast<TQrEcrRptSharp770PLUByDept*>(&printout);
        tEcrPrg* depts = tEcr::FindPrgByClass(Owner(), "tEcrPrgSharp3300Dept");
        if (byDept != nullptr && depts != nullptr)
            byDept->SetDeptTable(&depts->OpenTable());
    });
}

// --- PLU stock -------------------------------------------------------------------------------------

qint32 tEcrRptSharp770PluStck::GetPrgRecSize() const
{
    return FieldLenSum(sharp::kAllocFieldCount);
}

const db::TableDef& tEcrRptSharp770PluStck::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::LongInt},
        {"Name", FieldKind::Alpha, kPl770StockNameChars},
        {"Stock", FieldKind::Number},
        {"Min Stock", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp770PluStck::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const qint32 size = GetPrgRecSize();
    const int names = FieldLen(kPl770NamesField);
    // The number takes 6 characters and the two stock figures 8 each, 22 together, plus the names
    // between them. With names of 16 characters the stock starts at 22, the minimum at 30, and the
    // record needs 38.
    pl770CheckLayout(GetRptName(), 22 + names, size);
    checkSpan(Buf, Pos, size);
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    StoreReportField(Table, QStringLiteral("Number"), [&] { return BcdNumFromBuf(Buf, Pos, 6, false); });
    // The names field can be longer than the column, so the text is cut to 20 characters; the
    // offsets after it still use the full length.
    Table.setValue(QStringLiteral("Name"), TextFromBuf(Buf, Pos + 6, names).left(kPl770StockNameChars));
    // Both stock figures have three decimal places whatever the machine's quantity setting: 2500
    // is stored as 2.5.
    StoreReportField(Table, QStringLiteral("Stock"),
                     [&] { return pl770Scaled(BcdNumFromBuf(Buf, Pos + 6 + names, 8, true), 3); });
    StoreReportField(Table, QStringLiteral("Min Stock"),
                     [&] { return pl770Scaled(BcdNumFromBuf(Buf, Pos + 14 + names, 8, true), 3); });
    // Moves by the allocated size, so characters behind the minimum stock are passed over.
    Pos += size;
}
