/*
 * Defines the keyboard program of the register: which pair of codes means which function, and how
 * the table and its form handle those codes. The data module expands the catalogue into one
 * function per key number and tag. Spec750() holds the code rules and goes to both the table and
 * the form, so the two cannot disagree. The form receives a factory for the module, and
 * registerSharp750Keyboard() registers the program class and the form.
 */
#include "models/sharp750/keyboard_table.h"

#include "core/model/model_classes.h"
#include "editing/layout_keys.h"
#include "editing/program_form.h"
#include "models/common/key_look.h"

KV_DEFINE_OBJECT(tEcrPrgSharp750Keyboard)

namespace {

// One line of the catalogue: the functions of a key number with the tags first..last. A title
// with "%1" is numbered: tag + `shift`, right-aligned in `width` characters.
struct CatalogueLine
{
    // The first of a function's two codes; the tag is the second. Several lines may share a key
    // number as long as their tag ranges do not overlap, as the lines of key 1 do with 0 to 9, 10
    // and 11.
    int key;
    int first;
    int last;
    const char* title;
    // Added to the tag for display only, where tags start at 0 but titles at 1: "Level %1" with
    // shift 1 covers tags 0 to 4 and reads "Level 1" to "Level 5". The stored code stays the tag.
    int shift = 0;
    int width = 0;
};

// In "%%1" only the "%1" is replaced, so key 26 with tag 3 reads "%3". The auto keys use width 2,
// which pads tag 7 with a space so that it lines up with tag 25. The last line, 255/255, must
// match the inhibit codes in Spec750().
constexpr CatalogueLine kCatalogue[] = {
    {0, 0, 0, "Direct Key 0"},
    {1, 0, 9, "%1 Key"},
    {1, 10, 10, "00 Key"},
    {1, 11, 11, "000 Key"},
    {2, 0, 0, "Decimal Pt"},
    {3, 0, 0, "Clear"},
    {4, 0, 0, "@/For"},
    {5, 0, 0, "Sub Total"},
    {5, 1, 1, "Merchandise Subtotal"},
    {5, 2, 2, "Tray Subtotal"},
    {6, 0, 0, "Mode"},
    {7, 0, 0, "Cursor Up"},
    {7, 1, 1, "Cursor Down"},
    {7, 2, 2, "Cursor Left"},
    {7, 3, 3, "Cursor Right"},
    {8, 0, 0, "Cancel"},
    {9, 0, 0, "Enter"},
    {10, 1, 1, "CA/AT"},
    {10, 2, 2, "Cash 2"},
    {11, 0, 0, "Page Up"},
    {11, 1, 1, "Page Down"},
    {12, 0, 0, "Back Space"},
    {13, 0, 0, "Delete"},
    {14, 0, 0, "Non-Add Code"},
    {15, 0, 0, "No Sale"},
    {16, 0, 0, "Scale"},
    {17, 0, 0, "PLU/Sub Dept"},
    {19, 0, 4, "Level %1", 1},
    {20, 0, 4, "Price %1", 1},
    {21, 0, 3, "Tax %1 Shift", 1},
    {22, 1, 1, "Bill"},
    {22, 2, 2, "Copy After Trans Rcpt"},
    {23, 0, 0, "Last Void"},
    {23, 1, 1, "Indirect Void"},
    {23, 2, 2, "Subtotal Void"},
    {24, 0, 0, "Refund"},
    {24, 1, 1, "Return"},
    {26, 1, 9, "%%1"},
    {27, 1, 9, "(-)%1"},
    {28, 0, 0, "Tax"},
    {29, 1, 4, "Check %1"},
    {30, 1, 8, "Charge %1"},
    {31, 1, 4, "Curr Conv %1"},
    {33, 1, 2, "Received On Acct %1"},
    {34, 1, 2, "Paid Out %1"},
    {35, 1, 25, "Auto Key %1", 0, 2},
    {36, 0, 0, "GLU/PBAL"},
    {36, 1, 1, "New Check"},
    {37, 0, 0, "Drive Thru (Reorder)"},
    {37, 1, 1, "Drive Thru (New Check)"},
    {38, 0, 0, "Service"},
    {38, 1, 1, "Final"},
    {41, 0, 0, "Cover Count"},
    {42, 0, 0, "Deposit"},
    {42, 1, 1, "Deposit Refund"},
    {43, 0, 0, "Bill Transfer"},
    {43, 1, 1, "Transaction Out"},
    {43, 2, 2, "Transaction In"},
    {45, 0, 0, "Cash Tip"},
    {45, 1, 1, "Non Cash Tip"},
    {45, 2, 2, "Tip Paid"},
    {48, 0, 0, "Server Number"},
    {48, 1, 1, "Manager Number"},
    {48, 2, 2, "Employee Number"},
    {52, 1, 3, "Eat In %1"},
    {53, 0, 0, "Remote Printer Send"},
    {54, 0, 0, "Gratuity Exempt"},
    {55, 0, 0, "Open Tare"},
    {58, 0, 0, "Repeat"},
    {64, 0, 0, "Balance"},
    {65, 0, 0, "Person Number"},
    {66, 0, 0, "Indiv Payment"},
    {67, 0, 0, "Employee Sales"},
    {68, 0, 0, "Misc Menu"},
    {69, 0, 0, "Check Menu"},
    {70, 0, 0, "Charge Menu"},
    {71, 0, 0, "Conversion Menu"},
    {72, 0, 0, "Receipt ON/OFF"},
    {77, 1, 10, "P Menu %1", 0, 2},
    {255, 255, 255, "INHIBIT"},
};

// A pair of codes no function has.
QString unknownCodes750(int code1, int code2)
{
    // No catalogue line has key number 18, for example, so the codes 18 and 0 give "Unknown
    // (18/0)". Showing both numbers keeps an unlisted key identifiable.
    return QStringLiteral("Unknown (%1/%2)").arg(code1).arg(code2);
}

// The module is made without a QObject owner because the returned unique_ptr owns it; a parent as
// well would mean two owners deleting it.
std::unique_ptr<sharp::KeyboardModule> makeModule750()
{
    return std::make_unique<TdmEcrPrgSharp750Keyboard>();
}

} // namespace

