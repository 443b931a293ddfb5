/*
 * Supplies the shared code-keyboard classes with what is particular to the 770: a list of function
 * codes with titles, and a spec that joins the list to the key positions, the inhibit code and the
 * default colour. The table and the form take the whole spec from Spec770(), the key module only
 * its functions, so a row added to the list reaches them all. The form makes its module through a
 * function pointer, and the last function registers the table class and the form.
 */
#include "models/sharp770/keyboard_table.h"

#include "core/model/model_classes.h"
#include "editing/program_form.h"

KV_DEFINE_OBJECT(tEcrPrgSharp770Keyboard)

namespace {

using sharp::KeyboardFunction;

// A row stands for a run of consecutive codes: the first code, how many, the title, and the number
// put for %1 in the first title. {0x1300, 5, "Level %1", 1} covers 0x1300 to 0x1304 as Level 1 to
// 5; a later row goes on at 0x1305 with Level 6 to 9, and Level 10 stands alone at 0x1309. Such a
// family is spread over the list, so before lengthening a run look for the row that continues it.
constexpr KeyboardFunction kKeyboardFunctions770[] = {
    {0x0100, 10, "%1 Key"},
    {0x010A, 1, "00 Key"},
    {0x010B, 1, "000 Key"},
    {0x0200, 1, "Decimal Pt"},
    {0x0300, 1, "Clear"},
    {0x0400, 1, "@/For"},
    {0x0500, 1, "Sub Total"},
    {0x0600, 1, "Mode"},
    {0x0700, 1, "Cursor Up"},
    {0x0701, 1, "Cursor Down"},
    {0x0702, 1, "Cursor Left"},
    {0x0703, 1, "Cursor Right"},
    {0x0800, 1, "Cancel"},
    {0x0900, 1, "Enter"},
    {0x0A01, 1, "CA/AT"},
    {0x0B00, 1, "Page Up"},
    {0x0B01, 1, "Page Down"},
    {0x0C00, 1, "Back Space"},
    {0x0D00, 1, "Delete"},
    {0x0501, 1, "Merchandise Subtotal"},
    {0x0502, 1, "Tray Subtotal"},
    {0x0E00, 1, "Non-Add Code"},
    {0x0F00, 1, "No Sale"},
    {0x1000, 1, "Scale"},
    {0x1100, 1, "PLU/Sub Dept"},
    {0x1300, 5, "Level %1", 1},
    {0x1400, 5, "Price %1", 1},
    {0x1500, 4, "Tax %1 Shift", 1},
    {0x1601, 1, "Bill"},
    {0x2B03, 1, "BS"},
    {0x2D01, 1, "CH Tip"},
    {0x2D00, 1, "Cash Tip"},
    {0x2D02, 1, "Tip Paid"},
    {0x1700, 1, "Last Void"},
    {0x1701, 1, "Past Void"},
    {0x1702, 1, "Subtotal Void"},
    {0x1800, 1, "Refund"},
    {0x1801, 1, "Return"},
    {0x1A01, 9, "%%1", 1},
    {0x1B01, 9, "(-)%1", 1},
    {0x1C00, 1, "Tax"},
    {0x2301, 25, "Auto Key %1", 1, 2},
    {0x0A02, 1, "Cash 2"},
    {0x1D01, 4, "Check %1", 1},
    {0x1E01, 8, "Charge %1", 1},
    {0x1F01, 4, "Curr Conv %1", 1},
    {0x2400, 1, "GLU/PBLU"},
    {0x0024, 1, "New Check"},
    {0x2600, 1, "Service"},
    {0x2601, 1, "Final"},
    {0x2A00, 1, "Deposit"},
    {0x2A01, 1, "Deposit Refund"},
    {0x2B00, 1, "Bill Transfer"},
    {0x2101, 2, "Received On Acct %1", 1},
    {0x2201, 2, "Paid Out %1", 1},
    {0x3000, 1, "Server Number"},
    {0x3001, 1, "Manager Number"},
    {0x3002, 1, "Employee Number"},
    {0x3401, 3, "Eat In %1", 1},
    {0x3500, 1, "Remote Printer Send"},
    {0x3600, 1, "Gratuity Exempt"},
    {0x3700, 1, "Open Tare"},
    {0x4000, 1, "Balance"},
    {0x3A00, 1, "Repeat"},
    {0x2B01, 1, "Transaction Out"},
    {0x2B02, 1, "Transaction In"},
    {0x4100, 1, "Person Number"},
    {0x4200, 1, "Indiv Payment"},
    {0x4300, 1, "Employee Sales"},
    {0x4400, 1, "Misc Menu"},
    {0x4500, 1, "Check Menu"},
    {0x4D08, 1, "Charge Menu"},
    {0x4700, 1, "Conversion Menu"},
    {0x4800, 1, "Receipt ON/OFF"},
    {0x4D01, 10, "P Menu %1", 1, 2},
    {0xFFFF, 1, "INHIBIT"},
    {0x0000, 1, "Direct Key 0"},
    {0x2401, 1, "NC"},
    {0x2500, 1, "GLU/PBLU2"},
    {0x2501, 1, "NC2"},
    {0x2900, 1, "COVER COUNT"},
    {0x1305, 4, "Level %1", 6},
    {0x4F00, 1, "MSG. MN"},
    {0x1602, 1, "RCPT"},
    {0x5700, 1, "GLU Recall"},
    {0x5A00, 1, "Rpt. Round"},
    {0x4600, 1, "CH #"},
    {0x4B02, 1, "Break In/Out"},
    {0x5100, 1, "C-NEXT"},
    {0x7001, 1, "PREV"},
    {0x5600, 1, "RECALL"},
    {0x7003, 1, "INSERT"},
    {0x9000, 1, "CHARACTER"},
    {0x5000, 1, "WASTE"},
    {0x5D00, 1, "DRIVE THRU"},
    {0x5E00, 1, "NEXT$"},
    {0x4E01, 9, "Msg %1", 1},
    {0x4D0B, 40, "P Menu %1", 11},
    {0x5500, 1, "WAIT"},
    {0x5400, 1, "Edit Tip"},
    {0x4B00, 1, "TIME OUT"},
    {0x4B01, 1, "TIME IN"},
    {0x1E00, 1, "EMPLOYEE CHRG"},
    {0x1309, 1, "Level 10"},
};

std::unique_ptr<sharp::KeyboardModule> makeModule770()
{
    // The base form calls this through a pointer, so it needs no knowledge of the 770's module
    // class; the unique_ptr hands ownership to the caller.
    return std::make_unique<TdmEcrPrgSharp770Keyboard>();
}

} // namespace

