/*
 * Defines the edit forms of the 450's program tables by listing the editors they show. A typical
 * constructor lets its base class take the table, sets a title if there is no program object,
 * binds the table's record layout to the form's data source and hands over the editors in display
 * order. Forms shared with other Sharp models receive captions, layouts or naming functions
 * instead. The auto key form relies on two parallel lists, key names and key codes, which are
 * derived from the same function table. registerSharp450RecordForms makes the forms available by
 * name.
 */
#include "models/sharp450/record_forms.h"

#include "editing/program_form.h"
#include "models/common/code_keyboard.h"
#include "models/common/table_form_fields.h"
#include "models/sharp450/counter_tables.h"
#include "models/sharp450/key_tables.h"
#include "models/sharp450/small_tables.h"
#include "models/sharp450/tax_tables.h"
#include "models/sharp450/upc_table.h"
#include "models/sharp750/date_time_form.h"
#include "platform/ui/table_model.h"

#include <initializer_list>

namespace forms450 {
namespace {

using sharp::KeyboardFunction;

// The keys an auto key plays back, as the register codes them.
constexpr KeyboardFunction kAutoKeyFunctions[] = {
    {256, 10, "%1 Key"},         {266, 1, "00 Key"},        {237, 1, "000 Key"},
    {512, 1, "DECIMAL POINT"},   {768, 1, "CLEAR"},         {1024, 1, "@/FOR"},
    {1280, 1, "SUB TOTAL"},      {1537, 1, "CA/AT"},        {1281, 1, "MDSE SBTL"},
    {1792, 1, "#"},              {2048, 1, "NO SALE"},      {2560, 1, "PLU/SUB"},
    {4352, 1, "REFUND SALES"},   {3328, 4, "TAX%1 SHIFT", 1}, {3332, 1, "FS SHIFT"},
    {3584, 1, "PRINT"},          {3586, 1, "RCPT"},         {3840, 1, "VOID"},
    {4096, 1, "REFUND"},         {4609, 4, "%1%", 1},       {4865, 4, "(-)%1", 1},
    {5120, 1, "TAX"},            {6913, 1, "AUTO"},         {6914, 9, "AUTO%1", 2},
    {1538, 1, "CASH2"},          {5377, 1, "CHECK"},        {5378, 1, "CHECK2"},
    {5633, 5, "CH%1", 1},        {5889, 4, "CONV%1", 1},    {6144, 1, "FS TEND"},
    {6401, 1, "RA"},             {6402, 1, "RA2"},          {6657, 1, "PO"},
    {6658, 1, "PO2"},            {10240, 1, "CASHIER NO."}, {8192, 1, "BIRTHDAY"},
    {11008, 1, "UPC"},           {2816, 1, "AMT"},          {10752, 1, "DEPT#"},
    {10496, 1, "REPEAT"},        {11776, 1, "INQUIRE"},     {11521, 1, "NO DELETE"},
    {11264, 1, "PRICE CHANGE"},  {7936, 3, "PRICE %1", 1},  {3585, 1, "SLIP"},
    {7168, 1, "PBLU"},           {7169, 1, "N.C."},         {7424, 1, "SERVICE"},
    {7425, 1, "FINAL"},          {8704, 1, "DEPOSIT"},      {8705, 1, "DEPOSIT RFND"},
    {2304, 1, "SCALE"},          {12032, 1, "OPEN TARE"},
};
// Direct keys use their own number as code, 1 to 68. The lowest code in the function table is 237,
// so the two ranges stay apart as long as this count is below that.
constexpr int kDirectKeys450 = 68;

// The editors of the fields named, each under its label, bounded as the table's record holds
// them.
std::vector<ui::FieldDescriptor> numbers(const sharp::FormFields& fields,
                                         std::initializer_list<std::pair<const char*, const char*>> labelled)
{
    // The editors come out in the order of the pairs, which is the order on the form. Label comes
    // first and field second; the two are often equal, so a swapped pair is easy to miss.
    std::vector<ui::FieldDescriptor> editors;
    for (const auto& [label, field] : labelled)
        editors.push_back(fields.number(QString::fromLatin1(label), QString::fromLatin1(field)));
    return editors;
}

// Callers pass a temporary table object that ends with their statement. The layout returned must
// therefore outlive that object or be copied before the statement is over.
const sharp::RecordLayout& layoutOf(const tEcrPrgSharp450& prg)
{
    return prg.RecordFields();
}

// Pairs of caption and field for the counter form, seven in number. The texts are equal here, yet
// the field half has to follow the table's spelling.
constexpr sharp::CounterCaption kZCounts450[] = {
    {"General Z1", "General Z1"}, {"Hourly Z1", "Hourly Z1"},   {"PLU Z", "PLU Z"},       {"Cashier Z", "Cashier Z"},
    {"PBLU Z1", "PBLU Z1"},       {"General Z2", "General Z2"}, {"Daily Z2", "Daily Z2"},
};

// All the preset entries name this one page, so the options appear together and not spread over
// several pages.
constexpr const char* kPresetPage450 = "Preset Options";

// Sets just the first three members; the rest keep their defaults, which leaves the entry a plain
// check option.
constexpr sharp::PresetEntry presetCheck450(const char* field, const char* caption)
{
    return {field, kPresetPage450, caption};
}
// The field's name doubles as its caption, and the last value marks the entry as a number. No
// limits are given here; entries that need them are written out in full in the array.
constexpr sharp::PresetEntry presetNumber450(const char* field)
{
    return {field, kPresetPage450, field, nullptr, true};
}

// The first text is the table's field, the caption is what the user reads. They differ where the
// caption spells out what a tick means: "First Item Last Void" reads "Disable First Item Last
// Void", and "UPC Price Shift Auto" reads "UPC Price Shift Manual". Three numbers carry their own
// limits: 0 to 99 for the slip feed, 0 to 9 for "Num Valid Print" and 0 to 999 for the till timer.
// In the closing list, "30 Min" is stored as 0 and "60 Min" as 1.
constexpr sharp::PresetEntry kPreset450[] = {
    presetCheck450("Op XZ Report", "Op XZ Report"),
    presetCheck450("PO In Reg Mode", "PO In Reg Mode"),
    presetCheck450("Refund Type In Reg Mode", "Refund Type In Reg Mode"),
    presetCheck450("RFND Key In Reg Mode", "RFND Key In Reg Mode"),
    presetCheck450("Direct Void In Reg", "Direct Void In Reg"),
    presetCheck450("Indirect Void In Reg", "Indirect Void In Reg"),
    presetCheck450("Sbtl Void In Reg", "Sbtl Void In Reg"),
    presetCheck450("Refund VP Compuls", "Refund VP Compulsory"),
    presetCheck450("First Item Last Void", "Disable First Item Last Void"),
    presetCheck450("Print Num Of Purch", "Print Num Of Purch"),
    presetCheck450("Time Print", "Time Print"),
    presetCheck450("Journal Select", "Journal Select Not Full"),
    presetCheck450("Item VP", "Item VP Disable"),
    presetCheck450("Disc VP Compuls", "Disc VP Compulsory"),
    presetCheck450("Zero Skip UPC", "Zero Skip UPC"),
    presetCheck450("Zero Skip Cashier", "Zero Skip Cashier"),
    presetCheck450("Zero Skip Transaction", "Zero Skip Transaction"),
    presetCheck450("Zero Skip Department", "Zero Skip Department"),
    presetCheck450("Zero Skip PLU", "Zero Skip PLU"),
    presetCheck450("Zero Skip Hourly", "Zero Skip Hourly"),
    presetCheck450("Zero Skip Daily Net", "Zero Skip Daily Net"),
    presetCheck450("UPC Price Shift Mgr", "UPC Price Shift Mgr"),
    presetCheck450("UPC Price Shift Auto", "UPC Price Shift Manual"),
    presetCheck450("Return Timing", "Return Timing By One Rcpt"),
    presetCheck450("No Sale In Reg", "No Sale In Reg Mode"),
    presetCheck450("Final In Reg If St 0", "Final In Reg If Sbtl 0"),
    presetCheck450("Print PBLU Item On Slip", "Print PBLU Item On Slip"),
    presetCheck450("Check Cashing VP Comp", "Check Cashing VP Comp"),
    presetCheck450("RA VP Compuls", "RA VP Compulsory"),
    presetCheck450("PO VP Compuls", "PO VP Compulsory"),
    presetCheck450("Print Birthday", "Print Birthday"),
    presetCheck450("Graphic Footer On Rcpt", "Graphic Footer On Rcpt"),
    presetCheck450("Learning Func UPC", "Learning Func UPC"),
    presetCheck450("Price Change In Reg", "Price Change In Reg"),
    presetCheck450("Price Shift On Rcpt", "Price Shift On Rcpt"),
    presetCheck450("EAN8 Code 200 As PLU", "EAN8 Code 200 As PLU"),
    presetCheck450("Price Entry ISBN or ISSN", "Price Entry ISBN or ISSN"),
    {"Slip Initial Feed", kPresetPage450, "Slip Initial Feed", nullptr, true, false, 0, 99},
    presetNumber450("Slip Max Line"),
    {"Num Valid Print", kPresetPage450, "Num Valid Print", nullptr, true, false, 0, 9},
    presetNumber450("PGM1 Secret Code"),
    presetNumber450("Area 1 Secret Code"),
    presetNumber450("Area 2 Secret Code"),
    {"Till Timer", kPresetPage450, "Till Timer", nullptr, true, false, 0, 999},
    presetNumber450("Hourly Report Start Time"),
    presetNumber450("UPC Record Delete"),
    // The list stores its item's index; a value it does not offer shows as one more item.
    {"Hourly Report Mem Type", kPresetPage450, "Hourly Report Mem Type", "30 Min|60 Min", false, true},
};

} // namespace
} // namespace forms450

