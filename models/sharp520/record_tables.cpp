/*
 * Describes the smaller program tables of the 520 to the shared table code. For each table, a spec
 * gives the program code, the record length and the forms, and a layout ties character positions
 * in the register's record to table columns. Offsets and lengths count characters of the record,
 * so a spec's record size and its layout's offsets have to be changed together. Three tables have
 * fields that a plain layout entry cannot carry, and these pass through EncodeSpecial or
 * DecodeSpecial: the tax breaks, the stack list and the closed bill's card track. The closed bills
 * also mask that track on its way into the table, drop the stored record and then blank the tracks
 * in the work file.
 */
#include "models/sharp520/record_tables.h"

#include "core/model/table_fields.h"
#include "core/model/work_file.h"
#include "models/common/tax_breaks.h"
#include "platform/db/table.h"

#include <QFile>
#include <QRegularExpression>

using namespace sharp;
using sharp::ProgramSpec;
using sharp::kGridForm;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp520CondTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp520BarcodeReader)
KV_DEFINE_OBJECT(tEcrPrgSharp520CATPreset)
KV_DEFINE_OBJECT(tEcrPrgSharp520LogoText)
KV_DEFINE_OBJECT(tEcrPrgSharp520CurrencyText)
KV_DEFINE_OBJECT(tEcrPrgSharp520TrainingText)
KV_DEFINE_OBJECT(tEcrPrgSharp520TrainingServer)
KV_DEFINE_OBJECT(tEcrPrgSharp520SlipText)
KV_DEFINE_OBJECT(tEcrPrgSharp520MiscText)
KV_DEFINE_OBJECT(tEcrPrgSharp520MixandMtchTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp520PBLU)
KV_DEFINE_OBJECT(tEcrPrgSharp520PGM2)
KV_DEFINE_OBJECT(tEcrPrgSharp520Server)
KV_DEFINE_OBJECT(tEcrPrgSharp520ServerAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp520TaxTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp520GLUCode)
KV_DEFINE_OBJECT(tEcrPrgSharp520GLUClosed)
KV_DEFINE_OBJECT(tEcrPrgSharp520StackReport)
KV_DEFINE_OBJECT(tEcrPrgSharp520VPText)

namespace records520 {
namespace {

// The count fixes where the rest of the condiment record lies: the PLUs start at 2 and 2 + 15 * 14
// = 212, which is the offset of "Next Tbl Num". Another count needs new offsets there and for
// "Repeat", and another record size.
constexpr int kCondPlus = 15;
// Serves both as the width of one PLU and as the step to the next, so the PLUs lie end to end
// without a gap: the first at 2, the second at 16, the last at 198.
constexpr int kPluDigits = 14;
const QString kTrack2 = QStringLiteral("Track2 Data");
// Has to match the field name in the stack report's Layout: DecodeSpecial stores under this
// constant, while EncodeSpecial reads under the name the layout gives.
const QString kStackData = QStringLiteral("Data");

} // namespace
} // namespace records520

// --- Condiment tables ------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520CondTbl::Spec() const
{
    // The 216 characters are the table number (2), fifteen PLUs (210), the next table (2) and the
    // repeat (2).
    static constexpr ProgramSpec kSpec{.code = 20, .name = "Condiment Table", .recordSize = 216, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp600CondTbl",
                                       .listing = "TFrmEcrPrgSharp600CondTblQr"};
    return kSpec;
}

// A PLU code of fourteen digits passes what a long integer holds: the PLUs are numbers.
const sharp::RecordLayout& tEcrPrgSharp520CondTbl::Layout() const
{
    using records520::kPluDigits;
    // The entries do not follow the record: "Next Tbl Num" is listed second but lies behind all
    // the PLUs. Each entry states its own offset, so moving a line here leaves its place in the
    // record as it is.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Cond Tbl Num", FieldKind::LongInt, 0, 2),
        bcd("Next Tbl Num", FieldKind::LongInt, 212, 2),
        bcd("PLU ##", FieldKind::Number, 2, kPluDigits).times(records520::kCondPlus, kPluDigits),
        bcd("Repeat", FieldKind::LongInt, 214, 2),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Cond Tbl Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Barcode reader --------------------------------------------------------------------------------

const QStringList& tEcrPrgSharp520BarcodeReader::DataBitItems()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid for a caller that holds it. The other item lists here work the same way.
    static const QStringList kItems = {QStringLiteral("8 bit"), QStringLiteral("7 bit")};
    return kItems;
}

