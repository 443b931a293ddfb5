// kervale_sim_register: the simulated Sharp register as a program of its own, for trying the
// whole program (or a test) against a register in another process, at real timing. It opens a
// pseudo-terminal pair, prints the device path to open (one line on stdout, for instance for
// KERVALE_E2E_DEVICE) and answers on it until it is killed or its standard input, when that is a
// pipe or a terminal, closes.
//
//   kervale_sim_register <model class> <fixtures> [--machine-number <n>] [--transcript <file>]
//                        [--report-jobs <file>] [--refuse <program code>]...
//
// <model class>  the register's model (tEcrSharp750RAC1A, ...): its reports say under which
//                report codes the register holds the fixtures.
// <fixtures>     a folder of report fixtures, <report class>.blocks (files of one case,
//                <class>-<case>.blocks, and reports under the code of a table it keeps are
//                left out), or one such file.
// --transcript   writes every block and control byte on the line to <file>, each with a
//                monotonic time stamp.
// --report-jobs  writes a line to <file> for every report read as the register was told to
//                close it: the report code (two hex digits), "X" or "Z" and the print choice
//                (0 receipt and journal, 1 receipt, 2 journal, 3 none), for instance "0A Z 3".
// --refuse       the register keeps no file of that program code (decimal): it refuses a request
//                for it with EOT, and its status then says it has no such file (193: a register
//                that does not give its system parameters).
//
// Besides the reports, the register holds what a cleared 750 holds: its file allocation, Z
// counters at 0 and the system parameters, and a few PLUs with stock; a 3300 (or 3301) holds its
// Z counters at 0 in its own arithmetic and a few PLUs; a 600 its Z counters, grand totals,
// in-line preset, its ROM's system parameters, keyboard, function keys and other programs (a 700
// its graphic logos too), and no report while its model lists none; a 450 its grand totals, Z
// counters, clock, preset and system parameters in its own arithmetic; a 520 or 530 its grand
// totals, Z counters, system parameters, preset, kitchen printers and clock in its own; a 410 or
// 420 what a cleared register of its ROM holds in its system parameters, its preset, grand totals
// and Z counters (an RCC2A its file allocation too) and a PLU file; a 550 (RAC1E or RAC1F) its
// S-mode options, grand totals, Z counters and in-line preset and its transaction presets in its
// own; a 770 a few PLUs besides. The item file of a 600, 700, 520 or 530 is out of key order, as
// a register holds it once items were added to it. A table sent to it is kept, as a register
// keeps it, and given back when it is asked for again. A resetting report job leaves the reports as they were
// (a register that took the same sales again).
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/storage_classes.h"
#include "core/storage/stream_registry.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp410/sharp410_classes.h"
#include "models/sharp550/sharp550_classes.h"
#include "models/sharp450/sharp450_classes.h"
#include "models/sharp520/sharp520_classes.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp700/sharp700_classes.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp770/sharp770_classes.h"
#include "tests/sim/report_fixture.h"
#include "tests/sim/sharp3300_func_keys.h"
#include "tests/sim/sharp3300_plus.h"
#include "tests/sim/sharp3300_tables.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/sim/sharp550_tables.h"
#include "tests/sim/sharp450_tables.h"
#include "tests/sim/sharp520_plus.h"
#include "tests/sim/sharp520_tables.h"
#include "tests/sim/sharp600_plu.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/sim/sharp770_plus.h"
#include "tests/sim/sharp770_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/transcript.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The Sharp report options' register choice: 0 the whole in-line set, bit 0 the stand-alone
// register. A lone register answers a report for itself and for the set alike.
constexpr int kRegistersOption = 7;
constexpr int kStandAlone = 1;

int fail(const QString& text)
{
    QTextStream(stderr) << "kervale_sim_register: " << text << Qt::endl;
    return 2;
}

// The report files to hold: the one named, or every <class>.blocks in the folder.
QStringList fixtureFiles(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return info.exists() ? QStringList{info.absoluteFilePath()} : QStringList{};
    QStringList files;
    const QDir dir(path);
    for (const QString& name : dir.entryList({QStringLiteral("*.blocks")}, QDir::Files, QDir::Name))
        if (!name.contains(QLatin1Char('-')))
            files << dir.filePath(name);
    return files;
}

