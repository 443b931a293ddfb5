/*
 * Lays out the editing form for the 600's preset record: which control edits each field, on which
 * page and in which box. Small constexpr helpers build one entry each, as a check box, a list or a
 * number edit, and sharp::inGroup puts the entry in its box. The finished table is handed to the
 * shared preset form, which does the work; the class here adds only that table and its title. The
 * fields named here are those of the preset program's record layout, so a field renamed there must
 * be renamed here too.
 */
#include "models/sharp600/preset_form.h"

namespace {

using sharp::PresetEntry;

// An entry names its page by this text and not by a number, so entries meant for one page must
// share the constant. This page takes three boxes: the prohibitions, the print selections and the
// zero skips.
constexpr const char* kPresetPage600 = "Funciton Prohibit/Print Select/Report Skip";
constexpr const char* kSelectPage600 = "Function Select";
constexpr const char* kOtherPage600 = "Other";

// The boxes of the pages.
constexpr const char* kProhibit = "Function Prohibit";
constexpr const char* kPrintSelect = "Print Select";
constexpr const char* kZeroSkip = "Zero Skip In Report";
constexpr const char* kSelect1 = "Function Select 1";
constexpr const char* kSelect2 = "Function Select 2";
// The box has the same text as the page it stands on, but the two constants go to different
// places: the page into the entry itself, the box through sharp::inGroup.
constexpr const char* kOther = "Other";

// For a logical field that reads as plain on or off. The item list and the number settings keep
// their defaults, and the page is fixed because every check box of this form stands on the first
// page.
constexpr PresetEntry presetCheck(const char* field, const char* caption)
{
    return {field, kPresetPage600, caption};
}
// For a logical field whose two states need words. The items are one string parted by '|', as in
// "Full Print|Partial Print". The page is a parameter because such lists stand both on the first
// page and on "Other".
constexpr PresetEntry presetList(const char* field, const char* page, const char* caption, const char* items)
{
    return {field, page, caption, items};
}
// A two-word list like presetList, with the page fixed to "Function Select"; the entries of both
// boxes on that page are made with it.
constexpr PresetEntry presetSelect(const char* field, const char* caption, const char* items)
{
    return {field, kSelectPage600, caption, items};
}
// The null item list and the first of the two flags mark a number edit. A caller that gives no
// range passes on 0 and -1, a high below the low, as "Screen Saver" does; "Till Timer" passes 0 to
// 255 and "Hourly Rpt Start" 0 to 23.
constexpr PresetEntry presetNumber(const char* field, const char* caption, qint64 low = 0, qint64 high = -1)
{
    return {field, kOtherPage600, caption, nullptr, true, false, low, high};
}

// The first text of an entry is the table's field and the caption is only what the user sees:
// "Zero Skip Daily" shows as "Daily Net" in the zero-skip box. The order of the words differs
// between lists ("Enable|Disable" for "Auto Hourly Report", "Disable|Enable" for "Server PopUp"),
// so a list copied from a neighbour can turn a setting round. "Hourly Rpt Type" is written out by
// hand because its field is a number chosen from 30, 15 and 60, which needs the second flag that
// no helper sets. "Employee Sales" edits a column that has no place in the register's record.
constexpr PresetEntry kPreset600[] = {
    sharp::inGroup(presetCheck("OP XZ Report", "OPX/Z Report"), kProhibit),
    sharp::inGroup(presetCheck("PO Operation In REG", "Paid Out"), kProhibit),
    sharp::inGroup(presetCheck("RFND SALES key", "RFND SALES Key Entry in REG Mode"), kProhibit),
    sharp::inGroup(presetCheck("Refund Return In REG", "RF/Return Key In REG Mode"), kProhibit),
    sharp::inGroup(presetCheck("First Last Item Void", "1st Last Item Void"), kProhibit),
    sharp::inGroup(presetCheck("Direct Void In REG", "Direct Void In REG Mode"), kProhibit),
    sharp::inGroup(presetCheck("Indirect Void In REG", "Indirect Void In REG Mode"), kProhibit),
    sharp::inGroup(presetCheck("Subtotal Void In REG", "Subtotal Void In REG Mode"), kProhibit),
    sharp::inGroup(presetCheck("Void Mode In REG", "Void Mode In REG Mode"), kProhibit),
    sharp::inGroup(presetCheck("No Sale In REG", "No Sale In REG Mode"), kProhibit),
    sharp::inGroup(presetCheck("Final In REG Zero Subttl", "Pay When Subtotal = 0"), kProhibit),
    sharp::inGroup(presetCheck("Tip Paid In REG", "Tip Paid In REG Mode"), kProhibit),
    sharp::inGroup(presetCheck("Trans In Out In REG", "Trans In/Out In REG Mode"), kProhibit),
    sharp::inGroup(presetCheck("Indirect VoidRefundReturn", "P.VD In GLU"), kProhibit),
    sharp::inGroup(presetCheck("Open GLU Display", "Open GLU Display"), kProhibit),
    sharp::inGroup(presetCheck("UPC Learning Function", "UPC Learning Function"), kProhibit),
    sharp::inGroup(presetCheck("UPC Price Change", "UPC Price Change"), kProhibit),
    sharp::inGroup(presetCheck("Opening Customer File", "Customer Open "), kProhibit),
    sharp::inGroup(presetCheck("Print Num Of Purchases", "Purchase No."), kPrintSelect),
    sharp::inGroup(presetCheck("Time Print", "Time Print"), kPrintSelect),
    sharp::inGroup(presetList("Journal Select", kPresetPage600, "Journal Select", "Full Print|Partial Print"), kPrintSelect),
    sharp::inGroup(presetList("Print on Journal", kPresetPage600, "Journal Size", "Normal|Small"), kPrintSelect),
    sharp::inGroup(presetCheck("Print GLU On Roll", "Item On Bill"), kPrintSelect),
    sharp::inGroup(presetCheck("Share Print Int Dept", "Share %"), kPrintSelect),
    sharp::inGroup(presetCheck("Reorder KP", "RE-ORDER KP Message"), kPrintSelect),
    sharp::inGroup(presetList("Nonpayment Customer Rpt", kPresetPage600, "Customer Report", "Detail|Charge"), kPrintSelect),
    sharp::inGroup(presetCheck("Birthday Printing", "Birthday Printing"), kPrintSelect),
    sharp::inGroup(presetCheck("Tax Status RJ", "Tax Status RJ"), kPrintSelect),
    sharp::inGroup(presetCheck("Tax Status Bill", "Tax Status Bill"), kPrintSelect),
    sharp::inGroup(presetCheck("Tax Status KP", "Tax Status KP"), kPrintSelect),
    sharp::inGroup(presetCheck("Zero Skip Server", "Server"), kZeroSkip),
    sharp::inGroup(presetCheck("Zero Skip Trans", "Transaction"), kZeroSkip),
    sharp::inGroup(presetCheck("Zero Skip Dept", "Department"), kZeroSkip),
    sharp::inGroup(presetCheck("Zero Skip PLU", "PLU"), kZeroSkip),
    sharp::inGroup(presetCheck("Zero Skip Hourly", "Hourly"), kZeroSkip),
    sharp::inGroup(presetCheck("Zero Skip Daily", "Daily Net"), kZeroSkip),
    sharp::inGroup(presetSelect("Item VP", "Item VP", "Enable|Disable"), kSelect1),
    sharp::inGroup(presetSelect("Refund VP", "Refund/Return VP", "Non Compulsory|Compulsory"), kSelect1),
    sharp::inGroup(presetSelect("Neg VP", "Negative VP", "Non Compulsory|Compulsory"), kSelect1),
    sharp::inGroup(presetSelect("CACHK VP", "CA/CHK VP", "Non Compulsory|Compulsory"), kSelect1),
    sharp::inGroup(presetSelect("RA VP", "RA VP", "Non Compulsory|Compulsory"), kSelect1),
    sharp::inGroup(presetSelect("PO VP", "PO VP", "Non Compulsory|Compulsory"), kSelect1),
    sharp::inGroup(presetSelect("Tip In Paid VP", "Tip In Paid VP", "Non Compulsory|Compulsory"), kSelect1),
    sharp::inGroup(presetSelect("PLU Level Shift Type", "L.SFT Type", "Auto|Manual"), kSelect1),
    sharp::inGroup(presetSelect("PLU Level Shift Mode", "Level Shift", "Public|Limited"), kSelect1),
    sharp::inGroup(presetSelect("PLU Price Shift Type", "PR.SFT Type", "Auto|Manual"), kSelect1),
    sharp::inGroup(presetSelect("PLU Price Shift Mode", "Price Shift", "Public|Limited"), kSelect1),
    sharp::inGroup(presetSelect("Level Returns To One", "Return To Level 1", "By One Item|By One Receipt"), kSelect1),
    sharp::inGroup(presetSelect("Return Timing", "Return To Price 1", "By One Item|By One Receipt"), kSelect1),
    sharp::inGroup(presetSelect("Person Number Entry", "Seat Number", "Inhibit|Compulsory"), kSelect2),
    sharp::inGroup(presetSelect("Cover Count Entry", "Cover Count", "Non compulsory|Compulsory"), kSelect2),
    sharp::inGroup(presetSelect("Tip Entry Method", "Tip Entry Method", "Amount entry|Fix-rate"), kSelect2),
    sharp::inGroup(presetSelect("Server Drawer Assignment", "Server Drawer Assign", "Inhibit|Compulsory"), kSelect2),
    sharp::inGroup(presetSelect("Shift Key Action", "Shift Key Action", "Shift|Caps Lock"), kSelect2),
    sharp::inGroup(presetSelect("Auto Hourly Report", "Auto Hourly Report", "Enable|Disable"), kSelect2),
    sharp::inGroup(presetSelect("Compuls Condmt Cancel", "Compulsory Condiment Cancel", "Public|Limited"), kSelect2),
    sharp::inGroup(presetSelect("Price Entry", "ISBN Price", "Inhibit|Compulsory"), kSelect2),
    sharp::inGroup(presetSelect("Customer Data", "Customer Data", "Detail|Total"), kSelect2),
    sharp::inGroup(presetSelect("Server PopUp", "Server PopUp", "Disable|Enable"), kSelect2),
    sharp::inGroup(presetSelect("TLog Full", "T-Log Full", "Lock|Continue"), kSelect2),
    sharp::inGroup(presetSelect("Capture Data Full", "Capture Data Full", "Continue|Lock"), kSelect2),
    sharp::inGroup(presetNumber("Till Timer", "Till Timer", 0, 255), kOther),
    sharp::inGroup(presetNumber("Screen Saver", "Screen Save"), kOther),
    sharp::inGroup({"Hourly Rpt Type", kOtherPage600, "Hourly Report Memory", "30|15|60", false, true}, kOther),
    sharp::inGroup(presetNumber("Hourly Rpt Start", "Hourly Report StartTime", 0, 23), kOther),
    sharp::inGroup(presetNumber("EAN Delete Term", "Ean Delete Term"), kOther),
    sharp::inGroup(presetNumber("Customer Delete Term", "Customer Delete Term"), kOther),
    sharp::inGroup(presetList("Employee Sales", kOtherPage600, "Employee Sale", "Charge Amount|Detail"), kOther),
};

} // namespace

// The entry table has static storage, so it stays valid for as long as the base form may refer to
// it. Table and Source go through untouched; no state is kept here.
TfrmEcrPrgSharp600Preset::TfrmEcrPrgSharp600Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgSharpPreset(AOwner, Prg, Table, Source, kPreset600, QStringLiteral("Preset"))
{
}

// The name must match, letter for letter, the form named in the preset program's Spec(), since
// that text is all that ties the program to this class. Call it before the program is first opened
// for editing.
void registerSharp600PresetForm()
{
    registerMaintenanceForm<TfrmEcrPrgSharp600Preset>(QStringLiteral("TfrmEcrPrgSharp600Preset"));
}
