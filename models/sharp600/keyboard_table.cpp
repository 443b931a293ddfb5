#include "models/sharp600/keyboard_table.h"

#include "core/model/model_classes.h"
#include "editing/program_form.h"
#include "models/common/key_look.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrPrgSharp600Keyboard)

namespace {

using sharp::KeyboardFunction;

constexpr int kDirectKeys600 = 142;
constexpr quint16 kInhibit600 = 0xFFFF;

// The register's functions in its own order (the editor sorts them by title), then the direct
// keys, codes 1 to 142, and "INHIBIT".
constexpr KeyboardFunction kKeyboardFunctions600[] = {
    {0x0100, 10, "%1 Key"},
    {0x010A, 1, "00 Key"},
    {0x00ED, 1, "000 Key"},
    {0x0200, 1, "DECIMAL POINT"},
    {0x0300, 1, "CLEAR"},
    {0x0400, 1, "@/FOR"},
    {0x0500, 1, "SUBTOTAL"},
    {0x0700, 1, "CURSOR UP"},
    {0x0701, 1, "CURSOR DOWN"},
    {0x0702, 1, "CURSOR LEFT"},
    {0x0703, 1, "CURSOR RIGHT"},
    {0x0800, 1, "CANCEL"},
    {0x0900, 1, "ENTER"},
    {0x0A01, 1, "CA/AT"},
    {0x0B00, 1, "PAGE UP"},
    {0x0B01, 1, "PAGE DOWN"},
    {0x0C00, 1, "BACKSPACE"},
    {0x0D00, 1, "DELETE"},
    {0x0501, 1, "MDSE SBTL"},
    {0x0502, 1, "TRAY SBTL"},
    {0x0503, 1, "GAS ST"},
    {0x0E00, 1, "#"},
    {0x0F00, 1, "NO SALE"},
    {0x1000, 1, "SCALE"},
    {0x1100, 1, "PLU/UPC"},
    {0x130A, 1, "LEVEL SHIFT"},
    {0x1300, 5, "L%1", 1},
    {0x140A, 1, "PRICE SHIFT"},
    {0x1400, 6, "P%1", 1},
    {0x1500, 4, "TAX%1 SHIFT", 1},
    {0x1504, 1, "FS SHIFT"},
    {0x6200, 3, "GD%1SFT", 1},
    {0x1600, 1, "PRINT"},
    {0x1601, 1, "BILL"},
    {0x1602, 1, "RCPT"},
    {0x2D01, 1, "CH TIP"},
    {0x2D00, 1, "CA TIP"},
    {0x2D02, 1, "TIP PD"},
    {0x1700, 1, "VOID"},
    {0x1701, 1, "I. VOID"},
    {0x1702, 1, "ST. VOID"},
    {0x1800, 1, "REFUND"},
    {0x1801, 1, "RETURN"},
    {0x1A01, 5, "%%1", 1},
    {0x1B01, 5, "(-)%1", 1},
    {0x6301, 3, "GDSC%%1", 1},
    {0x1C00, 1, "TAX"},
    {0x2900, 1, "COVER CNT"},
    {0x2301, 1, "AUTO"},
    {0x2302, 24, "AUTO %1", 2},
    {0x0A02, 4, "CASH%1", 2},
    {0x1D01, 1, "CHECK"},
    {0x1D02, 4, "CHECK%1", 2},
    {0x1E01, 9, "CH%1", 1},
    {0x1F01, 4, "CONV%1", 1},
    {0x2400, 1, "PBAL"},
    {0x2401, 1, "N.C."},
    {0x2600, 1, "SERVICE"},
    {0x2601, 1, "FINAL"},
    {0x2A00, 1, "DEPOSIT"},
    {0x2A01, 1, "DEPOSIT RFD"},
    {0x2B00, 1, "BILL TRANS"},
    {0x3F00, 1, "FS TEND"},
    {0x2101, 1, "RA"},
    {0x2102, 1, "RA2"},
    {0x2201, 1, "PO"},
    {0x2202, 1, "PO2"},
    {0x3000, 1, "SERVER #"},
    {0x3401, 3, "EAT IN%1", 1},
    {0x3500, 1, "REMOTE PTR"},
    {0x3600, 1, "GRT EX"},
    {0x3700, 1, "OPEN TARE"},
    {0x4000, 1, "BALANCE"},
    {0x3A00, 1, "REPEAT"},
    {0x1200, 1, "AMOUNT"},
    {0x3800, 1, "DEPT #"},
    {0x3E00, 1, "INQUIRE"},
    {0x3B00, 1, "PRICE CHANGE"},
    {0x3C00, 1, "CUSTOMER"},
    {0x6400, 1, "BIRTHDAY"},
    {0x2B01, 1, "TRANS OUT"},
    {0x2B02, 1, "TRANS IN"},
    {0x4100, 1, "TABLE #"},
    {0x4200, 1, "I. PAY"},
    {0x4400, 1, "MISC"},
    {0x6100, 1, "CA MENU"},
    {0x4500, 1, "CHK MENU"},
    {0x4600, 1, "CH MENU"},
    {0x4700, 1, "CNV MENU"},
    {0x6500, 1, "VOID MENU"},
    {0x6600, 1, "REFUND SALES"},
    {0x4800, 1, "RECEIPT ON/OFF"},
    {0x2B03, 1, "B.S."},
    {0x5000, 1, "WASTE"},
    {0x5100, 1, "COND. NEXT"},
    {0x5E00, 1, "NEXT $"},
    {0x5400, 1, "EDIT TIP"},
    {0x5A00, 1, "REPEAT ROUND"},
    {0x5700, 1, "GLU RECALL"},
    {0x4E01, 5, "MSG%1", 1},
    {0x4F00, 1, "MSG MENU"},
    {0x4D01, 50, "PLU MENU%1", 1},
    {0x6701, 4, "MACRO%1", 1},
    {0x6800, 1, "UP SIZE"},
    {0x6901, 10, "CAPTURE%1", 1},
    {0x6B00, 1, "FNC MENU"},
    {0x0001, kDirectKeys600, "Direct Key %1", 1},
    {kInhibit600, 1, "INHIBIT"},
};

// The editor's fixed keys: "Receipt" at the top of the first column, "Journal" of the second.
constexpr sharp::FixedKey kFixedKeys600[] = {{5, "Receipt"}, {11, "Journal"}};

std::unique_ptr<sharp::KeyboardModule> makeModule600()
{
    return std::make_unique<TdmEcrPrgSharp600Keyboard>();
}

} // namespace

tEcrPrgSharp600Keyboard::tEcrPrgSharp600Keyboard() : CodeKeyboardTable(Spec600()) {}

const sharp::KeyboardSpec& tEcrPrgSharp600Keyboard::Spec600()
{
    static const sharp::KeyboardSpec kSpec{.positions = kPositions,
                                           .grid = {14, 6, 0.5, 0.5, 0.25, 0.25, 0.25},
                                           .functions = kKeyboardFunctions600,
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
    registerMaintenanceForm<TfrmEcrPrgSharp600Keyboard>(QStringLiteral("TfrmEcrPrgSharp600Keyboard"));
}