// Gives the register each fixture under every code its report is asked for with; the reports are
// the model's, so the codes are the ones the program asks with. A fixture of a report the model
// lacks is an error when named alone, left out from a folder; so is, from a folder, one whose code
// is that of a table the register keeps (the 600's PLU/UPC and dynamic UPC files share their
// codes with their reports), which it would hide. Answers the fixtures given.
int installReports(const tEcr& model, const QStringList& files, bool named, sim::SharpRegisterResponder& reg,
                   QString* error)
{
    int installed = 0;
    for (const QString& file : files) {
        const QString reportClass = QFileInfo(file).completeBaseName().section(QLatin1Char('-'), 0, 0);
        tEcrRpt* rpt = model.FindRptByClass(reportClass.toLatin1());
        if (rpt == nullptr && !named)
            continue;
        if (rpt == nullptr) {
            *error = QStringLiteral("the model %1 has no report %2")
                         .arg(QString::fromLatin1(model.ClassName()), reportClass);
            return -1;
        }
        const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(file, error);
        if (!fixture)
            return -1;
        for (const auto& [option, value] : fixture->options)
            rpt->SetIntOpt(option, value);
        std::set<qint32> codes{rpt->GetRptCode()};
        rpt->SetIntOpt(kRegistersOption, kStandAlone);
        codes.insert(rpt->GetRptCode());
        if (!named && std::any_of(codes.begin(), codes.end(), [&](qint32 code) { return reg.holdsTable(code); }))
            continue;
        for (const qint32 code : codes)
            reg.setReport(code, fixture->blockTexts);
        // A cleared transaction log fills again with the fixture's records: the runs that follow
        // a reset read it as the first did.
        if (codes.count(sim::SharpRegisterResponder::kTLogCode) != 0)
            reg.setReportAfterReset(sim::SharpRegisterResponder::kTLogCode, fixture->blockTexts);
        ++installed;
    }
    return installed;
}

// Standard input ends the simulator when it closes, if it can close: a pipe, a socket or a
// terminal (not /dev/null, which a background job may be given).
bool stdinCanClose()
{
    struct stat status = {};
    if (::fstat(STDIN_FILENO, &status) != 0)
        return false;
    return S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) || ::isatty(STDIN_FILENO);
}

