/*
 * Holds the auto key table of the 410 and 420 together with its record form and its printed
 * listing. The names from SoftKeyName() tie the parts together: the table definition, the row
 * coding, the form and the listing all use them to reach a step. RowText() and StoreRow() convert
 * a row to and from the register's text through the shared step functions. The form offers its
 * choices from two parallel lists, names and codes, and the registration function at the end makes
 * the classes, the form and the listing available by name.
 */
#include "models/sharp410/auto_key_table.h"

#include "core/model/model_classes.h"
#include "core/model/table_fields.h"
#include "editing/program_form.h"
#include "models/common/auto_key_steps.h"
#include "models/common/block_listing.h"
#include "models/common/code_keyboard.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/table_model.h"

#include <vector>

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp410AutoKey)
KV_DEFINE_OBJECT(tEcrPrgSharp420AutoKey)

namespace autokey410 {
namespace {

constexpr int kAutoKeyDirectKeys410 = 68;
constexpr int kAutoKeyDirectKeyStep410 = 256;

// An auto key the table lacks goes out empty: every step FFFF.
const RowFile kAutoKeyFile410{.rowChars = tEcrPrgSharp410AutoKey::kKeyChars,
                              .blockChars = 990,
                              .numberField = "Auto Key Num",
                              .rows = "auto keys",
                              .missingUnit = "FFFF"};

// Title and code sit in one entry so that KeyNames() and KeyCodes(), which both walk this table,
// cannot get out of step with each other.
struct AutoKeyName410
{
    const char* title;
    int code;
};

// The named keys in the codes the keyboard gives the same functions (the shifts and tenders
// among them), so a step and a key of the keyboard agree.
constexpr AutoKeyName410 kAutoKeyNames410[] = {
    {"0 Key", 0x0001},         {"1 Key", 0x0101},        {"2 Key", 0x0201},        {"3 Key", 0x0301},
    {"4 Key", 0x0401},         {"5 Key", 0x0501},        {"6 Key", 0x0601},        {"7 Key", 0x0701},
    {"8 Key", 0x0801},         {"9 Key", 0x0901},        {"00 Key", 0x0A01},       {"000 Key", 0x0B01},
    {"DECIMAL POINT", 0x0002}, {"CLEAR", 0x0003},        {"@/FOR", 0x0004},        {"SUB TOTAL", 0x0005},
    {"CA/AT", 0x0106},         {"MDSE SBTL", 0x0105},    {"#", 0x0007},            {"NO SALE", 0x0008},
    {"PLU/SUB", 0x000A},       {"REFUND SALES", 0x0011}, {"TAX1 SHIFT", 0x000D},   {"TAX2 SHIFT", 0x010D},
    {"TAX3 SHIFT", 0x020D},    {"TAX4 SHIFT", 0x030D},   {"FS SHIFT", 0x040D},     {"PRINT", 0x000E},
    {"RCPT", 0x0E02},          {"VOID", 0x000F},         {"REFUND", 0x0010},       {"1%", 0x0112},
    {"2%", 0x0212},            {"3%", 0x0312},           {"4%", 0x0412},           {"(-)1", 0x0113},
    {"(-)2", 0x0213},          {"(-)3", 0x0313},         {"(-)4", 0x0413},         {"TAX", 0x0014},
    {"AUTO", 0x011B},          {"AUTO2", 0x021B},        {"AUTO3", 0x031B},        {"AUTO4", 0x041B},
    {"AUTO5", 0x051B},         {"CASH2", 0x0206},        {"CHECK", 0x0115},        {"CHECK2", 0x0215},
    {"CH1", 0x0116},           {"CH2", 0x0216},          {"CH3", 0x0316},          {"CH4", 0x0416},
    {"CH5", 0x0516},           {"CONV1", 0x0117},        {"CONV2", 0x0217},        {"CONV3", 0x0317},
    {"CONV4", 0x0417},         {"FS TEND", 0x0018},      {"RA", 0x0119},           {"RA2", 0x0219},
    {"PO", 0x011A},            {"PO2", 0x021A},          {"CASHIER NO.", 0x0028},  {"BIRTHDAY", 0x0020},
    {"UPC", 0x2B00},           {"AMT", 0x000B},          {"DEPT#", 0x002A},        {"REPEAT", 0x0029},
    {"INQUIRE", 0x002E},       {"NO DELETE", 0x012D},    {"PRICE CHANGE", 0x002C}, {"PRICE 1", 0x000C},
    {"PRICE 2", 0x010C},       {"PRICE 3", 0x020C},      {"SLIP", 0x010E},         {"PBLU", 0x001C},
    {"N.C.", 0x011C},          {"SERVICE", 0x001D},      {"FINAL", 0x011D},        {"DEPOSIT", 0x0022},
    {"DEPOSIT RFND", 0x0122},  {"SCALE", 0x0009},        {"OPEN TARE", 0x002F},
};

// A record is a single character, so perBlock counts characters and has to equal the blockChars of
// kAutoKeyFile410. As 990 is not a multiple of the 200 characters of a key, a key can run over
// into the next block: the fifth has 190 characters in the first block and 10 in the second.
constexpr ProgramSpec kAutoKeySpec410{.code = 212,
                                      .name = "Auto Key",
                                      .recordSize = 1,
                                      .perBlock = 990,
                                      .form = kGridForm,
                                      .detail = "TFrmEcrPrgSharp410AutoKey",
                                      .listing = "TFrmEcrPrgSharp410AutoKeyQr"};

// "Auto Key Number", then the fifty steps under "Soft Key Number", seventeen to a line.
const BlockListing& autoKeyListing410()
{
    static const BlockListing kListing = [] {
        BlockListing listing{QStringLiteral("Auto Key"),
                             {{0, 0, QStringLiteral("Auto Key Number"), 90, QStringLiteral("Auto Key Num"), 50},
                              {1, 0, QStringLiteral("Soft Key Number"), 90, {}}},
                             true};
        constexpr int kPerLine = 17;
        // Rows 0 and 1 hold the two headings, so the steps start at row 2. Step 17 ends that row
        // at 42 * 16 = 672, step 18 opens row 3 at 0, and step 50 falls in row 4 at 42 * 15 = 630.
        for (int step = 1; step <= tEcrPrgSharp410AutoKey::kSteps; ++step)
            listing.cells.push_back({2 + (step - 1) / kPerLine, 42.0 * ((step - 1) % kPerLine),
                                     QString::number(step), 14, tEcrPrgSharp410AutoKey::SoftKeyName(step), 28});
        return listing;
    }();
    return kListing;
}

} // namespace
} // namespace autokey410