// --- Auto keys -------------------------------------------------------------------------------------

const QStringList& TFrmEcrPrgSharp450AutoKey::KeyNames()
{
    // Built once and then shared. Position decides the meaning: the name at an index belongs to
    // the code at the same index in KeyCodes, so both functions must walk the same tables in the
    // same order.
    static const QStringList kNames = [] {
        QStringList names;
        // An entry with a count stands for several keys with consecutive numbers: "AUTO%1" with
        // count 9 from 2 gives AUTO2 to AUTO10. Titles of single keys skip the substitution, as
        // they have no place marker and Qt would warn about the missing one.
        for (const sharp::KeyboardFunction& f : forms450::kAutoKeyFunctions)
            for (int n = 0; n < f.count; ++n)
                names << (f.count == 1 ? QString::fromLatin1(f.title)
                                       : QString::fromLatin1(f.title).arg(f.number + n, f.width));
        // The direct keys follow the functions, numbered from 1 as the user counts them.
        for (int key = 1; key <= forms450::kDirectKeys450; ++key)
            names << QStringLiteral("Direct Key %1").arg(key);
        // Comes last, matching the 0 that ends the code list.
        names << QStringLiteral("INHIBIT");
        return names;
    }();
    return kNames;
}

// The numeric half of the pair with KeyNames. An entry added, removed or moved in one function
// alone would shift the later keys, and a chosen name would then store another key's code.
const QVariantList& TFrmEcrPrgSharp450AutoKey::KeyCodes()
{
    static const QVariantList kCodes = [] {
        QVariantList codes;
        // Repeats the expansion of KeyNames with codes in place of titles: "CH%1" starts at 5633
        // with count 5, so CH1 is 5633 and CH5 is 5637.
        for (const sharp::KeyboardFunction& f : forms450::kAutoKeyFunctions)
            for (int n = 0; n < f.count; ++n)
                codes << int(f.code) + n;
        // A direct key's code is its number, so "Direct Key 12" stores 12.
        for (int key = 1; key <= forms450::kDirectKeys450; ++key)
            codes << key;
        // Zero is free for "INHIBIT", because direct keys start at 1 and the function codes lie
        // higher.
        codes << 0;
        return codes;
    }();
    return kCodes;
}

