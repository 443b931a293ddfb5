/*
 * Turns the register's financial records into rows of the report tables. "Transaction" and
 * "Cashier" read the same 20-character record through fin450StoreTotal, while a "PBLU" record goes
 * to a shared decoder. Each BufToRec checks that the record lies within the buffer, fills the row
 * and moves Pos on by one record length. Descriptors and cashier names are looked up in the
 * machine's programs during the import, so a row keeps the texts as they stood then. The cashier
 * report counts its cashiers as it goes, so its records must come in the register's order,
 * starting with record 1.
 */
#include "models/sharp450/financial_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "models/common/cashier_totals.h"
#include "models/common/trans_decoder.h"
#include "models/sharp450/tecr_sharp450.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp450Transaction)
KV_DEFINE_OBJECT(tEcrRptSharp450Cashier)
KV_DEFINE_OBJECT(tEcrRptSharp450PBLU)

using db::FieldKind;

namespace {

// The record length given here is the constant that BufToRec checks and advances by, so the two
// cannot drift apart.
constexpr sharp::ReportCodes kFin450Transaction{"Transaction",
                                                33,
                                                "30",
                                                nullptr,
                                                tEcrRptSharp450Transaction::kRecordChars,
                                                "TfmEcrRptOptSharp450NoZ",
                                                "TQrEcrRptSharp450Transaction"};
constexpr sharp::ReportCodes kFin450Cashier{"Cashier",
                                            66,
                                            "50",
                                            nullptr,
                                            tEcrRptSharp450Cashier::kRecordChars,
                                            "TfmEcrRptOptSharp450NoZero",
                                            "TQrEcrRptSharp450Cashier"};
constexpr sharp::ReportCodes kFin450Pblu{"PBLU",
                                         149,
                                         "80",
                                         "8000",
                                         tEcrRptSharp450PBLU::kRecordChars,
                                         "TfmEcrRptOptSharp450NoArea2",
                                         "TQrEcrRptSharp450PBLU"};

// These programs are found by class name at run time, so a misspelt name shows up as a missing
// program and not as a build error.
constexpr const char* kFin450TextsClass = "tEcrPrgSharp450TransactionText";
constexpr const char* kFin450CashierClass = "tEcrPrgSharp450Cashier";
constexpr const char* kFin450GrandTotalClass = "tEcrPrgSharp450CurrentGT";

// The 450 keeps no in-line system: its current totals open every transaction poll.
constexpr sharp::GrandTotalRows kFin450GrandTotals{.srvClass = nullptr,
                                                   .consolidatedClass = "",
                                                   .currentClass = kFin450GrandTotalClass,
                                                   .count = 4,
                                                   .trainingField = "Train GT",
                                                   .wordedTraining = true,
                                                   .descField = "Descriptor",
                                                   .numbersFunctions = false};

// Texts are cut to their fields: the grand-total row "Current Training GT" is stored as
// "Current Training", a cashier that cannot be named as "Undefine".
constexpr int kFin450DescriptorChars = 16;
constexpr int kFin450NameChars = 8;
// The cashier code in byte 4; amounts in cents; a machine without a cashier program names its
// checks' cashiers "Undefined" as one without the cashier's row does.
constexpr sharp::PbluLayout kFin450PbluLayout{.cashierPos = 8,
                                              .amountDecimals = 2,
                                              .signedAmounts = true,
                                              .nameChars = kFin450NameChars,
                                              .nameWithoutCashiers = "Undefined"};

const QString kFin450Label = QStringLiteral("Label");
const QString kFin450Descriptor = QStringLiteral("Descriptor");
const QString kFin450Amount = QStringLiteral("Amount");
const QString kFin450Quantity = QStringLiteral("Quantity");
const QString kFin450Undefined = QStringLiteral("Undefined");

// Two decimals are implied in the register's number: 12345 becomes 123.45.
double fin450Hundredths(qint64 units)
{
    return base::Decimal(units, 2).toDouble();
}

// Label, its text, amount and quantity of a "Transaction" or "Cashier" record.
void fin450StoreTotal(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                      qint64 label, db::Table* texts)
{
    Table.setValue(kFin450Label, label);
    // Falls back to the label table's own wording, or to "Undefined", so the row gets a descriptor
    // even when the machine has no text for the label.
    Table.setValue(kFin450Descriptor, FinancialLabelText450(label, texts));
    // The 20 characters divide into the label at 0 to 3, the amount at 4 to 13 and the quantity at
    // 14 to 19. Both numbers are read as signed; only the amount is scaled to hundredths, the
    // quantity stays whole.
    StoreReportField(Table, kFin450Amount,
                     [&] { return fin450Hundredths(report.BcdNumFromBuf(Buf, Pos + 4, 10, true)); });
    StoreReportField(Table, kFin450Quantity,
                     [&] { return double(report.BcdNumFromBuf(Buf, Pos + 14, 6, true)); });
}

// The name of the cashier at `place` (from 1) of the cashier table, in its key order.
QString fin450CashierAt(db::Table* cashiers, qint32 place)
{
    // Place 0 means that no record with the starting label has come yet, so there is no cashier to
    // name.
    if (place < 1)
        return kFin450Undefined;
    // Two lookups are needed: the place picks a row and gives its "Cashier Num", and that number
    // then finds the name. The place itself is not a cashier number: if the second row holds
    // number 7, place 2 is named by cashier 7.
    const std::optional<qint64> number = sharp::IntegerOfRow(cashiers, place, QStringLiteral("Cashier Num"));
    if (!number)
        return kFin450Undefined;
    return sharp::LookUpText(cashiers, *number, kFin450Descriptor).value_or(kFin450Undefined);
}

} // namespace