using namespace autokey410;

tEcrPrgSharp410AutoKey::tEcrPrgSharp410AutoKey() : RowFileTable(kAutoKeyFile410) {}

QString tEcrPrgSharp410AutoKey::SoftKeyName(int n)
{
    // The number is not padded: 7 gives "Soft Key 7". These are the column names of the table, so
    // another spelling here would rename its fields.
    return QStringLiteral("Soft Key %1").arg(n);
}

const ProgramSpec& tEcrPrgSharp410AutoKey::Spec() const
{
    return kAutoKeySpec410;
}

// The steps are coded together: the first empty one ends the sequence.
const db::TableDef& tEcrPrgSharp410AutoKey::tableDef() const
{
    static const db::TableDef kDef = [] {
        // The field specs below take bare pointers into these byte arrays. The vector is therefore
        // static, and it is complete before the first pointer is taken; a local one would free the
        // text while kDef might still refer to it.
        static const std::vector<QByteArray> names = [] {
            std::vector<QByteArray> n;
            for (int step = 1; step <= kSteps; ++step)
                n.push_back(SoftKeyName(step).toLatin1());
            return n;
        }();
        std::vector<FieldSpec> fields{{"Auto Key Num", FieldKind::LongInt}};
        for (const QByteArray& name : names)
            fields.push_back({name.constData(), FieldKind::LongInt});
        static constexpr IndexSpec kIndexes[] = {{"", "Auto Key Num", true}};
        return buildTableDef(fields, kIndexes);
    }();
    return kDef;
}

