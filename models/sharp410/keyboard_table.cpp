/*
 * Supplies what sets the free-key keyboards of the 410 and 420 apart: the function lists, the key
 * grids, the table specs and the forms that edit them. Control starts at a table, whose
 * GetFormClass turns the ROM name into a form name; registerSharp410Keyboards must have bound that
 * same name to a form class. The form then hands its base a KeyboardSpec and a factory for the
 * module that lists the functions a key can take. Table and form take their specs from the same
 * static functions, so they agree on positions, column names and the inhibit code.
 */
#include "models/sharp410/keyboard_table.h"

#include "core/model/model_classes.h"
#include "core/model/tecr.h"
#include "editing/program_form.h"
#include "models/common/key_look.h"

KV_DEFINE_OBJECT(tEcrPrgSharp410FreeKey)
KV_DEFINE_OBJECT(tEcrPrgSharp420FreeKey)

namespace keyboard410 {
namespace {

using sharp::KeyboardFunction;

// A direct key has its number in the high byte and zero in the low byte, so key 3 is 0x0300. Each
// fixed function below has a low byte other than zero, which keeps the two ranges from colliding;
// a new function code must keep to that.
constexpr quint16 kDirectKeyStep410 = 256;
constexpr int kDirectKeys410 = 82;
// Five fewer than the 119 positions of the 420, while on the 410 both counts are 82. Don't derive
// one from the other.
constexpr int kDirectKeys420 = 114;

// The functions both ROMs have, in the register's order (the editor sorts them by title).
constexpr KeyboardFunction kFunctions410[] = {
    {0x0001, 1, "0 Key"}, {0x0101, 1, "1 Key"}, {0x0201, 1, "2 Key"}, {0x0301, 1, "3 Key"},
    {0x0401, 1, "4 Key"}, {0x0501, 1, "5 Key"}, {0x0601, 1, "6 Key"}, {0x0701, 1, "7 Key"},
    {0x0801, 1, "8 Key"}, {0x0901, 1, "9 Key"}, {0x0A01, 1, "00 Key"}, {0x0B01, 1, "000 Key"},
    {0x0002, 1, ". KEY"}, {0x0003, 1, "CLEAR"}, {0x0004, 1, "@/FOR"}, {0x0005, 1, "SBTL"},
    {0x0106, 1, "CA/AT"}, {0x0105, 1, "MDS ST"}, {0x0205, 1, "TRY ST"}, {0x0007, 1, "#/TM"},
    {0x0008, 1, "NS"}, {0x000A, 1, "PLU/SB"}, {0x0011, 1, "RF SAL"}, {0x000C, 1, "L1"},
    {0x010C, 1, "L2"}, {0x020C, 1, "L3"}, {0x001F, 1, "P. SFT"}, {0x000D, 1, "TAX1SF"},
    {0x010D, 1, "TAX2SF"}, {0x020D, 1, "TAX3SF"}, {0x030D, 1, "TAX4SF"}, {0x040D, 1, "FS SFT"},
    {0x000E, 1, "PRINT"}, {0x010E, 1, "SLIP"}, {0x000F, 1, "VOID"}, {0x0010, 1, "RFND"},
    {0x0112, 1, "%1"}, {0x0212, 1, "%2"}, {0x0312, 1, "%3"}, {0x0412, 1, "%4"},
    {0x0113, 1, "(-)1"}, {0x0213, 1, "(-)2"}, {0x0313, 1, "(-)3"}, {0x0413, 1, "(-)4"},
    {0x0014, 1, "TAX"}, {0x011B, 1, "AUTO"}, {0x021B, 1, "AUTO2"}, {0x031B, 1, "AUTO3"},
    {0x041B, 1, "AUTO4"}, {0x051B, 1, "AUTO5"}, {0x0206, 1, "CA2"}, {0x0115, 1, "CHECK"},
    {0x0215, 1, "CHECK2"}, {0x0116, 1, "CH1"}, {0x0216, 1, "CH2"}, {0x0316, 1, "CH3"},
    {0x0416, 1, "CH4"}, {0x0516, 1, "CH5"}, {0x0117, 1, "CONV1"}, {0x0217, 1, "CONV2"},
    {0x0317, 1, "CONV3"}, {0x0417, 1, "CONV4"}, {0x001C, 1, "PBLU"}, {0x011C, 1, "N.C."},
    {0x001D, 1, "SRVC"}, {0x011D, 1, "FINAL"}, {0x0022, 1, "DEPO"}, {0x0122, 1, "DEP.RF"},
    {0x0018, 1, "FSTEND"}, {0x0119, 1, "RA"}, {0x0219, 1, "RA 2"}, {0x011A, 1, "RCPT/PO"},
    {0x021A, 1, "PO 2"}, {0x0028, 1, "CASH#"}, {0x0020, 1, "BIRTH"}, {0x002A, 1, "DEPT#"},
    {0x0009, 1, "SCALE"}, {0x002F, 1, "OPN TR"},
};

// "RCPT" as each ROM codes it, and the RCC2A's functions after it.
constexpr KeyboardFunction kReceipt1A[] = {{0x020E, 1, "RCPT"}};
// Exactly one of kReceipt1A and this list joins the common functions, so "RCPT" appears once, as
// 0x020E or as 0x0E02.
constexpr KeyboardFunction kFunctions2A[] = {
    {0x0E02, 1, "RCPT"},         {0x000B, 1, "AMT"},          {0x0029, 1, "REPEAT"},  {0x002E, 1, "INQUIRE"},
    {0x012D, 1, "NO DELETE"},    {0x002C, 1, "PRICE CHANGE"}, {0x002B, 1, "RP SEND"},
};
// Takes the code from the table class, so the function offered in the editor and the spec's
// inhibitCode1 can't drift apart.
constexpr KeyboardFunction kInhibit410[] = {{tEcrPrgSharp410FreeKey::kInhibit, 1, "INHIBIT"}};

// The 410's 2 columns of 5 and 12 of 6, in inches; the 420's columns of 7, in centimetres.
constexpr sharp::KeyboardGrid kGrid410{2, 5, 0.5, 0.5, 0.25, 0.25, 0.25};
// Covers the first sheet only: 12 x 7 = 84 keys. The other 35 come from the second block of 5 x 7
// that LetterSpec adds, which makes 119.
constexpr sharp::KeyboardGrid kGrid420Letter{12, 7, 1.541, 1.35, 0.1415, 0.15, 0.7, true};
// One block holds all 17 x 7 = 119 keys; apart from the column count the figures equal those of
// the letter grid.
constexpr sharp::KeyboardGrid kGrid420Legal{17, 7, 1.541, 1.35, 0.1415, 0.15, 0.7, true};
// The last positions of the first two columns of seven. They are handed on as a span, which
// doesn't own its elements, so the array has to stay at namespace scope.
constexpr int kInhibitedShown420[] = {7, 14};

// Holds the rules all three specs share; callers vary only the position count, the two blocks of
// keys and the inhibited positions. A change to the returned fields therefore reaches both
// machines and both paper sizes.
sharp::KeyboardSpec spec410(int positions, const sharp::KeyboardGrid& grid, int secondColumns, int secondRows,
                            std::span<const int> inhibitedShown)
{
    // Designated initialisers must follow the order in which KeyboardSpec declares its members, so
    // a new one has to go in at its declared place.
    return {.positions = positions,
            .grid = grid,
            .inhibitCode1 = tEcrPrgSharp410FreeKey::kInhibit,
            .unknownTitle = sharp::keyboard::CodeTitle,
            .receivedNullColor = sharp::keylook::kWhite,
            .secondColumns = secondColumns,
            .secondRows = secondRows,
            .inhibitedShown = inhibitedShown,
            .positionField = "Number",
            .codeField = "Code",
            .missingIsInhibited = true,
            .newCodesNumbered = true,
            .removedPictureCleared = true};
}

// ROM and key count are template arguments so that each instance is a function without parameters,
// whose address a form can pass as its ModuleFactory.
template <bool Rcc2A, int DirectKeys> std::unique_ptr<sharp::KeyboardModule> makeModule410()
{
    // No QObject owner is given: the unique_ptr alone owns the module, and a parent would delete
    // it a second time.
    return std::make_unique<TdmEcrPrgSharp410Keyboard>(Rcc2A, DirectKeys);
}

} // namespace
} // namespace keyboard410