// The shared form does the editing; this class gives it the number of steps, the function that
// names a step's field, and the two parallel lists. Names come before codes in the call.
TFrmEcrPrgSharp450AutoKey::TFrmEcrPrgSharp450AutoKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : sharp::AutoKeyStepsForm(AOwner, Prg, Table, Source, tEcrPrgSharp450AutoKey::kSteps,
                              &tEcrPrgSharp450AutoKey::SoftKeyName, KeyNames(), KeyCodes())
{
}

// --- Detail forms ----------------------------------------------------------------------------------

TfrmEcrPrgSharp450DirectKey::TfrmEcrPrgSharp450DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    // The title is set here just when there is no program object; with one, the title stays as the
    // base constructor left it. The other forms below that build their own editors follow the same
    // rule.
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Direct Key"));
    // Made after the base constructor has run, because dtsToUse belongs to the form. It ties field
    // names to columns of that source and supplies the limits where an editor states none; the key
    // code below states its own.
    const sharp::FormFields fields(forms450::layoutOf(tEcrPrgSharp450DirectKey()), *dtsToUse());
    // A PLU takes all six digits; a department key's two the send checks.
    setFields({fields.number(QStringLiteral("Key Code"), QStringLiteral("Code"), 0, 999999),
               fields.list(QStringLiteral("Key Type"), QStringLiteral("Type"),
                           {QStringLiteral("Inhibited"), QStringLiteral("Dept"), QStringLiteral("PLU")})});
}

