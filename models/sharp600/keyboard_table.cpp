/*
 * Fits the common code keyboard to the 600. One shared spec, Spec600, describes the key grid,
 * functions and special codes, and the table, its function module and the overlay form all draw on
 * it, so they cannot disagree. registerSharp600Keyboard makes the table class and the form known.
 */
#include "models/sharp600/keyboard_table.h"

#include "core/model/model_classes.h"
#include "editing/program_form.h"
#include "models/common/direct_key_142_functions.h"
#include "models/common/key_look.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrPrgSharp600Keyboard)

namespace {

constexpr quint16 kInhibit600 = 0xFFFF;

// The editor's fixed keys: "Receipt" at the top of the first column, "Journal" of the second.
constexpr sharp::FixedKey kFixedKeys600[] = {{5, "Receipt"}, {11, "Journal"}};

// The form receives this function and not a finished module; the caller owns what it returns.
std::unique_ptr<sharp::KeyboardModule> makeModule600()
{
    return std::make_unique<TdmEcrPrgSharp600Keyboard>();
}

} // namespace

// Spec600 is static, so it can be called before the base class it feeds has been constructed.
tEcrPrgSharp600Keyboard::tEcrPrgSharp600Keyboard() : CodeKeyboardTable(Spec600()) {}

const sharp::KeyboardSpec& tEcrPrgSharp600Keyboard::Spec600()
{
    // Fourteen columns of six give 84 places, and the two fixed keys leave the 82 shown positions.
    // The twelve inhibited ones follow them, up to 94.
    static const sharp::KeyboardSpec kSpec{.positions = kPositions,
                                           .grid = {14, 6, 0.5, 0.5, 0.25, 0.25, 0.25},
                                           .functions = sharp::DirectKey142Functions(),
                                           .inhibitCode1 = kInhibit600,
                                           .unknownTitle = sharp::keyboard::CodeTitle,
                                           .receivedNullColor = sharp::keylook::kWhite,
                                           .fixedKeys = kFixedKeys600,
                                           .inhibitedAfterShown = kInhibitedPositions};
    return kSpec;
}

const sharp::ProgramSpec& tEcrPrgSharp600Keyboard::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec{
        .code = 195, .name = "Keyboard", .recordSize = 4, .caps = 7, .form = "TfrmEcrPrgSharp600Keyboard"};
    return kSpec;
}

TdmEcrPrgSharp600Keyboard::TdmEcrPrgSharp600Keyboard(QObject* owner)
    : KeyboardModule(owner, QStringLiteral("dmEcrPrgSharp600Keyboard"),
                     tEcrPrgSharp600Keyboard::Spec600().functions)
{
}

TfrmEcrPrgSharp600Keyboard::TfrmEcrPrgSharp600Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : CodeKeyboardForm(AOwner, Prg, Table, Source, tEcrPrgSharp600Keyboard::Spec600(), &makeModule600)
{
}

void registerSharp600Keyboard()
{
    registerEcrPrgClass<tEcrPrgSharp600Keyboard>();
    // The name must equal .form in Spec.
    registerMaintenanceForm<TfrmEcrPrgSharp600Keyboard>(QStringLiteral("TfrmEcrPrgSharp600Keyboard"));
}