// The base receives the spec before this object is fully built. That works because Spec770() is
// static and touches no member.
tEcrPrgSharp770Keyboard::tEcrPrgSharp770Keyboard() : CodeKeyboardTable(Spec770()) {}

const sharp::KeyboardSpec& tEcrPrgSharp770Keyboard::Spec770()
{
    // Built at the first call and kept until the program ends, so references to it stay valid. The
    // inhibit code repeats the code of the list's INHIBIT row, and the two have to change
    // together. There are as many direct keys as positions, 156 of each.
    static const sharp::KeyboardSpec kSpec{.positions = kPositions,
                                           .functions = kKeyboardFunctions770,
                                           .directKeys = kPositions,
                                           .inhibitCode1 = 0xFFFF,
                                           .unknownTitle = sharp::keyboard::CodeTitle,
                                           .receivedNullColor = kGrey};
    return kSpec;
}

const sharp::ProgramSpec& tEcrPrgSharp770Keyboard::Spec() const
{
    // With 4 characters a record, the 156 positions make 624 characters of data.
    static constexpr sharp::ProgramSpec kSpec{
        .code = 195, .name = "Keyboard", .recordSize = 4, .caps = 7, .form = "TfrmEcrPrgSharp770Keyboard"};
    return kSpec;
}

TdmEcrPrgSharp770Keyboard::TdmEcrPrgSharp770Keyboard(QObject* owner)
    : KeyboardModule(owner, QStringLiteral("dmEcrPrgSharp770Keyboard"), tEcrPrgSharp770Keyboard::Spec770().functions)
{
}

TfrmEcrPrgSharp770Keyboard::TfrmEcrPrgSharp770Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : CodeKeyboardForm(AOwner, Prg, Table, Source, tEcrPrgSharp770Keyboard::Spec770(), &makeModule770)
{
}

void registerSharp770Keyboard()
{
    registerEcrPrgClass<tEcrPrgSharp770Keyboard>();
    // The text equals the form name in Spec(). Renaming only one of them would leave the program
    // naming a form that is not registered here.
    registerMaintenanceForm<TfrmEcrPrgSharp770Keyboard>(QStringLiteral("TfrmEcrPrgSharp770Keyboard"));
}