QByteArray tEcrPrgSharp410AutoKey::RowText(db::Table& Table)
{
    // The text is kSteps codes of four hex characters, 50 * 4 = 200, which has to match kKeyChars.
    // A sequence of two steps gives two codes and then FFFF 48 times.
    return autokey::StepsText(*this, Table, kSteps, &SoftKeyName);
}

void tEcrPrgSharp410AutoKey::StoreRow(db::Table& Table, const QByteArray& text)
{
    // The reverse of RowText(), with the same step count and field names. The steps after the end
    // of a sequence are stored as 0, so no later step keeps an old code.
    autokey::StoreSteps(*this, Table, text, kSteps, &SoftKeyName);
}

// --- The record form -------------------------------------------------------------------------------

const QStringList& TFrmEcrPrgSharp410AutoKey::KeyNames()
{
    // A name and its code are matched by position alone. The order here, named keys, direct keys
    // and then "INHIBIT", has to be repeated exactly in KeyCodes().
    static const QStringList kNames = [] {
        QStringList names;
        for (const AutoKeyName410& key : kAutoKeyNames410)
            names << QString::fromLatin1(key.title);
        for (int key = 1; key <= kAutoKeyDirectKeys410; ++key)
            names << QStringLiteral("Direct Key %1").arg(key);
        names << QStringLiteral("INHIBIT");
        return names;
    }();
    return kNames;
}

const QVariantList& TFrmEcrPrgSharp410AutoKey::KeyCodes()
{
    static const QVariantList kCodes = [] {
        QVariantList codes;
        for (const AutoKeyName410& key : kAutoKeyNames410)
            codes << key.code;
        // A direct key's number goes in the high byte: key 1 is 256 (0x0100) and key 68 is 17408
        // (0x4400).
        for (int key = 1; key <= kAutoKeyDirectKeys410; ++key)
            codes << key * kAutoKeyDirectKeyStep410;
        // The code of "INHIBIT", last here as its name is last in KeyNames(). A step of 0 ends the
        // sequence.
        codes << 0;
        return codes;
    }();
    return kCodes;
}

TFrmEcrPrgSharp410AutoKey::TFrmEcrPrgSharp410AutoKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : AutoKeyStepsForm(AOwner, Prg, Table, Source, tEcrPrgSharp410AutoKey::kSteps,
                       &tEcrPrgSharp410AutoKey::SoftKeyName, KeyNames(), KeyCodes())
{
    for (int step = 1; step <= tEcrPrgSharp410AutoKey::kSteps; ++step) {
        // The base constructor has already made the editors, and the editor of each step has to be
        // a ui::IndexCombo, since the result of the cast is used directly.
        auto* list = qobject_cast<ui::IndexCombo*>(
            fieldForm()->editor(dtsToUse()->column(tEcrPrgSharp410AutoKey::SoftKeyName(step))));
        list->setObjectName(QStringLiteral("cbxKey%1").arg(step));
        // Gives a caption to a code that the list does not offer, so it can be shown without
        // becoming a choice. The lambda captures nothing and so does not depend on this loop or on
        // the form.
        list->setExtraCaption([](const QVariant& code) { return keyboard::CodeTitle(code.toInt(), 0); });
    }
}

void registerSharp410AutoKeys()
{
    registerEcrPrgClass<tEcrPrgSharp410AutoKey>();
    registerEcrPrgClass<tEcrPrgSharp420AutoKey>();
    // This string has to equal the detail name in kAutoKeySpec410, and the one below its listing
    // name; the compiler does not compare them.
    registerMaintenanceForm<TFrmEcrPrgSharp410AutoKey>(QStringLiteral("TFrmEcrPrgSharp410AutoKey"));
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp410AutoKeyQr"), factoryOf(autoKeyListing410()));
}
