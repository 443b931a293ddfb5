/*
 * Describes the 700's keyboard to the shared keyboard code, which does the receiving, sending and
 * drawing. One function list, built on first use, feeds both paper layouts and the editor's
 * module. The table is constructed on the legal layout, while the form is given both layouts and a
 * factory for the module. The program spec names its form by a string, and the registration at the
 * end enters the form under that same string.
 */
#include "models/sharp700/keyboard_table.h"

#include "core/model/model_classes.h"
#include "editing/program_form.h"
#include "models/common/direct_key_142_functions.h"
#include "models/common/key_look.h"

#include <algorithm>
#include <vector>

KV_DEFINE_OBJECT(tEcrPrgSharp700Keyboard)

namespace keyboard700 {
namespace {

constexpr quint16 kInhibit700 = 0xFFFF;
// The function the 700 has besides the 600's, a "FNC MENU" before the 600's own.
constexpr quint16 kFirstFncMenu700 = 0x6A00;
constexpr quint16 kFncMenu600 = 0x6B00;

// The editor's fixed keys: "Receipt" at the top of the first column, "Journal" of the second.
constexpr sharp::FixedKey kFixedKeys700[] = {{8, "Receipt"}, {17, "Journal"}};

// Sixteen columns of nine make 144 places; less the two fixed keys, that leaves the 142 positions
// the editor knows. Counted from 0 at nine a column, places 8 and 17 are the last of the first two
// columns.
constexpr sharp::KeyboardGrid kGrid700Legal{16, 9, 1.7, 1.4, 0.07, 0.09, 0.13};
// The first letter sheet only: the other six columns come in through LetterSpec, so 10 + 6 gives
// the same sixteen columns as legal paper.
constexpr sharp::KeyboardGrid kGrid700Letter{10, 9, 1.7, 1.4, 0.07, 0.09, 0.13};

const std::vector<sharp::KeyboardFunction>& functions700()
{
    // Kept for the life of the program, because callers receive a reference to it and not a list
    // of their own.
    static const std::vector<sharp::KeyboardFunction> kFunctions = [] {
        const std::span<const sharp::KeyboardFunction> of600 = sharp::DirectKey142Functions();
        std::vector<sharp::KeyboardFunction> functions(of600.begin(), of600.end());
        const auto fncMenu =
            std::find_if(functions.begin(), functions.end(),
                         [](const sharp::KeyboardFunction& f) { return f.code == kFncMenu600; });
        // Inserting at the found position puts the new entry directly before the 600's. Were that
        // code ever missing from the shared list, find_if would return the end and the entry would
        // simply come last.
        functions.insert(fncMenu, {kFirstFncMenu700, 1, "FNC MENU"});
        return functions;
    }();
    return kFunctions;
}

// A secondColumns of 0 means one sheet, so the second sheet's row count becomes 0 as well; any
// positive count takes the first sheet's rows.
sharp::KeyboardSpec spec700(const sharp::KeyboardGrid& grid, int secondColumns)
{
    return {.positions = tEcrPrgSharp700Keyboard::kPositions,
            .grid = grid,
            .functions = functions700(),
            .inhibitCode1 = kInhibit700,
            .unknownTitle = sharp::keyboard::CodeTitle,
            .receivedNullColor = sharp::keylook::kWhite,
            .fixedKeys = kFixedKeys700,
            .secondColumns = secondColumns,
            .secondRows = secondColumns > 0 ? grid.rows : 0,
            .missingIsInhibited = true};
}

std::unique_ptr<sharp::KeyboardModule> makeModule700()
{
    return std::make_unique<TdmEcrPrgSharp700Keyboard>();
}

} // namespace
} // namespace keyboard700

using namespace keyboard700;

tEcrPrgSharp700Keyboard::tEcrPrgSharp700Keyboard() : CodeKeyboardTable(LegalSpec()) {}

sharp::FramingPolicy tEcrPrgSharp700Keyboard::Framing() const
{
    // Starts from the policy of the 700's other programs and replaces the width count alone, so a
    // change to the base policy reaches the keyboard too.
    sharp::FramingPolicy policy = tEcrPrgSharp700::Framing();
    policy.allocWidths = sharp::kAllocFieldCount;
    return policy;
}

const sharp::KeyboardSpec& tEcrPrgSharp700Keyboard::LegalSpec()
{
    static const sharp::KeyboardSpec kSpec = spec700(kGrid700Legal, 0);
    return kSpec;
}

const sharp::KeyboardSpec& tEcrPrgSharp700Keyboard::LetterSpec()
{
    static const sharp::KeyboardSpec kSpec = spec700(kGrid700Letter, 6);
    return kSpec;
}

const sharp::ProgramSpec& tEcrPrgSharp700Keyboard::Spec() const
{
    // The form string must stay equal to the name given in registerSharp700Keyboard.
    static constexpr sharp::ProgramSpec kSpec{
        .code = 195, .name = "Keyboard", .recordSize = 4, .caps = 7, .form = "TfrmEcrPrgSharp700Keyboard"};
    return kSpec;
}

TdmEcrPrgSharp700Keyboard::TdmEcrPrgSharp700Keyboard(QObject* owner)
    : KeyboardModule(owner, QStringLiteral("dmEcrPrgSharp700Keyboard"), functions700())
{
}

TfrmEcrPrgSharp700Keyboard::TfrmEcrPrgSharp700Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : PaperKeyboardForm(AOwner, Prg, Table, Source, tEcrPrgSharp700Keyboard::LetterSpec(),
                        tEcrPrgSharp700Keyboard::LegalSpec(), &makeModule700)
{
}

void registerSharp700Keyboard()
{
    registerEcrPrgClass<tEcrPrgSharp700Keyboard>();
    registerMaintenanceForm<TfrmEcrPrgSharp700Keyboard>(QStringLiteral("TfrmEcrPrgSharp700Keyboard"));
}
