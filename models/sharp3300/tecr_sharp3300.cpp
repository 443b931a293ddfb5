#include "models/sharp3300/tecr_sharp3300.h"

#include "comm/link/tdm_comm_sharp.h"
#include "models/common/program_classes.h"

#include <algorithm>

KV_DEFINE_OBJECT(tEcrSharp3300)
KV_DEFINE_OBJECT(tEcrSharp33001E)
KV_DEFINE_OBJECT(tEcrSharp33001F)
KV_DEFINE_OBJECT(tEcrSharp33002A)

namespace sharp3300 {

namespace {

// The Ver.2.A program list; Ver.1.E and Ver.1.F list the same without the three programs of
// kVer2AOnlyPrograms.
std::vector<QByteArray> programsOf2A()
{
    return {
        "tEcrPrgSharp3300AttributeTbl", "tEcrPrgSharp3300AutoKey",      "tEcrPrgSharp3300ComboMealTbl",
        "tEcrPrgSharp3300CondTbl",      "tEcrPrgSharp750CurrencyTxt",   "tEcrPrgSharp750DateTime",
        "tEcrPrgSharp3300Dept",         "tEcrPrgSharp3300DeptAppend",   "tEcrPrgSharp3300DeptCO",
        "tEcrPrgSharp750DeptGrp",       "tEcrPrgSharp3300DirectKey",    "tEcrPrgSharp3300Employee",
        "tEcrPrgSharp3300FileAlloc",    "tEcrPrgSharp3300FuncKeys",     "tEcrPrgSharp750FunctionText",
        "tEcrPrgSharp3300GLUCode",      "tEcrPrgSharp750GTCnsldt",      "tEcrPrgSharp750GTCurnt",
        "tEcrPrgSharp750Ingrdnt",       "tEcrPrgSharp750InlinePreset",  "tEcrPrgSharp750JobLocTbl",
        "tEcrPrgSharp3300Keyboard",     "tEcrPrgSharp3300KeySizeTable", "tEcrPrgSharp750LnkPLUTbl",
        "tEcrPrgSharp750LogoText",      "tEcrPrgSharp750Mngr",          "tEcrPrgSharp750MixandMtchTbl",
        "tEcrPrgSharp3300PLU",          "tEcrPrgSharp3300PluAppend",    "tEcrPrgSharp3300PluCO",
        "tEcrPrgSharp3300PLUSale",      "tEcrPrgSharp750PLUGrp",        "tEcrPrgSharp750PLUHourlyGrp",
        "tEcrPrgSharp3300PLUMenu",      "tEcrPrgSharp3300Preset",       "tEcrPrgSharp750Prntr",
        "tEcrPrgSharp3300RecipeTbl",    "tEcrPrgSharp750ScaleTbl",      "tEcrPrgSharp3300SecretCode",
        "tEcrPrgSharp750Server",        "tEcrPrgSharp750ServerAppend",  "tEcrPrgSharp3300Srv",
        "tEcrPrgSharp750Ssp",           "tEcrPrgSharp750ZCounts",
    };
}

std::vector<QByteArray> reportsOf2A()
{
    return {
        "tEcrRptSharp750Daily",   "tEcrRptSharp3300Dept",     "tEcrRptSharp750DeptMrkDwn",
        "tEcrRptSharp3300DrvThru", "tEcrRptSharp750DrvThruClsd", "tEcrRptSharp3300EmplSls",
        "tEcrRptSharp3300EmplTim", "tEcrRptSharp750Glu",       "tEcrRptSharp750GluClsd",
        "tEcrRptSharp750Hourly",   "tEcrRptSharp750HourlyGrp", "tEcrRptSharp750IngrdntStck",
        "tEcrRptSharp3300Plu",     "tEcrRptSharp3300PluByDept", "tEcrRptSharp3300PluStck",
        "tEcrRptSharp750TLog",     "tEcrRptSharp3300Trans",    "tEcrRptSharp750Srvr",
    };
}

// What Ver.2.A adds to the lists of Ver.1.E and Ver.1.F.
std::vector<QByteArray> without2AOnly(std::vector<QByteArray> names, std::initializer_list<const char*> only2A)
{
    for (const char* name : only2A)
        std::erase(names, QByteArray(name));
    return names;
}

} // namespace

const std::vector<QByteArray>& ProgramClassNames(Rom rom)
{
    static const std::vector<QByteArray> ver2A = programsOf2A();
    static const std::vector<QByteArray> ver1 = without2AOnly(
        programsOf2A(), {"tEcrPrgSharp3300DeptCO", "tEcrPrgSharp3300PluCO", "tEcrPrgSharp3300SecretCode"});
    return rom == Rom::Ver2A ? ver2A : ver1;
}

const std::vector<QByteArray>& ReportClassNames(Rom rom)
{
    static const std::vector<QByteArray> ver2A = reportsOf2A();
    static const std::vector<QByteArray> ver1 = without2AOnly(reportsOf2A(), {"tEcrRptSharp3300PluByDept"});
    return rom == Rom::Ver2A ? ver2A : ver1;
}

const std::vector<FinancialCode>& FinancialCodes()
{
    static const std::vector<FinancialCode> codes{
        {4609, "(-)1"}, {4610, "(-)2"}, {4611, "(-)3"}, {4612, "(-)4"},
        {4613, "(-)5"}, {4614, "(-)6"}, {4615, "(-)7"}, {4616, "(-)8"},
        {4617, "(-)9"}, {4097, "1%"}, {4098, "2%"}, {4099, "3%"},
        {4100, "4%"}, {4101, "5%"}, {4102, "6%"}, {4103, "7%"},
        {4104, "8%"}, {4105, "9%"}, {12289, "NET1"}, {8193, "TAXABLE1 ST"},
        {8705, "GROSS TAX1"}, {8961, "REFUND TAX1"}, {8449, "NET TAX1"}, {12033, "EXEMPT TAX1"},
        {8194, "TAXABLE2 ST"}, {8706, "GROSS TAX2"}, {8962, "REFUND TAX2"}, {8450, "NET TAX2"},
        {12034, "EXEMPT TAX2"}, {8195, "TAXABLE3 ST"}, {8707, "GROSS TAX3"}, {8963, "REFUND TAX3"},
        {8451, "NET TAX3"}, {12035, "EXEMPT TAX3"}, {8196, "TAXABLE4 ST"}, {8708, "GROSS TAX4"},
        {8964, "REFUND TAX4"}, {8452, "NET TAX4"}, {12036, "EXEMPT TAX4"}, {9472, "GROSS M-TAX"},
        {9728, "REFUND M-TAX"}, {9216, "NET M-TAX"}, {10496, "NON GST SUBTOTAL"}, {10752, "PST TOTAL"},
        {11008, "GST TOTAL"}, {9984, "TOTAL TAX"}, {12288, "NET"}, {12290, "NET2"},
        {39681, "COMBO1"}, {39682, "COMBO2"}, {39683, "COMBO3"}, {39684, "COMBO4"},
        {39685, "COMBO5"}, {39686, "COMBO6"}, {39687, "COMBO7"}, {39688, "COMBO8"},
        {39689, "COMBO9"}, {39690, "COMBO10"}, {39691, "COMBO11"}, {39692, "COMBO12"},
        {39693, "COMBO13"}, {39694, "COMBO14"}, {39695, "COMBO15"}, {39696, "COMBO16"},
        {39697, "COMBO17"}, {39698, "COMBO18"}, {39699, "COMBO19"}, {39700, "COMBO20"},
        {5120, "COUPON PLU"}, {41217, "EAT IN 1"}, {41218, "EAT IN 2"}, {41219, "EAT IN 3"},
        {16640, "DIRECT VOID"}, {19200, "PAST VOID"}, {17408, "SBTL VOID"}, {17152, "MANAGER VOID"},
        {16896, "VOID MODE"}, {16384, "REFUND"}, {16385, "RETURN"}, {17920, "HASH DIRECT VOID"},
        {19456, "HASH PAST VOID"}, {17664, "HASH REFUND"}, {17665, "HASH RETURN"}, {20736, "NO SALE"},
        {22784, "BILL COUNTER"}, {23040, "TRAY ST COUNTER"}, {21504, "DRAWER COUNTER"}, {25088, "TRANS OUT"},
        {25344, "TRANS IN"}, {24576, "PBAL"}, {24577, "PBAL2 (DRIVE THRU)"}, {24832, "SERVICE"},
        {24833, "SERVICE2 (DRIVE THRU)"}, {22272, "COVER COUNT"}, {20480, "CUSTOMER"}, {57344, "GRATUITY"},
        {12291, "NET3 (SALES)"}, {13056, "HASH TOTAL"}, {28673, "CASH"}, {28674, "CASH2"},
        {53249, "RA"}, {53250, "RA2"}, {53505, "PO"}, {53506, "PO2"},
        {33537, "CHECK CASHING 1"}, {33538, "CHECK CASHING 2"}, {33539, "CHECK CASHING 3"}, {33540, "CHECK CASHING 4"},
        {33280, "CHECK CHANGE"}, {45057, "CONV 1"}, {45058, "CONV 2"}, {45059, "CONV 3"},
        {45060, "CONV 4"}, {37121, "GROSS CHARGE1"}, {37377, "REFUND CHARGE1"}, {37122, "GROSS CHARGE2"},
        {37378, "REFUND CHARGE2"}, {37123, "GROSS CHARGE3"}, {37379, "REFUND CHARGE3"}, {37124, "GROSS CHARGE4"},
        {37380, "REFUND CHARGE4"}, {37125, "GROSS CHARGE5"}, {37381, "REFUND CHARGE5"}, {37126, "GROSS CHARGE6"},
        {37382, "REFUND CHARGE6"}, {37127, "GROSS CHARGE7"}, {37383, "REFUND CHARGE7"}, {37128, "GROSS CHARGE8"},
        {37384, "REFUND CHARGE8"}, {38657, "EMPLOYEE GROSS CHARGE"}, {38913, "EMPLOYEE REFUND CHARGE"}, {32769, "CHECK 1"},
        {32770, "CHECK2"}, {32771, "CHECK 3"}, {32772, "CHECK 4"}, {57344, "CASH+CHECK IN DRAWER"},
        {12291, "CASH IN DRAWER"}, {28673, "DEPOSIT"}, {28674, "DEPOSIT REFUND"}, {53249, "TIP PAID"},
        {53250, "CHARGE TIP"}, {53505, "CASH TIP"},
    };
    return codes;
}

} // namespace sharp3300