// Spec750() is static, so it can be called here before the object itself exists.
tEcrPrgSharp750Keyboard::tEcrPrgSharp750Keyboard() : CodeKeyboardTable(Spec750()) {}

const sharp::KeyboardSpec& tEcrPrgSharp750Keyboard::Spec750()
{
    // Built once on the first call and kept for the life of the program, so the returned reference
    // stays valid for each table and form that uses it.
    static const sharp::KeyboardSpec kSpec{.positions = kPositions,
                                           .codes = 2,
                                           .codeDigits = 2,
                                           .directKeys = 255,
                                           .inhibitCode1 = 255,
                                           .inhibitCode2 = 255,
                                           .unknownTitle = unknownCodes750,
                                           .receivedNullColor = sharp::keylook::kWhite,
                                           .newKeysTitled = true};
    return kSpec;
}

const sharp::ProgramSpec& tEcrPrgSharp750Keyboard::Spec() const
{
    // The form name must equal the one used in registerSharp750Keyboard().
    static constexpr sharp::ProgramSpec kSpec{
        .code = 195, .name = "Keyboard", .recordSize = 4, .caps = 7, .form = "TfrmEcrPrgSharp750Keyboard"};
    return kSpec;
}

TdmEcrPrgSharp750Keyboard::TdmEcrPrgSharp750Keyboard(QObject* owner)
    : KeyboardModule(owner, QStringLiteral("dmEcrPrgSharp750Keyboard"))
{
    // Both ends of the tag range are included. A line with a single tag keeps its title as
    // written, without arg(), so its shift and width have no effect and a "%1" in it would stay
    // visible. A line with a range needs a "%1", or its functions would all have the same title.
    for (const CatalogueLine& line : kCatalogue)
        for (int tag = line.first; tag <= line.last; ++tag)
            AddFunction(line.key, tag,
                        line.first == line.last ? QString::fromLatin1(line.title)
                                                : QString::fromLatin1(line.title).arg(tag + line.shift, line.width));
}

TfrmEcrPrgSharp750Keyboard::TfrmEcrPrgSharp750Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : CodeKeyboardForm(AOwner, Prg, Table, Source, tEcrPrgSharp750Keyboard::Spec750(), &makeModule750)
{
}

void registerSharp750Keyboard()
{
    // Registers the program class and its form in one call, so that a model offering the keyboard
    // program also has the form its Spec() names.
    registerEcrPrgClass<tEcrPrgSharp750Keyboard>();
    registerMaintenanceForm<TfrmEcrPrgSharp750Keyboard>(QStringLiteral("TfrmEcrPrgSharp750Keyboard"));
}