// Searches the label table from its start and uses the position found, not the label, as the key
// into the machine's texts.
QString FinancialLabelText450(qint64 label, db::Table* transactionTexts)
{
    const std::vector<sharp::FinancialCode>& codes = sharp450::FinancialCodes();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i].code != label)
            continue;
        // Texts are numbered from 1 in the order of the label table, so the entry at index 2 reads
        // text 3. Inserting or moving an entry in that table would shift the text of every label
        // after it.
        const QString text = sharp::LookUpText(transactionTexts, qint64(i + 1), kFin450Descriptor)
                                 .value_or(QString::fromLatin1(codes[i].label));
        return text.left(kFin450DescriptorChars);
    }
    return kFin450Undefined;
}

// --- Transaction ---------------------------------------------------------------------------------

tEcrRptSharp450Transaction::tEcrRptSharp450Transaction()
    : CodedReport(kFin450Transaction), m_texts(QByteArray(kFin450TextsClass))
{
}

tEcrRptSharp450Transaction::~tEcrRptSharp450Transaction() = default;

QString tEcrRptSharp450Transaction::GetTableName() const
{
    // Shorter than the class name, so a query on the table must use this name and not the class's.
    return QStringLiteral("tEcrRptSharp450Tran");
}

const db::TableDef& tEcrRptSharp450Transaction::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Label", FieldKind::LongInt},
        {"Descriptor", FieldKind::Alpha, kFin450DescriptorChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    // The grand-total rows share this key with the register's totals. They take labels 1 to 4 and
    // are written first, so a register total with one of those labels would meet a row that is
    // already there.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Label", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp450Transaction::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    // The grand-total rows are written once a poll, through the same Table, so this comes before
    // any field of the first record is set.
    if (RecordNumber(RecIndex) == 1) {
        // A missing program is only noted; the import goes on and the register's own totals are
        // still stored.
        if (tEcr::FindPrgByClass(Owner(), kFin450GrandTotalClass) == nullptr)
            NoteImportProblem(
                QStringLiteral("Transaction: no current grand totals; the poll has no grand-total rows"));
        sharp::WriteGrandTotalRows(*this, Table, kFin450GrandTotals);
    }
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    fin450StoreTotal(*this, Table, Buf, Pos, BinNumFromBuf(Buf, Pos, 4), m_texts.table(*this));
    Pos += kRecordChars;
}