// An item file as a register holds it once items were added to it after the others: the first
// `added` of `records`, numbered below the rest, at its end, out of the key order the PC sends
// its items in. A send gives the register its file back in key order.
std::vector<QByteArray> addedLast(std::vector<QByteArray> records, int added)
{
    std::rotate(records.begin(), records.begin() + added, records.end());
    return records;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kervale_sim_register"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A simulated Sharp register on a pseudo-terminal."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("model"), QStringLiteral("The register's model class."));
    parser.addPositionalArgument(QStringLiteral("fixtures"),
                                 QStringLiteral("A folder of report fixtures, or one."));
    const QCommandLineOption machineNumber(QStringLiteral("machine-number"),
                                           QStringLiteral("The machine number selects answer to (1)."),
                                           QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption transcript(QStringLiteral("transcript"),
                                        QStringLiteral("Writes the time-stamped line to <file>."),
                                        QStringLiteral("file"));
    const QCommandLineOption reportJobs(QStringLiteral("report-jobs"),
                                        QStringLiteral("Writes each report's code, X or Z and print choice to <file>."),
                                        QStringLiteral("file"));
    const QCommandLineOption refuse(QStringLiteral("refuse"),
                                    QStringLiteral("Keeps no file of this program code (decimal)."),
                                    QStringLiteral("code"));
    parser.addOption(machineNumber);
    parser.addOption(transcript);
    parser.addOption(reportJobs);
    parser.addOption(refuse);
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2)
        return fail(QStringLiteral("give a model class and a fixture folder or file (see --help)"));

    registerStorageClasses();
    registerSharp750Classes();
    registerSharp3300Classes();
    registerSharp3301Classes();
    registerSharp770Classes();
    registerSharp600Classes();
    registerSharp450Classes();
    registerSharp520Classes();
    registerSharp410Classes();
    registerSharp700Classes();
    registerSharp550Classes();
    const TClass* modelClass = FindStreamableClass(arguments[0].toLatin1());
    if (modelClass == nullptr || !modelClass->InheritsFrom(tEcr::StaticClass()))
        return fail(QStringLiteral("no register model %1").arg(arguments[0]));
    std::unique_ptr<tEcr> model = tEcr::CreateModel(*modelClass);
    if (model->SubModelLevel().has_value())
        return fail(QStringLiteral("%1 is chosen further (a ROM version is needed)").arg(arguments[0]));

    bool numberOk = false;
    const int number = parser.value(machineNumber).toInt(&numberOk);
    if (!numberOk || number < 0)
        return fail(QStringLiteral("bad machine number %1").arg(parser.value(machineNumber)));

    sim::SharpRegisterResponder reg;
    reg.setMachineNumber(number);
    // The later models' registers list their departments' file and hold their system
    // parameters, so that a program round trip has allocations and a setting file to read.
    const sim::Sharp750Tables::File departments{0x0A, 1, 99, {1, 1, 4, 5, 12}};
    if (model->ModelName() == QLatin1String("600") || model->ModelName() == QLatin1String("700")) {
        // The 600 counts in its own arithmetic (80 widths an allocation entry) and keeps eleven
        // Z counters, its grand totals and the registers of its in-line system.
        // Static: the PLU files are answered by pattern from what the tables hold at the time.
        static sim::Sharp600Tables tables;
        tables.setFile(departments);
        sim::setPlu600File(tables, sim::kPlu600Code, addedLast(sim::plu600Records(25), 5));
        // The dynamic UPC file has no byte the PC leaves unasked: its records are as its widths.
        constexpr sim::Plu600Widths kDynUpcWidths{.unaskedField = false};
        sim::setPlu600File(tables, sim::kDynUpc600Code, sim::plu600Records(10, kDynUpcWidths), kDynUpcWidths);
        tables.setRecords(sim::Sharp600Tables::kZCountsCode,
                          {sim::Sharp600Tables::zCounters600({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})});
        tables.setRecords(sim::Sharp600Tables::kGrandTotalsCode,
                          {sim::Sharp600Tables::grandTotals600({123456, 2345, -300, 0, 99})});
        tables.setRecords(sim::Sharp600Tables::kConsolidatedGrandTotalsCode,
                          {sim::Sharp600Tables::grandTotals600({223456, 3345, -400, 10, 199})});
        tables.setInlinePreset600(sim::Sharp600Tables::inlinePreset600({"000101", "000102"}, {1, 2}));
        // Direct keys: a department, a PLU code of fourteen digits with a second level, combo PLUs.
        tables.setFile({sim::Sharp600Tables::kDirectKeyCode, 9, 3, {1, 7, 7, 7, 7, 7}});
        tables.setRecords(sim::Sharp600Tables::kDirectKeyCode,
                          {sim::Sharp600Tables::directKey600(1, {"FE000000000005"}),
                           sim::Sharp600Tables::directKey600(2, {"12345678901234", "00000000000042"}),
                           sim::Sharp600Tables::directKey600(3, {"FC000000000007", "FF000000000000", "FC000000000009"})},
                          sim::Sharp600Tables::kDirectKeyPerBlock);
        tables.setRecords(sim::Sharp600Tables::kPresetCode, {sim::Sharp600Tables::preset600()});
        tables.setRecords(sim::Sharp600Tables::kSrvCode, {model->RomName() == QLatin1String("RAV3B")
                                                              ? sim::Sharp600Tables::systemParameters600_3B()
                                                              : sim::Sharp600Tables::systemParameters600()});
        // Its keyboard, every position a numeric key, and its function keys, each key's record its
        // number in hex.
        std::vector<int> keyCodes;
        for (int position = 1; position <= sim::Sharp600Tables::kKeyboard600Positions; ++position)
            keyCodes.push_back(0x0100 + position % 10);
        tables.setKeyboard600(keyCodes);
        tables.setFuncKeys600(sim::Sharp3300FuncKeyFile::numbered(sim::Sharp600Tables::funcKeyLengths600())
                                  .leftJustified(sim::Sharp600Tables::kFuncKeys600Delivered, '0'));
        // Departments of every type with 16-letter descriptors: the gift types on a RAV3B, the
        // one ROM whose departments take them.
        const bool giftTypes = model->RomName() == QLatin1String("RAV3B");
        tables.setDepartments600({sim::Sharp600Tables::dept600(1, "9E25000095", 1234, "COFFEE", 32),
                                  giftTypes ? sim::Sharp600Tables::dept600(2, "4000", 500, "GIFT", 32)
                                            : sim::Sharp600Tables::dept600(2, "0400", 500, "HASH", 32),
                                  giftTypes
                                      ? sim::Sharp600Tables::dept600(3, "4080", 0, "GIFT REDEEM", 32)
                                      : sim::Sharp600Tables::dept600(3, "0800", 0, "BOTTLE RETURN", 32)},
                                 16);
        tables.setCondiments600({sim::Sharp600Tables::condiment600(1, {12345678901234, 2, 3}, 2, 1),
                                 sim::Sharp600Tables::condiment600(2, {7}, 0, 0)});
        // Combo meals: the RAS1F's with the kitchen-printer text (field 36), the RAV3B's without.
        const bool comboText = model->RomName() != QLatin1String("RAV3B");
        const QByteArray comboPrinterText = comboText ? QByteArray("MEALS") : QByteArray();
        tables.setCombos600({sim::Sharp600Tables::combo600(1, 1, "0102352304", {12345678901234, 7}, {{1234, 999}, {50, 0}},
                                                          3, "BURGER MEAL", 0x41, comboPrinterText),
                             sim::Sharp600Tables::combo600(2, 2, "0000000000", {42}, {{100, 200}}, 0, "SALAD", 0,
                                                          comboPrinterText)},
                            comboText ? 12 : 0);
        tables.setServers600({sim::Sharp600Tables::server600(1, "ANN"), sim::Sharp600Tables::server600(2, "BOB"),
                              sim::Sharp600Tables::server600(3, "CHRISTIN"), sim::Sharp600Tables::server600(4, "DAN")});
        // A 700 (a model that lists the graphic logos) keeps two of them.
        if (model->FindPrgByClass("tEcrPrgSharp600GraphicLogo1") != nullptr) {
            tables.setGraphicLogo600(sim::Sharp600Tables::kGraphicLogo1Code, sim::Sharp600Tables::graphicLogo600(1));
            tables.setGraphicLogo600(sim::Sharp600Tables::kGraphicLogo2Code, sim::Sharp600Tables::graphicLogo600(3));
        }
        // Tax tables of every type over two blocks, the break lists ending in their marks, and
        // the message and text files.
        tables.setRecords(sim::Sharp600Tables::kTaxTableCode,
                          {sim::Sharp600Tables::tax600(2, 0, 0, 10, 0, {10, 15}), sim::Sharp600Tables::tax600(1, 82500, 0, 0, 0),
                           sim::Sharp600Tables::tax600(3, 0, 100, 100, 5, {110, 110, 9999}),
                           sim::Sharp600Tables::tax600(0, 0, 0, 0, 0), sim::Sharp600Tables::tax600(2, 0, 0, 0, 1, {8, 17, 25}),
                           sim::Sharp600Tables::tax600(1, 60000, 0, 0, 0)});
        tables.setRecords(sim::Sharp600Tables::kTaxQuantityCode, {"04"});
        tables.setTexts600(sim::Sharp600Tables::kKPMessageCode, {sim::Sharp600Tables::kpMessage600(1, 2, 0, "KITCHEN"),
                                                                 sim::Sharp600Tables::kpMessage600(2, 3, 1, "BAR ORDER")});
        tables.setTexts600(sim::Sharp600Tables::kLogoTextCode, {sim::Sharp600Tables::text600(1, "THANK YOU"),
                                                                sim::Sharp600Tables::text600(2, "PLEASE COME AGAIN")});
        tables.setTexts600(sim::Sharp600Tables::kVPTextCode, {sim::Sharp600Tables::text600(1, "SIGN HERE")});
        // The GLU range with the register's own characters after it, link PLUs with the register's
        // 16-byte descriptors, mix-and-match and scale tables, customer numbers past 2^53, SSP.
        using T600 = sim::Sharp600Tables;
        tables.setRecords(T600::kGluCode, {T600::glu600(100, 199, "1234567890ABCDEF")});
        tables.setLinkPlus600({T600::linkPlu600(1, {12345678901234, 2}, "LUNCH", 32), T600::linkPlu600(2, {7}, "", 32)},
                              16);
        tables.setRecords(T600::kMixMatchCode, {T600::mixMatch600(1, 3, 1234), T600::mixMatch600(2, 12, 99999999)});
        tables.setRecords(T600::kScaleCode, {T600::scale600(1, 150), T600::scale600(2, 9999)}, T600::kScalePerBlock);
        tables.setRecords(T600::kPositiveCode, {T600::customer600(9007199254740993), T600::customer600(42)});
        tables.setRecords(T600::kNegativeCode, {T600::negative600(9999999999999999, 2), T600::negative600(7, 3)});
        tables.setRecords(T600::kSspCode, {T600::ssp600(5), T600::ssp600(0), T600::ssp600(99)});
        for (const T600::KeyFile600& file : T600::keyFiles600())
            tables.setKeyFile600(file);
        // The 750's date and time, currency, function, PLU group and department group texts,
        // which the 600 keeps as the 750 does.
        const auto hexText = [](const char* letters, int chars) {
            return QByteArray(letters).toHex().toUpper().leftJustified(chars, '0');
        };
        tables.setRecords(208, {"261215021742"});
        tables.setRecords(166, {"01" + hexText("EURO", 8), "02" + hexText("CAD", 8)});
        tables.setRecords(162, {"0001" + hexText("CASH", 16), "0002" + hexText("CHECK", 16)});
        tables.setRecords(164, {"01" + hexText("DRINKS", 16), "02" + hexText("FOOD", 16)});
        tables.setRecords(163, {"01" + hexText("BAKERY", 16), "02" + hexText("DELI", 16)}, 9);
        tables.setCustomers600(
            {sim::Sharp600Tables::customer600(1001, 1, 0, "030115", "991225", "JONES", "12 HIGH STREET"),
             sim::Sharp600Tables::customer600(12345678901234, 0, 1, "000000", "000000", "NEW GUEST", "")});
        tables.installInto(reg);
        tables.takeSendsOf(reg);
        sim::Sharp600Tables::askDepartmentsAs600(reg);
    } else if (model->ModelName() == QLatin1String("770")) {
        // The 770 counts in the 3300's arithmetic and keeps thirteen Z counters, and PLUs n with a
        // stock of n.
        static sim::Sharp770Tables tables;
        tables.setRecords(sim::Sharp770Tables::kZCountsCode,
                          {sim::Sharp770Tables::zCounters770({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})});
        tables.setFile(departments);
        tables.setRecords(sim::Sharp770Tables::kSrvCode, {sim::Sharp770Tables::systemParameters770()});
        sim::setPlu770File(tables, reg, sim::plu770Records(3));
        tables.installInto(reg);
        tables.takeSendsOf(reg);
    } else if (model->ModelName() == QLatin1String("3300") || model->ModelName() == QLatin1String("3301")) {
        static sim::Sharp3300Tables tables;
        tables.setZCounters({});
        tables.setFile(departments);
        tables.setRecords(sim::Sharp3300Tables::kSrvCode,
                          {model->ModelName() == QLatin1String("3300") ? sim::Sharp3300Tables::systemParameters3300()
                                                                        : sim::Sharp3300Tables::systemParameters3301()});
        // A few PLUs with a stock of 12 each.
        sim::setPlu3300File(tables, reg, sim::plu3300Records(3));
        tables.installInto(reg);
        tables.takeSendsOf(reg);
    } else if (model->ModelName() == QLatin1String("450")) {
        // The 450 counts in its own arithmetic (16 widths an allocation entry) and keeps its
        // grand totals, Z counters, clock, preset and system parameters as setting files.
        sim::Sharp450Tables tables;
        tables.setFile(departments);
        tables.setRecords(sim::Sharp450Tables::kGrandTotalsCode,
                          {sim::Sharp450Tables::grandTotals450({123456, -525, 0, 700})});
        tables.setRecords(sim::Sharp450Tables::kZCountsCode,
                          {sim::Sharp450Tables::zCounters450({5, 0, 6, 7, 8, 9, 10, 11, 0})});
        tables.setRecords(sim::Sharp450Tables::kDateTimeCode, {sim::Sharp450Tables::clock450(26, 2, 28, 6, 23, 58)});
        tables.setRecords(sim::Sharp450Tables::kPresetCode, {sim::Sharp450Tables::preset450()});
        tables.setRecords(sim::Sharp450Tables::kSrvCode, {sim::Sharp450Tables::systemParameters450()});
        // Its item files: departments and PLUs with 8-byte descriptors, UPC/EAN items with a last
        // purchase date and three prices, and their links to PLUs.
        using T450 = sim::Sharp450Tables;
        tables.setFile({T450::kDeptCode450, 1, 2, {1, 1, 1, 6, 8}});
        tables.setRecords(T450::kDeptCode450, {T450::dept450(1, 1234, "GROCERY", 16), T450::dept450(2, 0, "DELI", 16, "83918100")});
        tables.setFile({T450::kPluCode450, 2, 2, {3, 1, 1, 1, 8}});
        tables.setRecords(T450::kPluCode450, {T450::plu450(42, 1, 199, "COFFEE", 16), T450::plu450(123, 2, 12345, "TEA", 16)});
        tables.setFile({T450::kUpcCode450, 3, 2, {7, 1, 2, 9, 8}});
        tables.setRecords(T450::kUpcCode450, {T450::upc450("50000000000654", 2, {50, 0, 0}, "GUM", 16, true),
                                              T450::upc450("04006381333931", 1, {199, 299, 399}, "MILK", 16, true)});
        tables.setFile({T450::kUpcLinkCode450, 4, 2, {7, 3, 3, 3, 3, 3}});
        tables.setRecords(T450::kUpcLinkCode450, {T450::upcLink450("40012345678905", {7}),
                                                  T450::upcLink450("04006381333931", {42, 123})},
                          T450::kUpcLinkPerBlock450);
        tables.setKeysAndSettings450();
        tables.setFunctionKeysAndTexts450();
        tables.installInto(reg);
    } else if (model->ModelName() == QLatin1String("520") || model->ModelName() == QLatin1String("530")) {
        // The 520 and 530 count in their own arithmetic (80 widths an allocation entry) and keep
        // their totals, counters and settings as setting files.
        using T520 = sim::Sharp520Tables;
        // Static: the PLU file is answered by pattern from what the tables hold at the time.
        static T520 tables;
        tables.setFile(departments);
        tables.setRecords(T520::kGrandTotalsCode, {T520::grandTotals520({123456, -525, 0, 700, 99})});
        tables.setRecords(T520::kZCountsCode, {T520::zCounters520({5, 9999, 6, 7, 8, 9, 10, 41})});
        tables.setRecords(T520::kSrvCode, {T520::systemParameters520()});
        tables.setRecords(T520::kPresetCode, {T520::preset520()});
        tables.setRecords(T520::kKitchenPrinterCode, {T520::kitchenPrinters520()});
        tables.setKeysAndTexts520(model->ModelName() == QLatin1String("530") ? 142 : 141);
        // The 750's date and time, which both keep as the 750 does.
        tables.setRecords(208, {"261215021742"});
        // The item files and the tables that hang off them.
        sim::setPlu520File(tables, sim::kPlu520Code, addedLast(sim::plu520Records(25), 5));
        sim::setPlu520File(tables, sim::kDynUpc520Code, sim::plu520Records(10, sim::kDynUpc520Widths),
                           sim::kDynUpc520Widths);
        sim::set520ItemTables(tables);
        tables.installInto(reg);
        tables.takeSendsOf(reg);
    } else if (model->ModelName() == QLatin1String("410") || model->ModelName() == QLatin1String("420")) {
        // The 410 and 420 count in their own arithmetic and keep no allocation of their files:
        // their status tables and settings are setting files.
        using T410 = sim::Sharp410Tables;
        const bool rcc2A = model->RomName() == QLatin1String("RCC2A");
        static T410 tables;
        tables.setRecords(T410::kSrvCode, {T410::clearedSystemParameters410(rcc2A)});
        tables.setRecords(T410::kPresetCode, {T410::preset410(rcc2A)});
        tables.setRecords(T410::kGrandTotalsCode, {T410::grandTotals410({0, 0, 0, 0, 0})});
        tables.setRecords(T410::kZCountsCode, {T410::zCounters410({})});
        if (rcc2A)
            tables.setRecords(T410::kFileAllocationCode, {T410::fileAllocation410()});
        // Its PLU file (an RCC2A's with bar-coded items among its PLUs, a PLU of six digits and a
        // number of no known start).
        tables.setPlus410(T410::pluRecords410(30, rcc2A, 72, true), rcc2A);
        // And its departments, with what no field of the PC names.
        tables.setDepts410(T410::deptRecords410(25, rcc2A), rcc2A);
        // Its cashiers, link PLUs and mix-and-match tables.
        tables.setTable410(T410::kCashierCode, T410::cashierRecords410(12), T410::cashierWidths410());
        tables.setTable410(T410::kLinkPluCode, T410::linkPluRecords410(8, rcc2A), T410::linkPluWidths410(rcc2A));
        tables.setTable410(T410::kMixMatchCode, T410::mixMatchRecords410(5), {1, 4});
        // Its texts, set PLUs and small settings; an RCC2A's currencies, messages, barcode
        // reader and kitchen printers besides.
        tables.setTransactionTexts410(T410::transactionTextRecords410(55));
        tables.setTable410(T410::kSetPluCode, T410::setPluRecords410(9, rcc2A), T410::setPluWidths410(rcc2A));
        tables.setRecords(T410::kScaleTareCode, {T410::scaleTare410({125, 250, 9999})});
        tables.setRecords(T410::kSlipTextCode, {T410::slipText410({"THANK YOU", "~ COME AGAIN ~"})});
        tables.setRecords(T410::kPbluCodeCode, {T410::pbluCodes410(1, 9999, 120)});
        tables.setRecords(T410::kPgm2CodeCode, {T410::pgm2Code410(1234)});
        if (rcc2A) {
            tables.setRecords(T410::kCurrencyDescCode, {T410::currencyDesc410({"$", "DM", "FF", "L", "Y"})});
            QByteArray messages;
            for (const QByteArray& unit : T410::messageUnits410(45))
                messages += unit;
            tables.setStream(T410::kMsgTextCode, messages);
            tables.setRecords(T410::kBarcodeReaderCode, {T410::barcodeReader410(1, 2, 0, 1)});
            tables.setRecords(T410::kKitchenPrinterCode,
                              {T410::kitchenPrinters410({0x02, 0x10, 3, 2, "GRILL"}, {0x01, 0x1F, 1, 1, "BAR"}, 0x15)});
        }
        // Its tax tables and stack report list.
        tables.setRecords(T410::kTaxCode, T410::taxRecords410());
        tables.setRecords(T410::kStackReportCode, {T410::everyStackReport410()});
        // Its direct keys (an RCC2A's as a stream), function keys and auto keys.
        if (rcc2A)
            tables.setStream(T410::kDirectKeyCode, T410::joined410(T410::directKeys410(40, true)));
        else
            tables.setRecords(T410::kDirectKeyCode, T410::directKeys410(60, false));
        tables.setStream(T410::kFunctionKeyCode, T410::functionKeys410(rcc2A));
        tables.setStream(T410::kAutoKeyCode, T410::autoKeys410(6));
        tables.installInto(reg);
        tables.takeSendsOf(reg);
    } else if (model->ModelName() == QLatin1String("550")) {
        // Either ROM: the 550 counts in its own arithmetic (16 widths an allocation entry) and
        // keeps its totals, counters and in-line settings as setting files; a stand-alone one.
        using T550 = sim::Sharp550Tables;
        T550 tables;
        tables.setFile({0x01, 1, 99, {1, 2, 1, 1, 1, 1, 6, 8}});
        tables.setRecords(T550::kSModeCode, T550::sModeOptions550(false));
        tables.setRecords(T550::kCurrentGTCode, {T550::grandTotals550({123456, -525, 0, 700})});
        tables.setRecords(T550::kConsolidationGTCode, {T550::grandTotals550({223456, 0, -1, 70})});
        tables.setRecords(T550::kCurrentZCode, {T550::zCounters550({5, 6, 7, 8, 9, 10, 11, 12})});
        tables.setRecords(T550::kInlinePresetCode, {T550::inlinePreset550({"000101", "000102"})});
        tables.setRecords(T550::kTransPresetCode550, {T550::transPreset550()});
        tables.installInto(reg);
    } else {
        // A few PLUs with stock: 12, 24 and 36 units (or thousandths).
        static sim::Sharp750Tables tables;
        tables.setPlus({{1, 1, 150, "COLA"}, {2, 1, 275, "TEA"}, {3, 2, 99, "GUM"}});
        tables.setPluStocks({12, 24, 36});
        tables.installInto(reg);
        tables.takeSendsOf(reg);
    }
    std::set<int> refused;
    for (const QString& code : parser.values(refuse)) {
        bool ok = false;
        const int value = code.toInt(&ok);
        if (!ok || value < 0 || value > 255)
            return fail(QStringLiteral("bad program code %1").arg(code));
        reg.setTable(value, {});
        refused.insert(value);
    }
    if (!refused.empty())
        reg.setCommandHook([&reg, refused](const sim::SharpRegisterResponder::Command& command) {
            if (command.cmd == "99")
                return; // the status asked for after a refusal tells of it
            const bool asked = command.cmd == "20" && refused.count(command.params.value(0).toInt(nullptr, 16)) != 0;
            reg.setStatus(asked ? 4 : 0, asked ? 2 : 0);
        });
    // A model that lists no report yet answers with its programs alone.
    if (model->RptCount() > 0) {
        QString error;
        const QStringList files = fixtureFiles(arguments[1]);
        if (files.isEmpty())
            return fail(QStringLiteral("no report fixtures at %1").arg(arguments[1]));
        const int installed = installReports(*model, files, !QFileInfo(arguments[1]).isDir(), reg, &error);
        if (installed < 0)
            return fail(error);
        if (installed == 0)
            return fail(QStringLiteral("no report of %1 at %2").arg(arguments[0], arguments[1]));
    }

    sim::SimPort port;
    if (!port.isOpen())
        return fail(QStringLiteral("no pseudo-terminal: %1").arg(port.errorString()));
    port.setResponder(&reg);

    QFile transcriptFile;
    std::unique_ptr<sim::Transcript> lineRecord;
    if (parser.isSet(transcript)) {
        transcriptFile.setFileName(parser.value(transcript));
        if (!transcriptFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return fail(
                QStringLiteral("%1: %2").arg(transcriptFile.fileName(), transcriptFile.errorString()));
        lineRecord = std::make_unique<sim::Transcript>(port);
        lineRecord->writeTo(&transcriptFile);
    }

    QFile reportJobsFile;
    if (parser.isSet(reportJobs)) {
        reportJobsFile.setFileName(parser.value(reportJobs));
        if (!reportJobsFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return fail(
                QStringLiteral("%1: %2").arg(reportJobsFile.fileName(), reportJobsFile.errorString()));
        reg.setReportJobHook([&reportJobsFile](const sim::SharpRegisterResponder::ReportJob& job) {
            const QByteArray code = QByteArray::number(job.reportCode, 16).toUpper().rightJustified(2, '0');
            reportJobsFile.write(code + (job.reset ? " Z " : " X ") + QByteArray::number(job.print) + '\n');
            reportJobsFile.flush();
        });
    }

    std::unique_ptr<QSocketNotifier> input;
    if (stdinCanClose()) {
        input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(input.get(), &QSocketNotifier::activated, &app, [&input] {
            char buffer[256];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                input->setEnabled(false);
                QCoreApplication::quit();
            }
        });
    }

    std::fprintf(stdout, "%s\n", port.devicePath().toLocal8Bit().constData());
    std::fflush(stdout);
    return QCoreApplication::exec();
}
