/*
 * Supplies the two 770 settings forms with their control lists and registers both by name. The
 * preset form's controls come from the constant table here, in which a row ties a field to a page
 * and a caption; the parameter form takes its entries from the 770's setting descriptors instead.
 * The constructors just pass these lists to the older models' forms, which build the controls, so
 * changing a control means changing data and not form code.
 */
#include "models/sharp770/settings_forms.h"

#include "models/sharp770/srv_table.h"

namespace {

using sharp::PresetEntry;

// An entry names its page by this text, so rows meant for one page should share the constant.
constexpr const char* kPage1 = "Funciton Prohibit/Print Select/Report Skip";
constexpr const char* kPage2 = "Function Select/Other";

// The items member keeps its default here, which is what sets a check box apart from a list. The
// page is fixed to the first one, so a check box on the second would need a page argument.
constexpr PresetEntry check(const char* field, const char* caption)
{
    return {field, kPage1, caption};
}
// Both item captions travel in one string divided by a bar: "Lock|Continue" gives "Lock" and
// "Continue". A caption therefore cannot contain a bar itself.
constexpr PresetEntry choice(const char* field, const char* page, const char* caption, const char* items)
{
    return {field, page, caption, items};
}

// The first string of a row is the preset table's field name and has to match it exactly, which
// the compiler cannot check. Captions may repeat, as "Method" and "In Mode" do for the level and
// price shifts, so the field is what tells such rows apart. Page one holds the 25 check boxes and
// the two journal lists, page two the other 19 lists.
constexpr PresetEntry kPreset[] = {
    check("OP XZ Report", "Server Report In OP X Z"),
    check("PO Operation In REG", "PO Entry In REG Mode"),
    check("Refund Return In REG", "Refund/Return Key In REG Mode"),
    check("First Last Item Void", "First Last Item Void"),
    check("Direct Void In REG", "Direct Void In REG Mode"),
    check("Indirect Void In REG", "Indirect Void In REG Mode"),
    check("Subtotal Void In REG", "Subtotal Void In REG Mode"),
    check("Void Mode In REG", "Void Mode In REG Mode"),
    check("Indirect VoidRefundReturn", "Indirect Void/Refund/Return"),
    check("No Sale In REG", "No Sale In REG Mode"),
    check("Final In REG Zero Subttl", "Pay When Subtotal = 0"),
    check("Tip Paid In REG", "Tip Paid In REG Mode"),
    check("Trans In Out In REG", "TR In/Out In REG Mode"),
    check("Open GLU Display", "Open GLU Display"),
    check("Zero Skip Server", "Server"),
    check("Zero Skip Trans", "Transaction"),
    check("Zero Skip Mgr", "Manager"),
    check("Zero Skip Dept", "Department"),
    check("Zero Skip PLU", "PLU"),
    check("Zero Skip Hourly", "Hourly"),
    check("Zero Skip Daily", "Daily Net"),
    check("Print Num Of Purchases", "Print Number Of Purchase"),
    check("Time Print", "Time Print"),
    check("Print GLU On Roll", "Item On Bill"),
    check("Share Print Int Dept", "Share %"),
    choice("Journal Select", kPage1, "Journal Select", "Full Print|Journal Select"),
    choice("Journal Letters", kPage1, "Journal Letter", "Small letters|Normal letters"),
    choice("PLU Level Shift Type", kPage2, "Method", "Auto|Manual"),
    choice("PLU Level Shift Mode", kPage2, "In Mode", "Mgr & Reg|Mgr"),
    choice("PLU Price Shift Type", kPage2, "Method", "Auto|Manual"),
    choice("PLU Price Shift Mode", kPage2, "In Mode", "Mgr & Reg|Mgr"),
    choice("Level Returns To One", kPage2, "Return To Level 1", "By One Item|By One Receipt"),
    choice("Return Timing", kPage2, "Return To Price 1", "By One Item|By One Receipt"),
    choice("Person Number Entry", kPage2, "Person Number", "Inhibit|Compulsory"),
    choice("Cover Count Entry", kPage2, "Cover Count", "Non compulsory|Compulsory"),
    choice("Server PopUp", kPage2, "Server PopUp", "Enable|Disable"),
    choice("Tip Entry Method", kPage2, "Tip Entry Method", "Amount entry|Fix-rate"),
    choice("Server Drawer Assignment", kPage2, "Server Drawer Assign", "Inhibit|Compulsory"),
    choice("Shift Key Action", kPage2, "Shift Key Action", "Shift|Caps Lock"),
    choice("Employee Sales", kPage2, "Employee Sale", "Charge Amount|Detail"),
    choice("Auto Hourly Report", kPage2, "Auto Hourly Report", "Enable|Disable"),
    choice("Drive Screen", kPage2, "Drive Screen", "Auto|Manual"),
    choice("Compuls Condmt Cancel", kPage2, "Compulsory Condiment Cancel", "Mgr & Reg|Mgr"),
    choice("TLog Full", kPage2, "T-Log Full", "Lock|Continue"),
    choice("EJ Full", kPage2, "EJ Full", "Lock|Continue"),
    choice("Last 5 EJ", kPage2, "Last 5 EJ Printing", "Mgr & Reg|Mgr"),
};

} // namespace

// FormEntries() is static, so it can be called before the base is constructed. Its entries derive
// from the same settings as the record layout, which keeps the controls and the record in step.
TFrmEcrPrgSharp770Srv::TFrmEcrPrgSharp770Srv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                             ui::TableModel* Source)
    : TFrmEcrPrgSharp3300Srv(AOwner, Prg, Table, Source, tEcrPrgSharp770Srv::FormEntries())
{
}

TfrmEcrPrgSharp770Preset::TfrmEcrPrgSharp770Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TfrmEcrPrgSharp750Preset(AOwner, Prg, Table, Source, kPreset, QStringLiteral("Preset"))
{
}

void registerSharp770SettingsForms()
{
    // The parameter table's spec asks for its form by this text, so a renamed class needs the same
    // change there. Mind the case: this name begins with TFrm, the next with Tfrm.
    registerMaintenanceForm<TFrmEcrPrgSharp770Srv>(QStringLiteral("TFrmEcrPrgSharp770Srv"));
    registerMaintenanceForm<TfrmEcrPrgSharp770Preset>(QStringLiteral("TfrmEcrPrgSharp770Preset"));
}