TfrmEcrPrgSharp450Cashier::TfrmEcrPrgSharp450Cashier(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Cashier"));
    // Number, code and drawer take their limits from the record layout; the descriptor is held to
    // eight characters by the call below.
    const sharp::FormFields fields(forms450::layoutOf(tEcrPrgSharp450Cashier()), *dtsToUse());
    setFields({fields.number(QStringLiteral("Cashier Num"), QStringLiteral("Cashier Num")),
               fields.text(QStringLiteral("Descriptor"), QStringLiteral("Descriptor"), 8),
               fields.number(QStringLiteral("Code"), QStringLiteral("Code")),
               fields.number(QStringLiteral("Drawer Open"), QStringLiteral("Drawer Open"))});
}

TfrmEcrPrgSharp450LinkPLU::TfrmEcrPrgSharp450LinkPLU(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Link PLU"));
    const sharp::FormFields fields(forms450::layoutOf(tEcrPrgSharp450LinkPLU()), *dtsToUse());
    // The code and its five links share one helper call, since none of them needs limits other
    // than those of the layout. The numbers in the labels match those of the fields one for one.
    setFields(forms450::numbers(fields, {{"PLU Code", "PLU Code"},
                                         {"Link PLU 1", "Link PLU 1"},
                                         {"Link PLU 2", "Link PLU 2"},
                                         {"Link PLU 3", "Link PLU 3"},
                                         {"Link PLU 4", "Link PLU 4"},
                                         {"Link PLU 5", "Link PLU 5"}}));
}

namespace {

// Thirteen nines, the largest thirteen-digit code. It does not fit a 32-bit integer, so the
// constant and the limit built from it need 64 bits.
constexpr qint64 kUpcLinkCodeMax450 = 9999999999999;

} // namespace

