/*
 * Describes the 550's keyboard to the shared keyboard editor: which function codes there are and
 * how they are titled, which key stands in which cell, and how the 16 columns are split over the
 * paper. The form hands its base a letter spec, a legal spec and a factory for the module that
 * holds the functions. Both specs come from spec550 and differ only in their column counts, so key
 * order, sizes and codes are the same on either paper. Module and specs read one function table,
 * so a code added there reaches both.
 */
#include "models/sharp550/keyboard_form.h"

#include "editing/program_form.h"
#include "models/common/key_look.h"
#include "models/sharp550/key_tables.h"

#include <array>

namespace keyboard550 {
namespace {

using sharp::KeyboardFunction;

constexpr int kDirectKeys550 = tEcrPrgSharp550Keyboard::kPositions;
constexpr quint16 kInhibit550 = tEcrPrgSharp550Keyboard::kInhibit;

// Each row gives a first code, how many codes in a row it covers, a title, and the number that
// replaces %1 at the first code. The "AUTO %1" row thus covers 0x1B02 to 0x1B05 as "AUTO 2" to
// "AUTO 5". Ranges must not meet: the TAX shifts end at 0x0D03, just below "FS SHIFT", and the
// direct keys end at 160, below 0x0100.
constexpr KeyboardFunction kKeyboardFunctions550[] = {
    {0x0100, 10, "%1 Key", 0},
    {0x010A, 1, "00 Key"},
    {0x010B, 1, "000 Key"},
    {0x0200, 1, "DECIMAL POINT"},
    {0x0300, 1, "CLEAR"},
    {0x0400, 1, "@/FOR"},
    {0x0500, 1, "SUB TOTAL"},
    {0x0601, 1, "CA/AT"},
    {0x0501, 1, "MDSE SBTL"},
    {0x0502, 1, "TRAY SBTL"},
    {0x0700, 1, "#"},
    {0x0800, 1, "NO SALE"},
    {0x0A00, 1, "PLU/SUB"},
    {0x1100, 1, "REFUND SALES"},
    {0x0C00, 3, "L%1", 1},
    {0x0D00, 4, "TAX%1 SHIFT", 1},
    {0x0D04, 1, "FS SHIFT"},
    {0x0E00, 1, "PRINT"},
    {0x0E02, 1, "RCPT"},
    {0x0F00, 1, "VOID"},
    {0x1000, 1, "REFUND"},
    {0x1201, 4, "%%1", 1},
    {0x1301, 4, "(-)%1", 1},
    {0x1400, 1, "TAX"},
    {0x1B01, 1, "AUTO"},
    {0x1B02, 4, "AUTO %1", 2},
    {0x0602, 1, "CASH2"},
    {0x1501, 1, "CHECK"},
    {0x1601, 8, "CH%1", 1},
    {0x1701, 4, "CONV%1", 1},
    {0x1800, 1, "FS TEND"},
    {0x1901, 1, "RA"},
    {0x1902, 1, "RA2"},
    {0x1A01, 1, "PO"},
    {0x1A02, 1, "PO2"},
    {0x0900, 1, "SCALE"},
    {1, kDirectKeys550, "Direct Key %1", 1},
    {kInhibit550, 1, "INHIBIT"},
};

// Columns 1 and 2: keys 1 to 9 and 10 to 18, then keys 159 and 160 at their tops; column c: keys
// 10c - 11 to 10c - 2; each from the bottom up.
constexpr std::array<int, tEcrPrgSharp550Keyboard::kPositions> placement550()
{
    std::array<int, tEcrPrgSharp550Keyboard::kPositions> cells{};
    std::size_t at = 0;
    for (int column = 1; column <= 16; ++column) {
        if (column <= 2) {
            // Column 2 gets 9 * 2 - 8 = 10 to 18 here, then 158 + 2 = 160 as its tenth cell.
            for (int key = 9 * column - 8; key <= 9 * column; ++key)
                cells[at++] = key;
            cells[at++] = 158 + column;
        } else {
            // Column 3 gets keys 19 to 28 and column 16 keys 149 to 158, which leaves 159 and 160
            // for the tops of the first two columns.
            for (int key = 10 * column - 11; key <= 10 * column - 2; ++key)
                cells[at++] = key;
        }
    }
    return cells;
}

// Worked out at compile time, so a loop that wrote past the last cell would not compile; one that
// stopped short would leave cells with key 0.
constexpr std::array<int, tEcrPrgSharp550Keyboard::kPositions> kPlacement550 = placement550();

constexpr double kKeyWidth550 = 0.687625;
constexpr double kKeyHeight550 = 0.5625;
constexpr double kGapX550 = 0.0319875;
constexpr double kGapY550 = 0.0456875;
constexpr double kMargin550 = 0.375;

sharp::KeyboardSpec spec550(int columns, int secondColumns)
{
    return {.positions = tEcrPrgSharp550Keyboard::kPositions,
            .grid = {columns, 10, kKeyWidth550, kKeyHeight550, kGapX550, kGapY550, kMargin550},
            .functions = kKeyboardFunctions550,
            .inhibitCode1 = kInhibit550,
            .unknownTitle = sharp::keyboard::CodeTitle,
            .receivedNullColor = tEcrPrgSharp550Keyboard::kGrey,
            .secondColumns = secondColumns,
            .secondRows = secondColumns > 0 ? 10 : 0,
            .positionField = "Number",
            .codeField = "Code",
            .placement = kPlacement550};
}

std::unique_ptr<sharp::KeyboardModule> makeModule550()
{
    // The unique_ptr is the sole owner, so no QObject parent is given: a parent would delete the
    // module a second time.
    return std::make_unique<TdmEcrPrgSharp550Keyboard>();
}

} // namespace
} // namespace keyboard550

using namespace keyboard550;

TdmEcrPrgSharp550Keyboard::TdmEcrPrgSharp550Keyboard(QObject* owner)
    : KeyboardModule(owner, QStringLiteral("dmEcrPrgSharp550Keyboard"), kKeyboardFunctions550)
{
}

const sharp::KeyboardSpec& TfrmEcrPrgSharp550Keyboard::LetterSpec()
{
    // 7 and 9 must add up to the 16 columns placement550 fills.
    static const sharp::KeyboardSpec kSpec = spec550(7, 9);
    return kSpec;
}

const sharp::KeyboardSpec& TfrmEcrPrgSharp550Keyboard::LegalSpec()
{
    // With no second columns, spec550 sets the second sheet's rows to 0 as well.
    static const sharp::KeyboardSpec kSpec = spec550(16, 0);
    return kSpec;
}

TfrmEcrPrgSharp550Keyboard::TfrmEcrPrgSharp550Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : PaperKeyboardForm(AOwner, Prg, Table, Source, LetterSpec(), LegalSpec(), &makeModule550)
{
}

void registerSharp550KeyboardForm()
{
    registerMaintenanceForm<TfrmEcrPrgSharp550Keyboard>(QStringLiteral("TfrmEcrPrgSharp550Keyboard"));
}