using namespace keyboard410;

// Spec410 is static, so it can be called here before any part of the object exists.
tEcrPrgSharp410FreeKey::tEcrPrgSharp410FreeKey() : tEcrPrgSharp410FreeKey(Spec410()) {}

tEcrPrgSharp410FreeKey::tEcrPrgSharp410FreeKey(const sharp::KeyboardSpec& spec) : CodeKeyboardTable(spec) {}

const sharp::KeyboardSpec& tEcrPrgSharp410FreeKey::Spec410()
{
    // The grid's 2 columns of 5 and the second block of 12 columns of 6 give 10 + 72 = 82
    // positions. The empty list means no position is forced to inhibited.
    static const sharp::KeyboardSpec kSpec = spec410(kPositions, kGrid410, 12, 6, {});
    return kSpec;
}

const sharp::ProgramSpec& tEcrPrgSharp410FreeKey::Spec() const
{
    // The record size is the four hex digits of one key. The 420 table inherits this spec with the
    // 410's form name in it; its own form names come from GetFormClass.
    static constexpr sharp::ProgramSpec kSpec{
        .code = 195, .name = "Free Key (Keyboard)", .recordSize = 4, .caps = 7, .form = "TfrmEcrPrgSharp410Keyboard"};
    return kSpec;
}

QString tEcrPrgSharp410FreeKey::GetFormClass() const
{
    // A table without an owner, or with any ROM name other than exactly "RCC2A", gets the RCC1A
    // form. A 420 on an RCC2A gives "TfrmEcrPrgSharp420Keyboard2A".
    const bool rcc2A = Owner() != nullptr && Owner()->RomName() == QLatin1String("RCC2A");
    return rcc2A ? FormClass1A() + QStringLiteral("2A") : FormClass1A();
}