const QStringList& tEcrPrgSharp520BarcodeReader::ParityBitItems()
{
    static const QStringList kItems = {QStringLiteral("Even"), QStringLiteral("Odd"), QStringLiteral("Non")};
    return kItems;
}

const QStringList& tEcrPrgSharp520BarcodeReader::StopBitItems()
{
    static const QStringList kItems = {QStringLiteral("2 bit"), QStringLiteral("1 bit")};
    return kItems;
}

const QStringList& tEcrPrgSharp520BarcodeReader::BaudRateItems()
{
    static const QStringList kItems = {QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200")};
    return kItems;
}

const ProgramSpec& tEcrPrgSharp520BarcodeReader::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 219, .name = "Barcode Reader", .recordSize = 8, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp520BarcodeReader"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520BarcodeReader::Layout() const
{
    // Four numbers of two digits each fill the 8 characters of the record. The record carries
    // numbers only; none of the words in the item lists above goes into it.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Data Bit", FieldKind::LongInt, 0, 2),
        bcd("Parity Bit", FieldKind::LongInt, 2, 2),
        bcd("Stop Bit", FieldKind::LongInt, 4, 2),
        bcd("Baud Rate", FieldKind::LongInt, 6, 2),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- CAT preset ------------------------------------------------------------------------------------

const QStringList& tEcrPrgSharp520CATPreset::KeyTypeItems()
{
    // The key type has two bits in the record, enough for the values 0 to 3. Three items fit; a
    // fifth would need a wider field and would push into the "PinPad" bit.
    static const QStringList kItems = {QStringLiteral("Static"), QStringLiteral("Dukpt"), QStringLiteral("Index")};
    return kItems;
}

const ProgramSpec& tEcrPrgSharp520CATPreset::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 242, .name = "CAT Preset", .recordSize = 78,
                                       .form = "TFrmEcrPrgSharp520CAT"};
    return kSpec;
}

// Bits 5-7 of the flag byte hold nothing: they go as the register sent them.
const sharp::RecordLayout& tEcrPrgSharp520CATPreset::Layout() const
{
    // One flag byte takes the two characters at 58 and 59 and is shared by four fields: the key
    // type in bits 0 and 1, then one bit each for "PinPad", "PulseDialMode" and "FTSMode". That is
    // why they repeat the offset 58 and the next field starts at 60. The last field ends at 72 + 6
    // = 78, the record size.
    static constexpr sharp::RecordField kFields[] = {
        text("Phone Num", 25, 0, 50),
        bcd("Password", FieldKind::Number, 50, 8),
        listIndex("KeyType", 58, 0, 2),
        bit("PinPad", 58, 2),
        bit("PulseDialMode", 58, 3),
        bit("FTSMode", 58, 4),
        bcd("TimeOut1", FieldKind::LongInt, 60, 4),
        bcd("TimeOut2", FieldKind::LongInt, 64, 4),
        bcd("TimeOut3", FieldKind::LongInt, 68, 4),
        bcd("Auth Rate", FieldKind::Number, 72, 6),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- Texts -----------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520LogoText::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 210, .name = "Logo Text", .recordSize = 60, .form = kGridForm};
    return kSpec;
}