TfrmEcrPrgSharp450UPCEANLink::TfrmEcrPrgSharp450UPCEANLink(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("UPC/EAN Link"));
    const sharp::FormFields fields(forms450::layoutOf(tEcrPrgSharp450UPCEANLink()), *dtsToUse());
    // The code is held whole; its thirteen digits are the edit's.
    std::vector<ui::FieldDescriptor> editors{
        fields.number(QStringLiteral("UPC/EAN Code"), QStringLiteral("UPC Code"), 0, kUpcLinkCodeMax450)};
    // The links are built apart from the code because the helper has no place for explicit limits,
    // which the code needs.
    const std::vector<ui::FieldDescriptor> links = forms450::numbers(fields, {{"Link PLU 1", "Link PLU 1"},
                                                                          {"Link PLU 2", "Link PLU 2"},
                                                                          {"Link PLU 3", "Link PLU 3"},
                                                                          {"Link PLU 4", "Link PLU 4"},
                                                                          {"Link PLU 5", "Link PLU 5"}});
    // Appended after the code and before the type, since the order in the vector is the order on
    // the form.
    editors.insert(editors.end(), links.begin(), links.end());
    // The choices stand in the order UpcTypeCaption uses for 0 to 3. Reordering them would make
    // the form and the printed listing disagree about a stored type.
    editors.push_back(fields.list(QStringLiteral("UPC/EAN Type"), QStringLiteral("Type"),
                                  {QStringLiteral("UPC-E"), QStringLiteral("UPC-A"), QStringLiteral("EAN 8"),
                                   QStringLiteral("EAN 13")}));
    setFields(editors);
}

TfrmEcrPrgSharp450MixMatch::TfrmEcrPrgSharp450MixMatch(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Mix And Match"));
    const sharp::FormFields fields(forms450::layoutOf(tEcrPrgSharp450MixMatch()), *dtsToUse());
    // The first two editors take the layout's limits; the amount added next has its own. Its top
    // value, 99999949, is 999999.49 hundreds and rounds to 999999, while 99999950 would round to
    // 1000000 and need a seventh digit.
    std::vector<ui::FieldDescriptor> editors =
        forms450::numbers(fields, {{"Table Num", "Table Num"}, {"Match Count", "Match Count"}});
    // What the register's six digits of hundreds hold, rounded half to even.
    editors.push_back(fields.number(QStringLiteral("Adjust Amount"), QStringLiteral("Adjust Amount"), 0, 99999949));
    // Moved and not copied, as the vector is finished with after this call.
    setFields(std::move(editors));
}

TfrmEcrPrgSharp450NonPLU::TfrmEcrPrgSharp450NonPLU(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Non PLU Format"));
    const sharp::FormFields fields(forms450::layoutOf(tEcrPrgSharp450NonPLU()), *dtsToUse());
    // Lists store the position of the choice, so their order matters: for the tab of field 2, the
    // position equals the number of decimals, "0.00" being 2. The meaning of field 2 cannot work
    // that way, because its values are 0 for price and 2 for quantity; a combo with explicit
    // values is used for it. The number is held to 1 to 999, so 0 cannot be entered, and the
    // system sign to two characters.
    setFields({
        fields.number(QStringLiteral("Number"), QStringLiteral("Number"), 1, 999),
        fields.list(QStringLiteral("Data Type"), QStringLiteral("Data Type"),
                    {QStringLiteral("Inhibit"), QStringLiteral("EAN8"), QStringLiteral("EAN13")}),
        fields.text(QStringLiteral("System Sign (EAN Prefix)"), QStringLiteral("System Sign"), 2),
        fields.number(QStringLiteral("Length Of Field 1"), QStringLiteral("Length Field 1")),
        fields.number(QStringLiteral("Length Of Field 2"), QStringLiteral("Length Field 2")),
        ui::comboField(QStringLiteral("Meaning Of Field 2"), fields.column(QStringLiteral("Meaning Field 2")),
                       {QStringLiteral("Price"), QStringLiteral("Quantity")}, {0, 2}),
        fields.check(QStringLiteral("Check Digit Used"), QStringLiteral("Check Digit Used")),
        fields.list(QStringLiteral("Tab Of Field 2"), QStringLiteral("Tab Field 2"),
                    {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.000")}),
    });
}

// --- Edit forms of one record ----------------------------------------------------------------------

TFrmEcrPrgSharp450PBLUCode::TFrmEcrPrgSharp450PBLUCode(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("PBLU Code Format"));
    const sharp::FormFields fields(forms450::layoutOf(tEcrPrgSharp450PBLUCode()), *dtsToUse());
    // The third label differs from its field: "Current Auto Code" edits "Current Code". The limits
    // of all three come from the layout.
    setFields(forms450::numbers(
        fields, {{"Start Code", "Start Code"}, {"End Code", "End Code"}, {"Current Auto Code", "Current Code"}}));
}

TFrmEcrPrgSharp450PGM2Code::TFrmEcrPrgSharp450PGM2Code(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("PGM 2 Secret Code"));
    const sharp::FormFields fields(forms450::layoutOf(tEcrPrgSharp450PGM2Code()), *dtsToUse());
    // A single editor, still built through the helper so that its limits follow the record. The
    // label is longer than the field, which is just "Secret Code".
    setFields(forms450::numbers(fields, {{"PGM 2 Secret Code", "Secret Code"}}));
}

