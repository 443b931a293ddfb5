/*
 * Supplies the constant data that fits the shared keyboard table, key list and editor to the 520
 * and the 530. One function list serves both registers, while their grids, fixed keys and number
 * of positions differ. Each table hands a KeyboardSpec to its base when built, and its editor
 * takes specs from the same functions, so both agree on codes and positions. A ProgramSpec names
 * the editor by class name, so the forms must be registered under exactly those names.
 */
#include "models/sharp520/keyboard_table.h"

#include "core/model/model_classes.h"
#include "editing/program_form.h"
#include "models/common/key_look.h"

KV_DEFINE_OBJECT(tEcrPrgSharp520Keyboard)
KV_DEFINE_OBJECT(tEcrPrgSharp530Keyboard)

namespace keyboard520 {
namespace {

using sharp::KeyboardFunction;

constexpr int kDirectKeys520 = 142;
// Direct key 1 has the code 256 and direct key 142 the code 36352. The last is beyond a signed
// 16-bit number (32767), so the type must stay unsigned.
constexpr quint16 kDirectKeyStep = 256;
// 0xFFFF is no multiple of 256 and stands nowhere in the function list, so it cannot be taken for
// a direct key or a function.
constexpr quint16 kInhibit520 = tEcrPrgSharp520Keyboard::kInhibit;

// The register's functions in its own order (the editor sorts them by title), then the direct
// keys, codes n x 256, and "INHIBIT".
constexpr KeyboardFunction kKeyboardFunctions520[] = {
    {1, 1, "0 Key"}, {257, 1, "1 Key"}, {513, 1, "2 Key"}, {769, 1, "3 Key"},
    {1025, 1, "4 Key"}, {1281, 1, "5 Key"}, {1537, 1, "6 Key"}, {1793, 1, "7 Key"},
    {2049, 1, "8 Key"}, {2305, 1, "9 Key"}, {2561, 1, "00 Key"}, {2817, 1, "000 Key"},
    {2, 1, ". KEY"}, {3, 1, "CLEAR"}, {4, 1, "@/FOR"}, {5, 1, "SBTL"},
    {262, 1, "CA/AT"}, {261, 1, "MDS ST"}, {517, 1, "TRY ST"}, {773, 1, "GAS ST"},
    {7, 1, "#/TM"}, {8, 1, "NS"}, {10, 1, "PLU/SB"}, {2572, 1, "RF SAL"},
    {17, 1, "LVL #"}, {12, 1, "L1"}, {268, 1, "L2"}, {524, 1, "L3"},
    {780, 1, "L4"}, {1036, 1, "L5"}, {2591, 1, "P. SFT #"}, {31, 1, "P. SFT 1"},
    {287, 1, "P. SFT 2"}, {543, 1, "P. SFT 3"}, {799, 1, "P. SFT 4"}, {1055, 1, "P. SFT 5"},
    {1311, 1, "P. SFT 6"}, {13, 1, "TAX1SF"}, {269, 1, "TAX2SF"}, {525, 1, "TAX3SF"},
    {781, 1, "TAX4SF"}, {1037, 1, "FS SFT"}, {14, 1, "PRINT"}, {270, 1, "SLIP"},
    {526, 1, "RCPT"}, {15, 1, "VOID"}, {16, 1, "RFND"}, {272, 1, "RTN"},
    {274, 1, "%1"}, {530, 1, "%2"}, {786, 1, "%3"}, {1042, 1, "%4"},
    {1298, 1, "%5"}, {275, 1, "(-)1"}, {531, 1, "(-)2"}, {787, 1, "(-)3"},
    {1043, 1, "(-)4"}, {1299, 1, "(-)5"}, {20, 1, "TAX"}, {283, 1, "AUTO"},
    {539, 1, "AUTO2"}, {795, 1, "AUTO3"}, {1051, 1, "AUTO4"}, {1307, 1, "AUTO5"},
    {1563, 1, "AUTO6"}, {1819, 1, "AUTO7"}, {2075, 1, "AUTO8"}, {2331, 1, "AUTO9"},
    {2587, 1, "AUTO10"}, {518, 1, "CA2"}, {774, 1, "CA3"}, {1030, 1, "CA4"},
    {1286, 1, "CA5"}, {277, 1, "CHECK"}, {533, 1, "CHECK2"}, {789, 1, "CHECK3"},
    {1045, 1, "CHECK4"}, {1301, 1, "CHECK5"}, {278, 1, "CH1"}, {534, 1, "CH2"},
    {790, 1, "CH3"}, {1046, 1, "CH4"}, {1302, 1, "CH5"}, {1558, 1, "CH6"},
    {1814, 1, "CH7"}, {2070, 1, "CH8"}, {2326, 1, "CH9"}, {279, 1, "CONV1"},
    {535, 1, "CONV2"}, {791, 1, "CONV3"}, {1047, 1, "CONV4"}, {28, 1, "PBLU"},
    {284, 1, "N.C."}, {29, 1, "SRVC"}, {285, 1, "FINAL"}, {34, 1, "DEPO"},
    {290, 1, "DEP.RF"}, {24, 1, "FSTEND"}, {281, 1, "RA"}, {537, 1, "RA 2"},
    {282, 1, "PO"}, {538, 1, "PO 2"}, {40, 1, "SERV#"}, {32, 1, "BIRTH"},
    {42, 1, "DEPT#"}, {9, 1, "SCALE"}, {47, 1, "OPN TR"}, {11, 1, "AMT"},
    {41, 1, "REPEAT"}, {46, 1, "INQ"}, {301, 1, "NO DELETE"}, {44, 1, "PRICE CH"},
    {43, 1, "RP SEND"}, {35, 1, "CHARGE TIP"}, {291, 1, "CASH TIP"}, {547, 1, "TIP PAID"},
    {37, 1, "GRT EXEMPT"}, {36, 1, "EDIT TIP"}, {38, 1, "B.T."}, {806, 1, "B.S."},
    {294, 1, "TRANS OUT"}, {550, 1, "TRANS IN"}, {48, 1, "GLU RECALL"}, {33, 1, "WASTE"},
    {295, 1, "EATIN1"}, {551, 1, "EATIN2"}, {807, 1, "EATIN3"}, {49, 1, "C.NEXT"},
    {50, 1, "C.CANCEL"}, {30, 1, "CV CNT"},
    {kDirectKeyStep, kDirectKeys520, "Direct Key %1", 1, 0, kDirectKeyStep},
    {kInhibit520, 1, "INHIBIT"},
};

// The editor's fixed keys: "Receipt" at the top of the first column, "Journal" of the second.
constexpr sharp::FixedKey kFixedKeys520[] = {{5, "Receipt"}, {11, "Journal"}};
// Cells count from 0 up each column, so a column's top cell is its last: 9 - 1 = 8 and 18 - 1 = 17
// here, 5 and 11 with the 520's 6 rows. Changing a grid's rows must move these too.
constexpr sharp::FixedKey kFixedKeys530[] = {{8, "Receipt"}, {17, "Journal"}};

// 14 x 6 gives 84 cells, and the two fixed keys leave 82 of them for positions.
constexpr sharp::KeyboardGrid kGrid520{14, 6, 0.5, 0.5, 0.25, 0.25, 0.25};
// The 530's sizes are in centimetres.
constexpr sharp::KeyboardGrid kGrid530Legal{16, 9, 1.7, 1.4, 0.07, 0.09, 0.13, true};
// Describes the first letter sheet only, 90 cells. The second adds 6 x 9 = 54, and less the two
// fixed keys that makes 142 positions, as on the legal sheet (144 - 2).
constexpr sharp::KeyboardGrid kGrid530Letter{10, 9, 1.7, 1.4, 0.07, 0.09, 0.13, true};

// Both papers are built here so that positions, functions and the inhibit code cannot differ
// between them; only the grid and the second sheet vary. With secondColumns 0 the second sheet has
// no rows either, otherwise it takes the rows of the first.
sharp::KeyboardSpec spec530(const sharp::KeyboardGrid& grid, int secondColumns)
{
    return {.positions = tEcrPrgSharp530Keyboard::kPositions,
            .grid = grid,
            .functions = kKeyboardFunctions520,
            .inhibitCode1 = kInhibit520,
            .unknownTitle = sharp::keyboard::CodeTitle,
            .receivedNullColor = sharp::keylook::kWhite,
            .fixedKeys = kFixedKeys530,
            .secondColumns = secondColumns,
            .secondRows = secondColumns > 0 ? grid.rows : 0};
}

// Both editors are given this function. The module is built without an owner, so the returned
// pointer alone decides how long it lives.
std::unique_ptr<sharp::KeyboardModule> makeModule520()
{
    return std::make_unique<TdmEcrPrgSharp520Keyboard>();
}

// Both registers use the same setting file and record size, so only the editor's class name
// varies. At 4 digits a key, 141 positions take 564 digits and 142 take 568.
constexpr sharp::ProgramSpec keyboardSpec(const char* form)
{
    return {.code = 195, .name = "Keyboard", .recordSize = 4, .caps = 7, .form = form};
}

} // namespace
} // namespace keyboard520