// The register sends the lines alone: each is numbered from its place in the file.
const sharp::RecordLayout& tEcrPrgSharp520LogoText::Layout() const
{
    // "Logo Num" has no offset because it takes no characters of the record; the text alone fills
    // all 60, two for each of its 30 letters. The order of the rows therefore decides which line
    // is which: the first is 1, the second 2.
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Logo Num", FieldKind::LongInt, 1),
        text("Logo Text", 30, 0, 60),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Logo Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp520CurrencyText::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 203, .name = "Domestic Currency Symbol", .recordSize = 40,
                                       .form = "TFrmEcrPrgSharp520CurrencyText"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520CurrencyText::Layout() const
{
    // The domestic symbol takes the characters 0 to 7, and four more symbols follow in steps of 8,
    // at 8, 16, 24 and 32. The last ends at 40, the record size. Each symbol has four letters of
    // two characters.
    static constexpr sharp::RecordField kFields[] = {
        text("Domestic", 4, 0, 8),
        text("EX#", 4, 8, 8).times(4, 8),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp520TrainingText::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 202, .name = "Training Mode Text", .recordSize = 24,
                                       .form = "TFrmEcrPrgSharp520TrainingText"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520TrainingText::Layout() const
{
    // Twelve letters at two characters each make up the whole record of 24.
    static constexpr sharp::RecordField kFields[] = {text("Training Text", 12, 0, 24)};
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp520TrainingServer::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 201, .name = "Training Server", .recordSize = 2,
                                       .form = "TFrmEcrPrgSharp520TrainingServer"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520TrainingServer::Layout() const
{
    // The two digits are the whole record, so the server number can go no higher than 99.
    static constexpr sharp::RecordField kFields[] = {bcd("Server Num", FieldKind::LongInt, 0, 2)};
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp520SlipText::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 221, .name = "Slip Text", .recordSize = 444, .form = kGridForm};
    return kSpec;
}

// Six lines of 30 characters, then 84 "0" the register reads as nothing.
const sharp::RecordLayout& tEcrPrgSharp520SlipText::Layout() const
{
    // The two groups of three texts end at 180 and 360, and the six runs of 14 digits fill 360 to
    // 443. The filler has no column in the table, but it belongs to the 444 characters of the
    // record and cannot be dropped from the layout.
    static constexpr sharp::RecordField kFields[] = {
        text("VP#", 30, 0, 60).times(3, 60),
        text("Slip#", 30, 180, 60).times(3, 60),
        constantDigits(360, 14, 0).times(6, 14),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp520MiscText::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 162, .name = "Misc Text", .recordSize = 20, .form = kGridForm};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520MiscText::Layout() const
{
    // The number is read as hexadecimal, unlike most numbers in these tables: the characters
    // "0010" mean 16, not 10.
    static constexpr sharp::RecordField kFields[] = {
        hex("Misc Num", FieldKind::LongInt, 0, 4),
        text("Misc Text", 30, 4, 16),
    };
    // The key is number and text together, so rows may share a number as long as their texts
    // differ.
    static constexpr IndexSpec kIndexes[] = {{"", "Misc Num;Misc Text", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Mix and match, PBLU, PGM2 ---------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520MixandMtchTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 21, .name = "Mix and Match Table", .recordSize = 20, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp750MixandMtchTbl",
                                       .listing = "TfrmEcrPrgSharp750MixMatchQr"};
    return kSpec;
}

// The price in cents; ten characters after it the register reads as zeros.
const sharp::RecordLayout& tEcrPrgSharp520MixandMtchTbl::Layout() const
{
    // The price is six digits of which the last two are decimals: 12.50 goes as "001250", and
    // 9999.99 is the highest that fits. The two runs of five zeros bring the record from 10 to its
    // 20 characters.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Tbl Num", FieldKind::LongInt, 0, 2),
        bcd("Base Qty", FieldKind::LongInt, 2, 2),
        bcd("Price", FieldKind::Money, 4, 6, 2),
        constantDigits(10, 5, 0),
        constantDigits(15, 5, 0),
    };
    // A table number may appear on several rows, one for each base quantity; the pair has to be
    // unique.
    static constexpr IndexSpec kIndexes[] = {{"", "Tbl Num;Base Qty", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp520PBLU::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 145, .name = "PBLU", .recordSize = 4, .form = kGridForm};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520PBLU::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {bcd("PBLU Code", FieldKind::LongInt, 0, 4)};
    // The code is both the whole record and the key, so a code can stand in the table only once.
    static constexpr IndexSpec kIndexes[] = {{"", "PBLU Code", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp520PGM2::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 194, .name = "PGM2 Secret", .recordSize = 4, .form = kGridForm};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520PGM2::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {bcd("PGM2 Code", FieldKind::LongInt, 0, 4)};
    // As with the PBLU codes, the record holds nothing but its key.
    static constexpr IndexSpec kIndexes[] = {{"", "PGM2 Code", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Servers ---------------------------------------------------------------------------------------

QString tEcrPrgSharp520Server::GetTableName() const
{
    return QString::fromLatin1(kTableName);
}

const ProgramSpec& tEcrPrgSharp520Server::Spec() const
{
    // The server name is the last part of the record: it starts at 24 and its 8 letters take 16
    // characters, which gives the 40.
    static constexpr ProgramSpec kSpec{.code = 65, .name = "Server", .recordSize = 40, .caps = 15, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp520Server",
                                       .listing = "TFrmEcrPrgSharp600ServerQr"};
    return kSpec;
}

// In the table's order; the flags' other bits go as the register sent them.
const sharp::RecordLayout& tEcrPrgSharp520Server::Layout() const
{
    // The listing order is not the record's order. In the record the code comes first, then a flag
    // byte at 2, the secret code at 4, the GLU range at 8 and 12, the rate at 16, a second flag
    // byte at 22 and the name at 24. "Server Code" is hexadecimal in two characters, so it ends at
    // 255, while the secret code and the GLU codes are decimal and end at 9999.
    static constexpr sharp::RecordField kFields[] = {
        hex("Server Code", FieldKind::LongInt, 0, 2),
        bcd("Secret Code", FieldKind::LongInt, 4, 4),
        text("Server Name", 8, 24, 16),
        bit("GLU Entry", 2, 0),
        listIndex("Drawer Num", 2, 1, 2),
        bcd("Rate", FieldKind::LongInt, 16, 6),
        bcd("GLU Start Code", FieldKind::LongInt, 8, 4),
        bcd("GLU End Code", FieldKind::LongInt, 12, 4),
        bit("Overlapped Server", 22, 0),
        bit("Exist Ind Server", 22, 1),
        bit("Exist Reg Oper", 22, 2),
    };
    // Rows are keyed by the code; the second index, on the name, is not the key.
    static constexpr IndexSpec kIndexes[] = {{"", "Server Code", true},
                                             {"Server Name", "Server Name", false, false, true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp520ServerAppend::Spec() const
{
    // Shares program code 65 and the record size of 40 with the server table, and differs from it
    // in name and caps. A change to the server's record size or code has to be made here too.
    static constexpr ProgramSpec kSpec{.code = 65, .name = "Server Append", .recordSize = 40, .caps = 1,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp520Server",
                                       .listing = "TFrmEcrPrgSharp600ServerQr"};
    return kSpec;
}

// --- Tax tables ------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520TaxTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 215, .name = "Tax Table", .recordSize = 178, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp600TaxTable",
                                       .listing = "TFrmEcrPrgSharp450TaxTableQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520TaxTbl::Layout() const
{
    // The columns come from the shared tax code, and so do the routines that EncodeSpecial and
    // DecodeSpecial call, so the names tested there have to be the ones this layout uses.
    return tax::TaxTableLayout();
}

void tEcrPrgSharp520TaxTbl::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                          db::Table& Table)
{
    // The first break point stands for the whole set: when its turn comes, PutBreaks writes the
    // breaks from the row in one go. Other special fields fall through without effect, so the set
    // is not written again for each of them.
    if (field.name == tax::BreakPointName(1))
        tax::PutBreaks(*this, Buf, Pos, Table);
}

void tEcrPrgSharp520TaxTbl::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                          db::Table& Table)
{
    // Mirrors the encoding: the breaks are taken from the record once, at the first break point,
    // and the remaining special fields are passed over.
    if (field.name == tax::BreakPointName(1))
        tax::TakeBreaks(*this, Buf, Pos, Table);
}

// --- GLU -------------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520GLUCode::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 233, .name = "GLU Table", .recordSize = 12,
                                       .form = "TFrmEcrPrgSharp600Glu"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520GLUCode::Layout() const
{
    // Three codes of four digits each, at 0, 4 and 8, fill the 12 characters.
    static constexpr sharp::RecordField kFields[] = {
        bcd("GLU Start Code", FieldKind::LongInt, 0, 4),
        bcd("GLU End Code", FieldKind::LongInt, 4, 4),
        bcd("GLU Now", FieldKind::LongInt, 8, 4),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

const QStringList& tEcrPrgSharp520GLUClosed::MediaItems()
{
    // The position of an item counts from 0, and the loops settle it: "Cash" is 0, "Cash 5" is 4,
    // "Charge 1" is 5, "Check 1" is 14, "EMP CHG" is 19, "CONV 1" is 22 and "RA 2" is 28. An item
    // put in the middle moves all those behind it, so anything that goes by position would then
    // show the wrong medium.
    static const QStringList kItems = [] {
        QStringList items{QStringLiteral("Cash")};
        for (int n = 2; n <= 5; ++n)
            items << QStringLiteral("Cash %1").arg(n);
        for (int n = 1; n <= 9; ++n)
            items << QStringLiteral("Charge %1").arg(n);
        for (int n = 1; n <= 5; ++n)
            items << QStringLiteral("Check %1").arg(n);
        items << QStringLiteral("EMP CHG") << QStringLiteral("SRVC") << QStringLiteral("FINAL");
        for (int n = 1; n <= 4; ++n)
            items << QStringLiteral("CONV %1").arg(n);
        items << QStringLiteral("FS") << QStringLiteral("RA 1") << QStringLiteral("RA 2");
        return items;
    }();
    return kItems;
}

QString tEcrPrgSharp520GLUClosed::MaskedTrack2(const QString& track2)
{
    // The account number runs from the start (after a ";" sentinel) to the "=" (or "D") that
    // separates it from the expiry and the card's own data.
    static const QRegularExpression kAccount(QStringLiteral("^;?(\\d+)"));
    // The match takes the leading digits and stops at the first character that is not one, so the
    // separator and all that follows it never reach the result.
    const QRegularExpressionMatch match = kAccount.match(track2);
    // A track that does not begin with digits, after the optional sentinel, gives an empty string.
    // The raw text is not handed back, since the result is stored in the table.
    if (!match.hasMatch())
        return {};
    const QString digits = match.captured(1);
    // Limiting the visible part to the digits there are keeps the number of stars from falling
    // below zero. For ";123456789=99" the digits are nine, four are shown, and the result is
    // "*****6789".
    const qsizetype shown = std::min<qsizetype>(4, digits.size());
    return QString(digits.size() - shown, QLatin1Char('*')) + digits.right(shown);
}

const ProgramSpec& tEcrPrgSharp520GLUClosed::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 146, .name = "GLU Closed", .recordSize = 546, .caps = 6,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp520ClosedGLU"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520GLUClosed::Layout() const
{
    // The date lies in the record as month, day, year at 6, 8 and 10, though the day is listed
    // first; the offsets decide. The characters 12 and 13 belong to no field here. "Reply Code"
    // has no offset since it is not part of the record, and a receive leaves it blank. The track
    // is a special field so that DecodeSpecial can mask it before it is stored.
    static constexpr sharp::RecordField kFields[] = {
        bcd("GLU Bill No", FieldKind::LongInt, 0, 4),
        bcd("FMode", FieldKind::LongInt, 4, 2),
        bcd("DD", FieldKind::LongInt, 8, 2),
        bcd("MM", FieldKind::LongInt, 6, 2),
        bcd("YY", FieldKind::LongInt, 10, 2),
        bcd("HR", FieldKind::LongInt, 14, 2),
        bcd("MIN", FieldKind::LongInt, 16, 2),
        bcd("Machine No", FieldKind::LongInt, 18, 6),
        bcd("CC No", FieldKind::LongInt, 24, 4),
        bcd("Server No", FieldKind::LongInt, 28, 2),
        bcd("Server Code", FieldKind::LongInt, 30, 4),
        bcd("GLU Code", FieldKind::LongInt, 34, 4),
        bcd("Media Type", FieldKind::LongInt, 38, 2),
        bit("Training Mode", 40, 1),
        text("Card Name", 26, 42, 52),
        text("CAT Code", 20, 94, 40),
        pcColumn("Reply Code", FieldKind::Alpha, 18).blankedByReceive(),
        bcd("Exp Year", FieldKind::LongInt, 134, 4),
        bcd("Exp Month", FieldKind::LongInt, 138, 4),
        special("Track2 Data", FieldKind::Alpha, tEcrPrgSharp520GLUClosed::kTrack2At,
                tEcrPrgSharp520GLUClosed::kTrack2Chars, 38),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

void tEcrPrgSharp520GLUClosed::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    // The field's name is not tested because the track is the one special field of this layout;
    // another one added there would be masked as a track as well. The masking happens before
    // setValue, so the column never holds the full track, even for a moment.
    Table.setValue(field.name, MaskedTrack2(TextFromBuf(Buf, Pos + field.spec.offset, field.spec.width)));
}

// The record kept for a send would hold the track in the clear; this table is never sent.
void tEcrPrgSharp520GLUClosed::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    tEcrPrgSharp520::BufToRec(Table, Buf, Pos, RecIndex);
    // Has to come after the base call, which decodes the row and would otherwise fill the column
    // again. The masked "Track2 Data" stays as DecodeSpecial stored it.
    Table.setValue(QString::fromLatin1(sharp::RecordLayout::kRegisterRecord), QVariant());
}

void tEcrPrgSharp520GLUClosed::ScrubWorkFile(const QString& workFile)
{
    // With no work file there is nothing to blank, and going on would only lead to a failed read.
    if (!QFile::exists(workFile))
        return;
    try {
        std::vector<QByteArray> blocks = workfile::read(workFile);
        // Blanking works on the raw blocks, not on decoded rows, so it has to find the records
        // itself: the first at the framing's start position, each further one a record size on.
        // These must agree with the way the receive is decoded, or the zeros would land on other
        // fields.
        const int start = Framing().receivedRecordStart;
        const int size = GetPrgRecSize();
        // Starts at 1: the first block of the file is left as it is.
        for (size_t b = 1; b < blocks.size(); ++b) {
            QByteArray& block = blocks[b];
            // A block cut short may end inside a track: what it holds of it goes too.
            for (int at = start; at + kTrack2At < block.size(); at += size) {
                // In a complete record this is the full track width. In a cut block it is what
                // remains: if the block ends 10 characters into the track, the width is 10. The
                // loop's condition keeps it at 1 or more.
                const int width = std::min<int>(kTrack2Chars, int(block.size()) - (at + kTrack2At));
                // As many zeros go in as characters come out, so the block keeps its length and
                // the positions of the later records still hold.
                block.replace(at + kTrack2At, width, QByteArray(width, '0'));
            }
        }
        // Written back once all blocks are done, still inside the try, so a failed write is
        // handled like a failed read.
        workfile::write(workFile, blocks);
    } catch (const std::exception&) {
        // A file that cannot be read or rewritten may still hold full tracks, so it is deleted
        // instead of kept. The exception ends here, and the caller goes on without a work file.
        QFile::remove(workFile);
    }
}

void tEcrPrgSharp520GLUClosed::AfterFileToTbl(const QString& workFile)
{
    // The file is blanked before the base class's own step, so whatever that step does with it, it
    // finds zeros where the tracks were, or no file if it had to be deleted.
    ScrubWorkFile(workFile);
    tEcrPrgSharp520::AfterFileToTbl(workFile);
}

// --- Stack report and VP texts ---------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520StackReport::Spec() const
{
    // The record size is the same constant that Layout, EncodeSpecial and DecodeSpecial use, so
    // the list is always moved as one piece of that length.
    static constexpr ProgramSpec kSpec{.code = 211, .name = "Stack Report", .recordSize = kRecordChars,
                                       .form = "TFrmEcrPrgSharp410StackReport"};
    return kSpec;
}

const sharp::StackListSpec& tEcrPrgSharp520StackReport::StackList() const
{
    // In the order the form lists them.
    static constexpr sharp::StackReportKind kStackReports520[] = {
        {"General", 0},
        {"Full Department", 16},
        {"Full Department Group", 19},
        {"PLU/UPC", 32, 6},
        {"PLU/UPC Stock", 36, 6},
        {"PLU/UPC Zero Sales", 39},
        {"PLU/UPC Price Category", 41, 6},
        {"Transaction", 48},
        {"Commission Sale", 50},
        {"Tax", 51},
        {"Cash In Drawer", 49},
        {"Full Server/Cashier", 64, 6},
        {"Hourly Sales", 96},
        {"Dynamic UPC", 105, 6},
        {"Daily Net", 112},
        {"PBLU", 128},
    };
    // The numbers beside the names do not rise with the order: "Cash In Drawer" has 49 but comes
    // after "Tax" with 51. A report's position in the list therefore cannot stand in for its
    // number, and code that searches must not take the list as sorted.
    static constexpr sharp::StackListSpec kList{.memoryBytes = 70, .reports = kStackReports520};
    return kList;
}

const sharp::RecordLayout& tEcrPrgSharp520StackReport::Layout() const
{
    // A single field spans the whole record, kept as the characters that came and not split into
    // columns for each report.
    static constexpr sharp::RecordField kFields[] = {special("Data", FieldKind::Bytes, 0, kRecordChars, kRecordChars)};
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

void tEcrPrgSharp520StackReport::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                               db::Table& Table)
{
    // Anything beyond the record's length is cut off here, and an empty or null column gives an
    // empty array. Together with the padding below, the data always ends up exactly kRecordChars
    // long.
    QByteArray data = Table.value(field.name).toByteArray().left(kRecordChars);
    // A blank list goes as the register's cleared one; its characters stay hex digits.
    if (data.size() < kRecordChars)
        data = data.leftJustified(kRecordChars, '0');
    // Replaces zero bytes inside the data with the character "0"; the padding above only reaches
    // what is missing at the end.
    data.replace('\0', '0');
    // The replaced stretch and the data have the same length, so the buffer neither grows nor
    // shrinks and what follows this record keeps its place.
    Buf.replace(Pos + field.spec.offset, kRecordChars, data);
}

void tEcrPrgSharp520StackReport::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                               db::Table& Table)
{
    // If the buffer ends early, mid returns only what is there, and the column holds a shorter
    // list. EncodeSpecial fills such a list up with "0" when it is sent.
    Table.setValue(records520::kStackData, Buf.mid(Pos + field.spec.offset, kRecordChars));
}

const ProgramSpec& tEcrPrgSharp520VPText::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 170, .name = "VP Text", .recordSize = 62, .form = kGridForm,
                                       .listing = "TFrmEcrPrgSharp600VPTextQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520VPText::Layout() const
{
    // The two-digit number and the 60 characters of text behind it make up the record of 62. The
    // number is the key, so each text from 0 to 99 has at most one row.
    static constexpr sharp::RecordField kFields[] = {
        bcd("VP Num", FieldKind::LongInt, 0, 2),
        text("VP Text", 60, 2, 60),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "VP Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