namespace {

// The keyboard send chain: the keyboard, attributes, combo meals, departments, PLU append.
constexpr sharp::ChainLink kKeyboardChain[] = {
    {"tEcrPrgSharp3300Keyboard", 0},
    {"tEcrPrgSharp3300AttributeTbl", 1},
    {"tEcrPrgSharp3300ComboMealTbl", 2},
    {"tEcrPrgSharp3300DeptAppend", 3},
    {"tEcrPrgSharp3300Dept", 3},
    {"tEcrPrgSharp3300DeptCO", 3},
    {"tEcrPrgSharp3300PluAppend", 4},
    {"tEcrPrgSharp3300PluCO", 4},
};

} // namespace

// --- tEcrSharp3300 -------------------------------------------------------------------------------

tEcrSharp3300::tEcrSharp3300() : KeyboardSendChain(kKeyboardChain) {}
tEcrSharp3300::~tEcrSharp3300() = default;

QString tEcrSharp3300::GetModelName() const
{
    return QStringLiteral("3300");
}

std::vector<const TClass*> tEcrSharp3300::GetSubModels() const
{
    return {&tEcrSharp33001E::StaticClass(), &tEcrSharp33001F::StaticClass(), &tEcrSharp33002A::StaticClass()};
}

std::optional<ModelChooser::Level> tEcrSharp3300::SubModelLevel() const
{
    if (!ProgramClasses().empty())
        return std::nullopt;
    return ModelChooser::Level::RomVersion;
}