using namespace keyboard520;

// Spec520 has to be static: it is called before the base is built, when the object's members
// cannot be used yet.
tEcrPrgSharp520Keyboard::tEcrPrgSharp520Keyboard() : CodeKeyboardTable(Spec520()) {}

// The editor shows positions 1 to 82; the register's positions after them keep their codes.
const sharp::KeyboardSpec& tEcrPrgSharp520Keyboard::Spec520()
{
    static const sharp::KeyboardSpec kSpec{.positions = kPositions,
                                           .grid = kGrid520,
                                           .functions = kKeyboardFunctions520,
                                           .inhibitCode1 = kInhibit520,
                                           .unknownTitle = sharp::keyboard::CodeTitle,
                                           .receivedNullColor = sharp::keylook::kWhite,
                                           .fixedKeys = kFixedKeys520};
    return kSpec;
}

const sharp::ProgramSpec& tEcrPrgSharp520Keyboard::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec = keyboardSpec("TfrmEcrPrgSharp520Keyboard");
    return kSpec;
}

// The table takes one spec although the editor has two; either would give it the same positions,
// functions and inhibit code.
tEcrPrgSharp530Keyboard::tEcrPrgSharp530Keyboard() : CodeKeyboardTable(LegalSpec()) {}

const sharp::KeyboardSpec& tEcrPrgSharp530Keyboard::LegalSpec()
{
    static const sharp::KeyboardSpec kSpec = spec530(kGrid530Legal, 0);
    return kSpec;
}