QString tEcrPrgSharp410FreeKey::FormClass1A() const
{
    return QStringLiteral("TfrmEcrPrgSharp410Keyboard");
}

// Either paper's spec would describe the same table, since the two differ only in how the keys are
// laid out. The protected base constructor is what lets the 420 bring its own spec.
tEcrPrgSharp420FreeKey::tEcrPrgSharp420FreeKey() : tEcrPrgSharp410FreeKey(LegalSpec()) {}

const sharp::KeyboardSpec& tEcrPrgSharp420FreeKey::LetterSpec()
{
    // kPositions is the 119 of this class, which hides the 82 inherited from the 410.
    static const sharp::KeyboardSpec kSpec = spec410(kPositions, kGrid420Letter, 5, 7, kInhibitedShown420);
    return kSpec;
}

const sharp::KeyboardSpec& tEcrPrgSharp420FreeKey::LegalSpec()
{
    // Zero columns and rows: there is no second block, as the legal grid already holds each key.
    static const sharp::KeyboardSpec kSpec = spec410(kPositions, kGrid420Legal, 0, 0, kInhibitedShown420);
    return kSpec;
}

QString tEcrPrgSharp420FreeKey::FormClass1A() const
{
    return QStringLiteral("TfrmEcrPrgSharp420Keyboard");
}

TdmEcrPrgSharp410Keyboard::TdmEcrPrgSharp410Keyboard(bool rcc2A, int directKeys, QObject* owner)
    : KeyboardModule(owner, QStringLiteral("dmEcrPrgSharp410Keyboard"))
{
    AddFunctions(kFunctions410);
    // The two arrays differ in length and so in type; naming the span type on one branch gives the
    // conditional a common type.
    AddFunctions(rcc2A ? std::span<const KeyboardFunction>(kFunctions2A) : kReceipt1A);
    // Their titles are padded so that they sort by number: one blank more on a 420.
    const int width = directKeys > 99 ? 3 : 2;
    // One entry stands for the whole run: number 1 has code 256 and each further key adds 256, so
    // key 82 ends at 20992 (0x5200) and key 114 at 29184 (0x7200).
    const KeyboardFunction directKeysOf[] = {
        {kDirectKeyStep410, directKeys, "Direct Key %1", 1, width, kDirectKeyStep410}};
    AddFunctions(directKeysOf);
    AddFunctions(kInhibit410);
}

TfrmEcrPrgSharp410Keyboard::TfrmEcrPrgSharp410Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TfrmEcrPrgSharp410Keyboard(AOwner, Prg, Table, Source, &makeModule410<false, kDirectKeys410>)
{
}

// The RCC2A form comes through here too: only the module differs between the ROMs, never the 410's
// spec.
TfrmEcrPrgSharp410Keyboard::TfrmEcrPrgSharp410Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source, ModuleFactory module)
    : CodeKeyboardForm(AOwner, Prg, Table, Source, tEcrPrgSharp410FreeKey::Spec410(), module)
{
}

TfrmEcrPrgSharp410Keyboard2A::TfrmEcrPrgSharp410Keyboard2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : TfrmEcrPrgSharp410Keyboard(AOwner, Prg, Table, Source, &makeModule410<true, kDirectKeys410>)
{
}

TfrmEcrPrgSharp420Keyboard::TfrmEcrPrgSharp420Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TfrmEcrPrgSharp420Keyboard(AOwner, Prg, Table, Source, &makeModule410<false, kDirectKeys420>)
{
}

// The letter spec goes first and the legal one second; swapping them would still compile, as both
// have the same type.
TfrmEcrPrgSharp420Keyboard::TfrmEcrPrgSharp420Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source, ModuleFactory module)
    : PaperKeyboardForm(AOwner, Prg, Table, Source, tEcrPrgSharp420FreeKey::LetterSpec(),
                        tEcrPrgSharp420FreeKey::LegalSpec(), module)
{
}

TfrmEcrPrgSharp420Keyboard2A::TfrmEcrPrgSharp420Keyboard2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : TfrmEcrPrgSharp420Keyboard(AOwner, Prg, Table, Source, &makeModule410<true, kDirectKeys420>)
{
}

void registerSharp410Keyboards()
{
    registerEcrPrgClass<tEcrPrgSharp410FreeKey>();
    registerEcrPrgClass<tEcrPrgSharp420FreeKey>();
    // These four strings must equal what GetFormClass can return: two base names, each with and
    // without "2A". The ROM selects the form, not the table class, so two table classes are
    // enough.
    registerMaintenanceForm<TfrmEcrPrgSharp410Keyboard>(QStringLiteral("TfrmEcrPrgSharp410Keyboard"));
    registerMaintenanceForm<TfrmEcrPrgSharp410Keyboard2A>(QStringLiteral("TfrmEcrPrgSharp410Keyboard2A"));
    registerMaintenanceForm<TfrmEcrPrgSharp420Keyboard>(QStringLiteral("TfrmEcrPrgSharp420Keyboard"));
    registerMaintenanceForm<TfrmEcrPrgSharp420Keyboard2A>(QStringLiteral("TfrmEcrPrgSharp420Keyboard2A"));
}
