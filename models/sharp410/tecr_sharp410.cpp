/*
 * Answers for the Sharp 410 and 420 models: their ROM choices, link rules and ordered lists of
 * program and report classes. Both models draw on the 410's tables, where the ROM picks the
 * column; the 420's names are made by renaming, save its PLU rows, which have a table of their
 * own. The ROM classes turn the lists into registered classes, and GetProgramClass searches the
 * same program list for the class of a role. A ROM class therefore has to name the same ROM in its
 * list methods as RomVersion answers.
 */
#include "models/sharp410/tecr_sharp410.h"

#include "comm/link/tdm_comm_sharp.h"
#include "models/common/program_classes.h"

KV_DEFINE_OBJECT(tEcrSharp410)
KV_DEFINE_OBJECT(tEcrSharp4101A)
KV_DEFINE_OBJECT(tEcrSharp4102A)
KV_DEFINE_OBJECT(tEcrSharp420)
KV_DEFINE_OBJECT(tEcrSharp4201A)
KV_DEFINE_OBJECT(tEcrSharp4202A)

namespace sharp410 {

namespace {

// One row of the 410's program list: its RCC1A class and its RCC2A class; nullptr where the ROM
// lacks the table, the same class where both ROMs share it.
struct ListRow
{
    const char* rcc1A;
    const char* rcc2A;
};

// Row order is list order, since programsOf walks the table from top to bottom. The five rows
// without an RCC1A class are skipped for that ROM, which leaves it 27 names against 32 for the
// RCC2A.
constexpr ListRow kPrograms410[] = {
    {"tEcrPrgSharp410AutoKey", "tEcrPrgSharp410AutoKey"},
    {nullptr, "tEcrPrgSharp410BarcodeTable"},
    {"tEcrPrgSharp410Cashier", "tEcrPrgSharp410Cashier"},
    {nullptr, "tEcrPrgSharp410CurrencyDesc"},
    {"tEcrPrgSharp410CurrentGT", "tEcrPrgSharp410CurrentGT"},
    {"tEcrPrgSharp410CurrentZCount", "tEcrPrgSharp410CurrentZCount"},
    {"tEcrPrgSharp410DateTime", "tEcrPrgSharp410DateTime"},
    {"tEcrPrgSharp410Dept", "tEcrPrgSharp410Dept2A"},
    {"tEcrPrgSharp410DirectKey", "tEcrPrgSharp410DirectKey2A"},
    {nullptr, "tEcrPrgSharp410FileAllocation"},
    {"tEcrPrgSharp410FreeKey", "tEcrPrgSharp410FreeKey"},
    {"tEcrPrgSharp410FunctionKey", "tEcrPrgSharp410FunctionKey2A"},
    {"tEcrPrgSharp410GraphicLogo1", "tEcrPrgSharp410GraphicLogo1"},
    {"tEcrPrgSharp410GraphicLogo2", "tEcrPrgSharp410GraphicLogo2"},
    {nullptr, "tEcrPrgSharp410KP"},
    {"tEcrPrgSharp410LinkPLU", "tEcrPrgSharp410LinkPLU2A"},
    {nullptr, "tEcrPrgSharp410MsgText"},
    {"tEcrPrgSharp410MixMatch", "tEcrPrgSharp410MixMatch"},
    {"tEcrPrgSharp410PBLUCode", "tEcrPrgSharp410PBLUCode"},
    {"tEcrPrgSharp410PGM2Code", "tEcrPrgSharp410PGM2Code"},
    {"tEcrPrgSharp410Preset", "tEcrPrgSharp410Preset2A"},
    {"tEcrPrgSharp410PLU", "tEcrPrgSharp410PLU2A"},
    {"tEcrPrgSharp410PLUAppend", "tEcrPrgSharp410PLUAppend2A"},
    {"tEcrPrgSharp410PluCO", "tEcrPrgSharp410PluCO2A"},
    {"tEcrPrgSharp410PLUSale", "tEcrPrgSharp410PLUSale2A"},
    {"tEcrPrgSharp410ScaleTare", "tEcrPrgSharp410ScaleTare"},
    {"tEcrPrgSharp410SetPLU", "tEcrPrgSharp410SetPLU2A"},
    {"tEcrPrgSharp410SlipText", "tEcrPrgSharp410SlipText"},
    {"tEcrPrgSharp410SRVParameter", "tEcrPrgSharp410SRVParameter2A"},
    {"tEcrPrgSharp410StackReport", "tEcrPrgSharp410StackReport2A"},
    {"tEcrPrgSharp410TaxTable", "tEcrPrgSharp410TaxTable"},
    {"tEcrPrgSharp410TransactionText", "tEcrPrgSharp410TransactionText"},
};

// The 420 lists its four PLU rows in another order, under names of its own.
constexpr ListRow kPluRows420[] = {
    {"tEcrPrgSharp420PLU", "tEcrPrgSharp420PLU2A"},
    {"tEcrPrgSharp420PLUSale", "tEcrPrgSharp420PLUSale2A"},
    {"tEcrPrgSharp420PLUCo", "tEcrPrgSharp420PLUCo2A"},
    {"tEcrPrgSharp420PLUAppend", "tEcrPrgSharp420PLUAppend2A"},
};
// Index of the tEcrPrgSharp410PLU row in kPrograms410, counted from 0. Rows 21 to 24 give way to
// kPluRows420 on a 420, so a row added or removed above them must move this number too, or the 420
// would lose a wrong row and list a renamed PLU class beside its own.
constexpr std::size_t kFirstPluRow = 21;

// Each row needs a class for both ROMs: reportsOf, unlike programsOf, does not test for nullptr,
// and a gap would put an empty name in the list.
constexpr ListRow kReports410[] = {
    {"tEcrRptSharp410Cashier", "tEcrRptSharp410Cashier"},
    {"tEcrRptSharp410Daily", "tEcrRptSharp410Daily"},
    {"tEcrRptSharp410Department", "tEcrRptSharp410Department2A"},
    {"tEcrRptSharp410Hourly", "tEcrRptSharp410Hourly2A"},
    {"tEcrRptSharp410PBLU", "tEcrRptSharp410PBLU2A"},
    {"tEcrRptSharp410PLU", "tEcrRptSharp410PLU2A"},
    {"tEcrRptSharp410PLUByDept", "tEcrRptSharp410PLUByDept2A"},
    {"tEcrRptSharp410Transaction", "tEcrRptSharp410Transaction"},
    {"tEcrRptSharp410DepartmentTransZ", "tEcrRptSharp410DepartmentTransZ"},
};

const char* classOf(const ListRow& row, Rom rom)
{
    return rom == Rom::RCC1A ? row.rcc1A : row.rcc2A;
}

// A 410 class under the 420's name; the function keys the 420 lists under their 410 names.
QByteArray as420(const char* name)
{
    QByteArray cls(name);
    // The prefix test also covers tEcrPrgSharp410FunctionKey2A. Other names change in the middle
    // and keep their ending, so tEcrPrgSharp410Dept2A becomes tEcrPrgSharp420Dept2A.
    if (!cls.startsWith("tEcrPrgSharp410FunctionKey"))
        cls.replace("Sharp410", "Sharp420");
    return cls;
}

std::vector<QByteArray> programsOf(Model model, Rom rom)
{
    std::vector<QByteArray> names;
    for (std::size_t i = 0; i < std::size(kPrograms410); ++i) {
        // Renaming would not do for these rows, as both spelling and order differ: row 23 is
        // tEcrPrgSharp410PluCO on a 410, but on a 420 it is entry 23 - 21 = 2 of kPluRows420,
        // tEcrPrgSharp420PLUCo.
        const bool pluRow = i >= kFirstPluRow && i < kFirstPluRow + std::size(kPluRows420);
        if (model == Model::M420 && pluRow) {
            names.emplace_back(classOf(kPluRows420[i - kFirstPluRow], rom));
            continue;
        }
        const char* name = classOf(kPrograms410[i], rom);
        if (name != nullptr)
            names.push_back(model == Model::M410 ? QByteArray(name) : as420(name));
    }
    return names;
}

std::vector<QByteArray> reportsOf(Model model, Rom rom)
{
    std::vector<QByteArray> names;
    for (const ListRow& row : kReports410)
        names.push_back(model == Model::M410 ? QByteArray(classOf(row, rom)) : as420(classOf(row, rom)));
    return names;
}

// Gives 0 and 1 for the 410's RCC1A and RCC2A, 2 and 3 for the 420's. The arrays in
// ProgramClassNames and ReportClassNames must keep this order, or a machine would be handed
// another model's or ROM's list.
int listIndex(Model model, Rom rom)
{
    return (model == Model::M420 ? 2 : 0) + (rom == Rom::RCC2A ? 1 : 0);
}

} // namespace

const std::vector<QByteArray>& ProgramClassNames(Model model, Rom rom)
{
    // All four lists are built together at the first call and then kept, so the returned reference
    // stays valid and later calls cost just an index.
    static const std::vector<QByteArray> lists[] = {
        programsOf(Model::M410, Rom::RCC1A), programsOf(Model::M410, Rom::RCC2A),
        programsOf(Model::M420, Rom::RCC1A), programsOf(Model::M420, Rom::RCC2A)};
    return lists[listIndex(model, rom)];
}

const std::vector<QByteArray>& ReportClassNames(Model model, Rom rom)
{
    static const std::vector<QByteArray> lists[] = {
        reportsOf(Model::M410, Rom::RCC1A), reportsOf(Model::M410, Rom::RCC2A),
        reportsOf(Model::M420, Rom::RCC1A), reportsOf(Model::M420, Rom::RCC2A)};
    return lists[listIndex(model, rom)];
}

QByteArray ProgramClass(Model model, Rom rom, SharpProgram role)
{
    // Found in the program list of the model and ROM, so the 420 and the RCC2A name their own.
    const auto listed = [&](const char* name410) -> QByteArray {
        const std::vector<QByteArray>& names = ProgramClassNames(model, rom);
        const QByteArray twin = model == Model::M410 ? QByteArray(name410) : as420(name410);
        for (const QByteArray& name : names)
            if (name == twin || name == twin + "2A")
                return name;
        return {};
    };
    switch (role) {
    case SharpProgram::Srv:
        return listed("tEcrPrgSharp410SRVParameter");
    case SharpProgram::ZCounts:
        return listed("tEcrPrgSharp410CurrentZCount");
    case SharpProgram::GrandTotal:
        return listed("tEcrPrgSharp410CurrentGT");
    case SharpProgram::Plu:
        return listed("tEcrPrgSharp410PLU");
    case SharpProgram::Dept:
        return listed("tEcrPrgSharp410Dept");
    default:
        // No in-line system, employees, servers or function texts on the 410 and 420.
        return {};
    }
}

} // namespace sharp410