TFrmEcrPrgSharp450ScaleTare::TFrmEcrPrgSharp450ScaleTare(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Scale Tare Preset"));
    const sharp::FormFields fields(forms450::layoutOf(tEcrPrgSharp450ScaleTare()), *dtsToUse());
    std::vector<ui::FieldDescriptor> tares;
    // Label and field are made from the same number, so "Tare 3 Weight" edits "Tare 3". The nine
    // tares start at 1, and the loop's end must match the fields the table has.
    for (int n = 1; n <= 9; ++n)
        tares.push_back(fields.number(QStringLiteral("Tare %1 Weight").arg(n), QStringLiteral("Tare %1").arg(n)));
    setFields(std::move(tares));
}

TFrmEcrPrgSharp450SlipLogoText::TFrmEcrPrgSharp450SlipLogoText(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                               ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Slip Logo Text"));
    const sharp::FormFields fields(forms450::layoutOf(tEcrPrgSharp450SlipLogoText()), *dtsToUse());
    std::vector<ui::FieldDescriptor> lines;
    // Three lines of at most 24 characters, with label and field named alike, "Logo 1" to "Logo
    // 3".
    for (int n = 1; n <= 3; ++n)
        lines.push_back(fields.text(QStringLiteral("Logo %1").arg(n), QStringLiteral("Logo %1").arg(n), 24));
    setFields(std::move(lines));
}

TFrmEcrPrgSharp450TaxQuantity::TFrmEcrPrgSharp450TaxQuantity(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Tax Quantity Table"));
    const sharp::FormFields fields(forms450::layoutOf(tEcrPrgSharp450TaxQuantity()), *dtsToUse());
    // The field's name is spelled "Dougnut Tax", unlike the label. It has to equal the table's
    // name for the column, so the label's spelling must not be carried over to it.
    setFields(forms450::numbers(fields, {{"Doughnut Tax Quantity", "Dougnut Tax"}}));
}

// Reuses the 750's grand total form and gives it four pairs of label and field. Just the last pair
// differs, "Train Mode GT" being held in "Train GT". The base builds the editors, so nothing is
// left to do in the body.
TFrmEcrPrgSharp450CurrentGT::TFrmEcrPrgSharp450CurrentGT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TfrmEcrPrgSharp750GT(AOwner, Prg, Table, Source,
                           std::initializer_list<Total>{
                               {"GT 1", "GT 1"}, {"GT 2", "GT 2"}, {"GT 3", "GT 3"}, {"Train Mode GT", "Train GT"}},
                           true)
{
}

// The counter form takes the layout and the captions as arguments and makes the editors itself.
// That is why no setFields call appears here, and why a new counter is added to kZCounts450 and
// not to this constructor.
TFrmEcrPrgSharp450CurrentZCount::TFrmEcrPrgSharp450CurrentZCount(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                 ui::TableModel* Source)
    : TFrmEcrPrgSharpZCounts(AOwner, Prg, Table, Source, forms450::layoutOf(tEcrPrgSharp450CurrentZCount()),
                             forms450::kZCounts450)
{
}