// --- Cashier -------------------------------------------------------------------------------------

tEcrRptSharp450Cashier::tEcrRptSharp450Cashier()
    : CodedReport(kFin450Cashier), m_texts(QByteArray(kFin450TextsClass)),
      m_cashiers(QByteArray(kFin450CashierClass))
{
}

tEcrRptSharp450Cashier::~tEcrRptSharp450Cashier() = default;

const db::TableDef& tEcrRptSharp450Cashier::tableDef() const
{
    // Rows are keyed by record number and not by label, because the same labels come again for
    // each cashier.
    static const db::TableDef def = sharp::CashierTableDef(kFin450NameChars, kFin450DescriptorChars, "Poll Id;Rec Num");
    return def;
}

std::optional<QStringList> tEcrRptSharp450Cashier::SQLGroupList() const
{
    // These four fields and the two of SQLSumFieldsList together make up SQLFieldsList. A field
    // added there belongs in one of these two lists as well, or it would be neither grouped nor
    // summed.
    return QStringList{QStringLiteral("Cashier"), QStringLiteral("Cashier Name"), kFin450Label,
                       kFin450Descriptor};
}

std::optional<QStringList> tEcrRptSharp450Cashier::SQLFieldsList() const
{
    return QStringList{QStringLiteral("Cashier"),      kFin450Label,  kFin450Descriptor,
                       QStringLiteral("Cashier Name"), kFin450Amount, kFin450Quantity};
}

std::optional<QStringList> tEcrRptSharp450Cashier::SQLSumFieldsList() const
{
    return QStringList{kFin450Amount, kFin450Quantity};
}

void tEcrRptSharp450Cashier::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    // Restarts the count for each poll; without this, an object used for a second poll would go on
    // from the last cashier of the first.
    if (RecordNumber(RecIndex) == 1)
        m_cashier = 0;
    const qint64 label = BinNumFromBuf(Buf, Pos, 4);
    // The record carries no cashier number, so the starting label alone separates the cashiers.
    // Labels 1001, 1002, 1001 (hex) give cashiers 1, 1 and 2. The count goes up before the row is
    // filled, so the starting record already belongs to the new cashier.
    if (label == kFirstLabel)
        ++m_cashier;
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    // Stores the cashier's place in the report, not the "Cashier Num" of the cashier table.
    Table.setValue(QStringLiteral("Cashier"), m_cashier);
    Table.setValue(QStringLiteral("Cashier Name"),
                   fin450CashierAt(m_cashiers.table(*this), m_cashier).left(kFin450NameChars));
    fin450StoreTotal(*this, Table, Buf, Pos, label, m_texts.table(*this));
    Pos += kRecordChars;
}

// --- PBLU ----------------------------------------------------------------------------------------

tEcrRptSharp450PBLU::tEcrRptSharp450PBLU()
    : CodedReport(kFin450Pblu), m_pblu(kFin450PbluLayout, QByteArray(kFin450CashierClass))
{
}

tEcrRptSharp450PBLU::~tEcrRptSharp450PBLU() = default;

const db::TableDef& tEcrRptSharp450PBLU::tableDef() const
{
    // One check fills many rows, so the poll and check alone do not identify a row; "Number" tells
    // its lines apart.
    static const db::TableDef def = sharp::PbluDecoder::TableDef(kFin450PbluLayout, kFin450DescriptorChars, "Poll Id;PBLU;Number;Cashier Code");
    return def;
}

void tEcrRptSharp450PBLU::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    m_pblu.decode(*this, Table, Buf, Pos, RecordNumber(RecIndex));
    // Moves on by one record, however many rows the decoder made from it.
    Pos += kRecordChars;
}