using sharp410::Model;
using sharp410::Rom;

// --- tEcrSharp410 --------------------------------------------------------------------------------

tEcrSharp410::tEcrSharp410() = default;
tEcrSharp410::~tEcrSharp410() = default;

QString tEcrSharp410::GetModelName() const
{
    return QStringLiteral("410");
}

std::vector<const TClass*> tEcrSharp410::GetSubModels() const
{
    return {&tEcrSharp4101A::StaticClass(), &tEcrSharp4102A::StaticClass()};
}

std::optional<ModelChooser::Level> tEcrSharp410::SubModelLevel() const
{
    // Asks for a ROM version next; the ROM classes answer nullopt, which ends the choice.
    return ModelChooser::Level::RomVersion;
}

QObject* tEcrSharp410::CreateCommDm(QObject* owner) const
{
    return new TdmCommSharp(owner);
}

QString tEcrSharp410::GetDefaultRomId() const
{
    return QStringLiteral("1A");
}

SharpLinkRules tEcrSharp410::LinkRules() const
{
    // The registers keep no list of the registers a report job names.
    SharpLinkRules rules;
    rules.jobNamesRegisters = false;
    return rules;
}

SharpTransfer tEcrSharp410::Transfer() const
{
    return sharp410::kTransfer;
}

QByteArray tEcrSharp410::GetFileAllocPrgName() const
{
    return {};
}

