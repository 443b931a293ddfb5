#include "models/sharp600/preset_form.h"

namespace {

using sharp::PresetEntry;

constexpr const char* kPresetPage600 = "Funciton Prohibit/Print Select/Report Skip";
constexpr const char* kSelectPage600 = "Function Select";
constexpr const char* kOtherPage600 = "Other";

constexpr PresetEntry presetCheck(const char* field, const char* caption)
{
    return {field, kPresetPage600, caption};
}
constexpr PresetEntry presetList(const char* field, const char* page, const char* caption, const char* items)
{
    return {field, page, caption, items};
}
constexpr PresetEntry presetSelect(const char* field, const char* caption, const char* items)
{
    return {field, kSelectPage600, caption, items};
}
constexpr PresetEntry presetNumber(const char* field, const char* caption, qint64 low = 0, qint64 high = -1)
{
    return {field, kOtherPage600, caption, nullptr, true, false, low, high};
}

constexpr PresetEntry kPreset600[] = {
    // Function Prohibit
    presetCheck("OP XZ Report", "OPX/Z Report"),
    presetCheck("PO Operation In REG", "Paid Out"),
    presetCheck("RFND SALES key", "RFND SALES Key Entry in REG Mode"),
    presetCheck("Refund Return In REG", "RF/Return Key In REG Mode"),
    presetCheck("First Last Item Void", "1st Last Item Void"),
    presetCheck("Direct Void In REG", "Direct Void In REG Mode"),
    presetCheck("Indirect Void In REG", "Indirect Void In REG Mode"),
    presetCheck("Subtotal Void In REG", "Subtotal Void In REG Mode"),
    presetCheck("Void Mode In REG", "Void Mode In REG Mode"),
    presetCheck("No Sale In REG", "No Sale In REG Mode"),
    presetCheck("Final In REG Zero Subttl", "Pay When Subtotal = 0"),
    presetCheck("Tip Paid In REG", "Tip Paid In REG Mode"),
    presetCheck("Trans In Out In REG", "Trans In/Out In REG Mode"),
    presetCheck("Indirect VoidRefundReturn", "P.VD In GLU"),
    presetCheck("Open GLU Display", "Open GLU Display"),
    presetCheck("UPC Learning Function", "UPC Learning Function"),
    presetCheck("UPC Price Change", "UPC Price Change"),
    presetCheck("Opening Customer File", "Customer Open "),
    // Print Select
    presetCheck("Print Num Of Purchases", "Purchase No."),
    presetCheck("Time Print", "Time Print"),
    presetList("Journal Select", kPresetPage600, "Journal Select", "Full Print|Partial Print"),
    presetList("Print on Journal", kPresetPage600, "Journal Size", "Normal|Small"),
    presetCheck("Print GLU On Roll", "Item On Bill"),
    presetCheck("Share Print Int Dept", "Share %"),
    presetCheck("Reorder KP", "RE-ORDER KP Message"),
    presetList("Nonpayment Customer Rpt", kPresetPage600, "Customer Report", "Detail|Charge"),
    presetCheck("Birthday Printing", "Birthday Printing"),
    presetCheck("Tax Status RJ", "Tax Status RJ"),
    presetCheck("Tax Status Bill", "Tax Status Bill"),
    presetCheck("Tax Status KP", "Tax Status KP"),
    // Zero Skip In Report
    presetCheck("Zero Skip Server", "Server"),
    presetCheck("Zero Skip Trans", "Transaction"),
    presetCheck("Zero Skip Dept", "Department"),
    presetCheck("Zero Skip PLU", "PLU"),
    presetCheck("Zero Skip Hourly", "Hourly"),
    presetCheck("Zero Skip Daily", "Daily Net"),
    // Function Select 1
    presetSelect("Item VP", "Item VP", "Enable|Disable"),
    presetSelect("Refund VP", "Refund/Return VP", "Non Compulsory|Compulsory"),
    presetSelect("Neg VP", "Negative VP", "Non Compulsory|Compulsory"),
    presetSelect("CACHK VP", "CA/CHK VP", "Non Compulsory|Compulsory"),
    presetSelect("RA VP", "RA VP", "Non Compulsory|Compulsory"),
    presetSelect("PO VP", "PO VP", "Non Compulsory|Compulsory"),
    presetSelect("Tip In Paid VP", "Tip In Paid VP", "Non Compulsory|Compulsory"),
    presetSelect("PLU Level Shift Type", "L.SFT Type", "Auto|Manual"),
    presetSelect("PLU Level Shift Mode", "Level Shift", "Public|Limited"),
    presetSelect("PLU Price Shift Type", "PR.SFT Type", "Auto|Manual"),
    presetSelect("PLU Price Shift Mode", "Price Shift", "Public|Limited"),
    presetSelect("Level Returns To One", "Return To Level 1", "By One Item|By One Receipt"),
    presetSelect("Return Timing", "Return To Price 1", "By One Item|By One Receipt"),
    // Function Select 2
    presetSelect("Person Number Entry", "Seat Number", "Inhibit|Compulsory"),
    presetSelect("Cover Count Entry", "Cover Count", "Non compulsory|Compulsory"),
    presetSelect("Tip Entry Method", "Tip Entry Method", "Amount entry|Fix-rate"),
    presetSelect("Server Drawer Assignment", "Server Drawer Assign", "Inhibit|Compulsory"),
    presetSelect("Shift Key Action", "Shift Key Action", "Shift|Caps Lock"),
    presetSelect("Auto Hourly Report", "Auto Hourly Report", "Enable|Disable"),
    presetSelect("Compuls Condmt Cancel", "Compulsory Condiment Cancel", "Public|Limited"),
    presetSelect("Price Entry", "ISBN Price", "Inhibit|Compulsory"),
    presetSelect("Customer Data", "Customer Data", "Detail|Total"),
    presetSelect("Server PopUp", "Server PopUp", "Disable|Enable"),
    presetSelect("TLog Full", "T-Log Full", "Lock|Continue"),
    presetSelect("Capture Data Full", "Capture Data Full", "Continue|Lock"),
    // Other
    presetNumber("Till Timer", "Till Timer", 0, 255),
    presetNumber("Screen Saver", "Screen Save"),
    {"Hourly Rpt Type", kOtherPage600, "Hourly Report Memory", "30|15|60", false, true},
    presetNumber("Hourly Rpt Start", "Hourly Report StartTime", 0, 23),
    presetNumber("EAN Delete Term", "Ean Delete Term"),
    presetNumber("Customer Delete Term", "Customer Delete Term"),
    presetList("Employee Sales", kOtherPage600, "Employee Sale", "Charge Amount|Detail"),
};

} // namespace

TfrmEcrPrgSharp600Preset::TfrmEcrPrgSharp600Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgSharpPreset(AOwner, Prg, Table, Source, kPreset600, QStringLiteral("Preset"))
{
}

void registerSharp600PresetForm()
{
    registerMaintenanceForm<TfrmEcrPrgSharp600Preset>(QStringLiteral("TfrmEcrPrgSharp600Preset"));
}