const sharp::KeyboardSpec& tEcrPrgSharp530Keyboard::LetterSpec()
{
    static const sharp::KeyboardSpec kSpec = spec530(kGrid530Letter, 6);
    return kSpec;
}

const sharp::ProgramSpec& tEcrPrgSharp530Keyboard::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec = keyboardSpec("TfrmEcrPrgSharp530Keyboard");
    return kSpec;
}

TdmEcrPrgSharp520Keyboard::TdmEcrPrgSharp520Keyboard(QObject* owner)
    : KeyboardModule(owner, QStringLiteral("dmEcrPrgSharp520Keyboard"), kKeyboardFunctions520)
{
}

TfrmEcrPrgSharp520Keyboard::TfrmEcrPrgSharp520Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : CodeKeyboardForm(AOwner, Prg, Table, Source, tEcrPrgSharp520Keyboard::Spec520(), &makeModule520)
{
}

// The letter spec goes first, then the legal one. Both have the same type, so swapping them would
// still compile but exchange the papers.
TfrmEcrPrgSharp530Keyboard::TfrmEcrPrgSharp530Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : PaperKeyboardForm(AOwner, Prg, Table, Source, tEcrPrgSharp530Keyboard::LetterSpec(),
                        tEcrPrgSharp530Keyboard::LegalSpec(), &makeModule520)
{
}

void registerSharp520Keyboards()
{
    registerEcrPrgClass<tEcrPrgSharp520Keyboard>();
    registerEcrPrgClass<tEcrPrgSharp530Keyboard>();
    registerMaintenanceForm<TfrmEcrPrgSharp520Keyboard>(QStringLiteral("TfrmEcrPrgSharp520Keyboard"));
    registerMaintenanceForm<TfrmEcrPrgSharp530Keyboard>(QStringLiteral("TfrmEcrPrgSharp530Keyboard"));
}