QByteArray tEcrSharp410::GetProgramClass(SharpProgram role) const
{
    // RomVersion is virtual, so this one method serves the ROM classes as well: SharpProgram::Plu
    // gives tEcrPrgSharp410PLU here and tEcrPrgSharp410PLU2A on a tEcrSharp4102A.
    return sharp410::ProgramClass(Model::M410, RomVersion(), role);
}

Rom tEcrSharp410::RomVersion() const
{
    // tEcrSharp4101A inherits this answer, so changing it would alter that class along with the
    // bare 410.
    return Rom::RCC1A;
}

QString tEcrSharp4101A::GetRomName() const
{
    return QStringLiteral("RCC1A");
}

std::optional<ModelChooser::Level> tEcrSharp4101A::SubModelLevel() const
{
    // Without this override the inherited answer would ask for a ROM version again on a class that
    // already is one.
    return std::nullopt;
}

std::vector<const TClass*> tEcrSharp4101A::ProgramClasses() const
{
    return sharp::RegisteredClasses(sharp410::ProgramClassNames(Model::M410, Rom::RCC1A));
}

std::vector<const TClass*> tEcrSharp4101A::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp410::ReportClassNames(Model::M410, Rom::RCC1A));
}

QString tEcrSharp4102A::GetRomName() const
{
    return QStringLiteral("RCC2A");
}