// The form is driven by kPreset450, so an option is added or changed there. The array has static
// storage and therefore stays valid for as long as a form refers to it.
TFrmEcrPrgSharp450Preset::TFrmEcrPrgSharp450Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgSharpPreset(AOwner, Prg, Table, Source, forms450::kPreset450, QStringLiteral("Preset Options"))
{
}

// Shares the 600's tax table form. What is passed in is the 450's own function for naming the
// pitch fields, so the shared form can reach columns named the 450's way.
TfrmEcrPrgSharp450TaxTable::TfrmEcrPrgSharp450TaxTable(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TfrmEcrPrgSharp600TaxTable(AOwner, Prg, Table, Source, &tEcrPrgSharp450TaxTable::PitchName, true)
{
}

// Ties the forms to the names they are requested by. Some begin with "TFrm" and others with
// "Tfrm"; the texts repeat the case of the class names and should be kept letter for letter.
void registerSharp450RecordForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp450AutoKey>(QStringLiteral("TFrmEcrPrgSharp450AutoKey"));
    registerMaintenanceForm<TfrmEcrPrgSharp450DirectKey>(QStringLiteral("TfrmEcrPrgSharp450DirectKey"));
    registerMaintenanceForm<TfrmEcrPrgSharp450Cashier>(QStringLiteral("TfrmEcrPrgSharp450Cashier"));
    registerMaintenanceForm<TfrmEcrPrgSharp450LinkPLU>(QStringLiteral("TfrmEcrPrgSharp450LinkPLU"));
    registerMaintenanceForm<TfrmEcrPrgSharp450UPCEANLink>(QStringLiteral("TfrmEcrPrgSharp450UPCEANLink"));
    registerMaintenanceForm<TfrmEcrPrgSharp450MixMatch>(QStringLiteral("TfrmEcrPrgSharp450MixMatch"));
    registerMaintenanceForm<TfrmEcrPrgSharp450NonPLU>(QStringLiteral("TfrmEcrPrgSharp450NonPLU"));
    registerMaintenanceForm<TFrmEcrPrgSharp450PBLUCode>(QStringLiteral("TFrmEcrPrgSharp450PBLUCode"));
    registerMaintenanceForm<TFrmEcrPrgSharp450PGM2Code>(QStringLiteral("TFrmEcrPrgSharp450PGM2Code"));
    registerMaintenanceForm<TFrmEcrPrgSharp450ScaleTare>(QStringLiteral("TFrmEcrPrgSharp450ScaleTare"));
    registerMaintenanceForm<TFrmEcrPrgSharp450SlipLogoText>(QStringLiteral("TFrmEcrPrgSharp450SlipLogoText"));
    registerMaintenanceForm<TFrmEcrPrgSharp450TaxQuantity>(QStringLiteral("TFrmEcrPrgSharp450TaxQuantity"));
    registerMaintenanceForm<TFrmEcrPrgSharp450CurrentGT>(QStringLiteral("TFrmEcrPrgSharp450CurrentGT"));
    registerMaintenanceForm<TFrmEcrPrgSharp450CurrentZCount>(QStringLiteral("TFrmEcrPrgSharp450CurrentZCount"));
    registerMaintenanceForm<TFrmEcrPrgSharp450Preset>(QStringLiteral("TFrmEcrPrgSharp450Preset"));
    // The one entry whose class and name differ: the 450 has no date and time form of its own here
    // and uses the 750's under a 450 name. Deriving the name from the class would lose this form.
    registerMaintenanceForm<TfrmEcrPrgSharp750DateTime>(QStringLiteral("TFrmEcrPrgSharp450DateTime"));
    registerMaintenanceForm<TfrmEcrPrgSharp450TaxTable>(QStringLiteral("TfrmEcrPrgSharp450TaxTable"));
}