QObject* tEcrSharp3300::CreateCommDm(QObject* owner) const
{
    return new TdmCommSharp(owner);
}

QString tEcrSharp3300::GetDefaultRomId() const
{
    return QStringLiteral("2A");
}

SharpTransfer tEcrSharp3300::Transfer() const
{
    return sharp::kTransfer3300;
}

QByteArray tEcrSharp3300::GetFileAllocPrgName() const
{
    return QByteArrayLiteral("tEcrPrgSharp3300FileAlloc");
}

QByteArray tEcrSharp3300::GetProgramClass(SharpProgram role) const
{
    static constexpr sharp::ProgramClasses kPrograms{
        .srv = "tEcrPrgSharp3300Srv",
        .zCounts = "tEcrPrgSharp750ZCounts",
        .grandTotal = "tEcrPrgSharp750GTCurnt",
        .consolidatedGrandTotal = "tEcrPrgSharp750GTCnsldt",
        .inlinePreset = "tEcrPrgSharp750InlinePreset",
        .plu = "tEcrPrgSharp3300PLU",
        .dept = "tEcrPrgSharp3300Dept",
        .employee = "tEcrPrgSharp3300Employee",
        .server = "tEcrPrgSharp750Server",
        .functionText = "tEcrPrgSharp750FunctionText",
    };
    return kPrograms.of(role);
}

// --- ROM versions --------------------------------------------------------------------------------

QString tEcrSharp33001E::GetRomName() const
{
    return QStringLiteral("Ver.1.E");
}

std::vector<const TClass*> tEcrSharp33001E::ProgramClasses() const
{
    return sharp::RegisteredClasses(sharp3300::ProgramClassNames(sharp3300::Rom::Ver1E));
}

std::vector<const TClass*> tEcrSharp33001E::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp3300::ReportClassNames(sharp3300::Rom::Ver1E));
}

QString tEcrSharp33001F::GetRomName() const
{
    return QStringLiteral("Ver.1.F");
}

std::vector<const TClass*> tEcrSharp33001F::ProgramClasses() const
{
    return sharp::RegisteredClasses(sharp3300::ProgramClassNames(sharp3300::Rom::Ver1F));
}

std::vector<const TClass*> tEcrSharp33001F::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp3300::ReportClassNames(sharp3300::Rom::Ver1F));
}

QString tEcrSharp33002A::GetRomName() const
{
    return QStringLiteral("Ver.2.A");
}

std::vector<const TClass*> tEcrSharp33002A::ProgramClasses() const
{
    return sharp::RegisteredClasses(sharp3300::ProgramClassNames(sharp3300::Rom::Ver2A));
}

std::vector<const TClass*> tEcrSharp33002A::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp3300::ReportClassNames(sharp3300::Rom::Ver2A));
}