std::optional<ModelChooser::Level> tEcrSharp4102A::SubModelLevel() const
{
    return std::nullopt;
}

std::vector<const TClass*> tEcrSharp4102A::ProgramClasses() const
{
    // The ROM is named outright here, while GetProgramClass goes by RomVersion. If the two
    // differed, a role could name a class that this machine does not list.
    return sharp::RegisteredClasses(sharp410::ProgramClassNames(Model::M410, Rom::RCC2A));
}

std::vector<const TClass*> tEcrSharp4102A::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp410::ReportClassNames(Model::M410, Rom::RCC2A));
}

Rom tEcrSharp4102A::RomVersion() const
{
    // Moves the inherited GetProgramClass to the RCC2A column, so that SharpProgram::Dept finds
    // tEcrPrgSharp410Dept2A.
    return Rom::RCC2A;
}

// --- tEcrSharp420 --------------------------------------------------------------------------------

tEcrSharp420::tEcrSharp420() = default;
tEcrSharp420::~tEcrSharp420() = default;

// The 420 derives from tEcrSharp and not from tEcrSharp410, so it repeats the 410's answers. A
// change to a 410 method does not reach it and has to be made here as well.
QString tEcrSharp420::GetModelName() const
{
    return QStringLiteral("420");
}

std::vector<const TClass*> tEcrSharp420::GetSubModels() const
{
    return {&tEcrSharp4201A::StaticClass(), &tEcrSharp4202A::StaticClass()};
}

std::optional<ModelChooser::Level> tEcrSharp420::SubModelLevel() const
{
    return ModelChooser::Level::RomVersion;
}

QObject* tEcrSharp420::CreateCommDm(QObject* owner) const
{
    return new TdmCommSharp(owner);
}

QString tEcrSharp420::GetDefaultRomId() const
{
    return QStringLiteral("1A");
}

SharpLinkRules tEcrSharp420::LinkRules() const
{
    // The registers keep no list of the registers a report job names.
    SharpLinkRules rules;
    rules.jobNamesRegisters = false;
    return rules;
}

SharpTransfer tEcrSharp420::Transfer() const
{
    return sharp410::kTransfer;
}

QByteArray tEcrSharp420::GetFileAllocPrgName() const
{
    return {};
}

QByteArray tEcrSharp420::GetProgramClass(SharpProgram role) const
{
    // Model::M420 makes the lookup search the 420's list under 420 names; SharpProgram::Plu finds
    // tEcrPrgSharp420PLU, which comes from kPluRows420 and not from renaming.
    return sharp410::ProgramClass(Model::M420, RomVersion(), role);
}

Rom tEcrSharp420::RomVersion() const
{
    return Rom::RCC1A;
}

QString tEcrSharp4201A::GetRomName() const
{
    return QStringLiteral("RCC1A");
}

std::optional<ModelChooser::Level> tEcrSharp4201A::SubModelLevel() const
{
    return std::nullopt;
}

std::vector<const TClass*> tEcrSharp4201A::ProgramClasses() const
{
    return sharp::RegisteredClasses(sharp410::ProgramClassNames(Model::M420, Rom::RCC1A));
}

std::vector<const TClass*> tEcrSharp4201A::ReportClasses() const
{
    // Report names are all renamed for the 420, so tEcrRptSharp410Daily is looked up as
    // tEcrRptSharp420Daily; a class registered under its 410 name alone is not found.
    return sharp::RegisteredClasses(sharp410::ReportClassNames(Model::M420, Rom::RCC1A));
}

QString tEcrSharp4202A::GetRomName() const
{
    return QStringLiteral("RCC2A");
}

std::optional<ModelChooser::Level> tEcrSharp4202A::SubModelLevel() const
{
    return std::nullopt;
}

std::vector<const TClass*> tEcrSharp4202A::ProgramClasses() const
{
    return sharp::RegisteredClasses(sharp410::ProgramClassNames(Model::M420, Rom::RCC2A));
}

std::vector<const TClass*> tEcrSharp4202A::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp410::ReportClassNames(Model::M420, Rom::RCC2A));
}

Rom tEcrSharp4202A::RomVersion() const
{
    // Has to agree with the ROM named in ProgramClasses and ReportClasses above.
    return Rom::RCC2A;
}
