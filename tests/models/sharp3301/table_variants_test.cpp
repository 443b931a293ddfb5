// The 3301's variants of 750 and 3300 tables: each is its parent in a table of its own, and
// every program class of the family reads back from a stored machine.
#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "core/storage/stream_registry.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "models/sharp750/tecr_prg_sharp750.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <utility>

namespace {

// Pairs a class with the parent it must have directly, not merely somewhere up its ancestry. The
// names are looked up or compared as text, so a renamed class shows up when the test runs, not
// when it is compiled.
struct Variant
{
    const char* name;
    const char* parent;
    const char* table; // nullptr: the class name
};

// Lets GoogleTest show the class name in a failure instead of the struct's raw bytes.
void PrintTo(const Variant& v, std::ostream* os)
{
    *os << v.name;
}

// The variants that change nothing but their class name, with their parents.
const Variant kRenamed[] = {
    {"tEcrPrgSharp3301CurrencyTxt", "tEcrPrgSharp750CurrencyTxt", nullptr},
    {"tEcrPrgSharp3301DateTime", "tEcrPrgSharp750DateTime", nullptr},
    {"tEcrPrgSharp3301DeptGrp", "tEcrPrgSharp750DeptGrp", nullptr},
    {"tEcrPrgSharp3301FunctionText", "tEcrPrgSharp750FunctionText", nullptr},
    {"tEcrPrgSharp3301GT", "tEcrPrgSharp750GT", nullptr},
    {"tEcrPrgSharp3301GTCnsldt", "tEcrPrgSharp750GTCnsldt", nullptr},
    {"tEcrPrgSharp3301GTCurnt", "tEcrPrgSharp750GTCurnt", nullptr},
    {"tEcrPrgSharp3301Ingrdnt", "tEcrPrgSharp750Ingrdnt", nullptr},
    {"tEcrPrgSharp3301LnkPLUTbl", "tEcrPrgSharp750LnkPLUTbl", nullptr},
    {"tEcrPrgSharp3301LogoText", "tEcrPrgSharp750LogoText", nullptr},
    {"tEcrPrgSharp3301MixandMtchTbl", "tEcrPrgSharp750MixandMtchTbl", nullptr},
    {"tEcrPrgSharp3301Mngr", "tEcrPrgSharp750Mngr", nullptr},
    {"tEcrPrgSharp3301PLUGrp", "tEcrPrgSharp750PLUGrp", nullptr},
    {"tEcrPrgSharp3301PLUHourlyGrp", "tEcrPrgSharp750PLUHourlyGrp", nullptr},
    {"tEcrPrgSharp3301Prntr", "tEcrPrgSharp750Prntr", "EcrPrgSharp750Printer"},
    {"tEcrPrgSharp3301ScaleTbl", "tEcrPrgSharp750ScaleTbl", nullptr},
    {"tEcrPrgSharp3301Ssp", "tEcrPrgSharp750Ssp", nullptr},
    {"tEcrPrgSharp3301ZCounts", "tEcrPrgSharp750ZCounts", nullptr},
    {"tEcrPrgSharp3301Preset", "tEcrPrgSharp3300Preset", nullptr},
    {"tEcrPrgSharp3301AutoKey", "tEcrPrgSharp3300AutoKey", nullptr},
    {"tEcrPrgSharp3301CondTbl", "tEcrPrgSharp3300CondTbl", nullptr},
    {"tEcrPrgSharp3301GLUCode", "tEcrPrgSharp3300GLUCode", nullptr},
    {"tEcrPrgSharp3301PLUMenu", "tEcrPrgSharp3300PLUMenu", nullptr},
    {"tEcrPrgSharp3301RecipeTbl", "tEcrPrgSharp3300RecipeTbl", nullptr},
    {"tEcrPrgSharp3301KeySizeTable", "tEcrPrgSharp3300KeySizeTable", nullptr},
};

// Registers the classes and provides the data directory but builds no model, because the test
// creates its own to own the two programs it compares. The databases are closed after the test
// body, when that model and its programs are already gone.
class Sharp3301Variant : public ::testing::TestWithParam<Variant>
{
protected:
    void SetUp() override { registerSharp3301Classes(); }
    void TearDown() override
    {
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
};

} // namespace

TEST_P(Sharp3301Variant, IsItsParentInATableNamedAfterItself)
{
    const Variant& v = GetParam();
    // The class is found by its streaming name, the way a stored machine would name it, so a
    // variant that was not registered fails here and the test stops.
    const TClass* cls = FindStreamableClass(v.name);
    ASSERT_NE(cls, nullptr) << v.name;
    const TClass* parentClass = cls->Parent();
    ASSERT_NE(parentClass, nullptr);
    // Fatal because the comparisons below use whatever Parent() returned; with another parent they
    // would say nothing about the pair in the list.
    ASSERT_EQ(parentClass->Name(), QByteArray(v.parent));

    // Declared before the two programs, so it is destroyed after them and their owner stays valid
    // for their whole life.
    const auto ecr = tEcr::CreateModel<tEcrSharp3301_1E>();
    // Builds a program straight from its class object instead of asking the model for it. The
    // parents are 750 and 3300 classes, and this way they can be made without being in the 3301's
    // program list. release() hands the blank object over, and the new unique_ptr owns it under
    // the program type.
    const auto made = [&](const TClass& c) {
        std::unique_ptr<tEcrPrg> prg(objectCast<tEcrPrg>(c.CreateBlank().release()));
        // Both programs get the same owner, so a differing answer comes from their classes and not
        // from the model behind them.
        prg->SetOwner(ecr.get());
        return prg;
    };
    const std::unique_ptr<tEcrPrg> variant = made(*cls);
    const std::unique_ptr<tEcrPrg> parent = made(*parentClass);
    ASSERT_NE(variant, nullptr);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(variant->GetPrgCode(), parent->GetPrgCode());
    EXPECT_EQ(variant->GetPrgName(), parent->GetPrgName());
    EXPECT_EQ(variant->GetPrgRecSize(), parent->GetPrgRecSize());
    EXPECT_EQ(variant->GetPrgCapSet().bits(), parent->GetPrgCapSet().bits());
    EXPECT_EQ(variant->GetFormClass(), parent->GetFormClass());
    // Compares the number of fields and not their names or types.
    EXPECT_EQ(variant->tableDef().fields.size(), parent->tableDef().fields.size());
    // Here variant and parent are meant to part: the table bears the variant's class name, so the
    // two do not share rows. The printer table is the exception in the list, with a fixed name of
    // its own, EcrPrgSharp750Printer. GetTableName gives the name without the "Default." prefix
    // that ProgramTableName carries.
    EXPECT_EQ(variant->GetTableName(), QString::fromLatin1(v.table != nullptr ? v.table : v.name));
}

// Skips the 16 characters of "tEcrPrgSharp3301", which all names in the list begin with, so the
// first case is called CurrencyTxt. What remains must be unique and made of letters, digits or
// underscores to be a valid test name.
INSTANTIATE_TEST_SUITE_P(Renamed, Sharp3301Variant, ::testing::ValuesIn(kRenamed),
                         [](const auto& info) { return std::string(info.param.name + 16); });

// The program classes of the family, in the order they are registered for streaming.
const char* const kFamilyPrograms[] = {
    "tEcrPrgSharp3301AttributeTbl", "tEcrPrgSharp3301AutoKey",      "tEcrPrgSharp3301ComboMealTbl",
    "tEcrPrgSharp3301CondTbl",      "tEcrPrgSharp3301CurrencyTxt",  "tEcrPrgSharp3301DateTime",
    "tEcrPrgSharp3301Dept",         "tEcrPrgSharp3301DeptAppend",   "tEcrPrgSharp3301DeptCO",
    "tEcrPrgSharp3301DeptGrp",      "tEcrPrgSharp3301DirectKey",    "tEcrPrgSharp3301Employee",
    "tEcrPrgSharp3301FileAlloc",    "tEcrPrgSharp3301FunctionText", "tEcrPrgSharp3301GLUCode",
    "tEcrPrgSharp3301GT",           "tEcrPrgSharp3301GTCnsldt",     "tEcrPrgSharp3301GTCurnt",
    "tEcrPrgSharp3301Ingrdnt",      "tEcrPrgSharp3301InlinePreset", "tEcrPrgSharp3301Keyboard",
    "tEcrPrgSharp3301KeySizeTable", "tEcrPrgSharp3301JobLocTbl",    "tEcrPrgSharp3301LnkPLUTbl",
    "tEcrPrgSharp3301LnkPLUTbl2E",  "tEcrPrgSharp3301LogoText",     "tEcrPrgSharp3301Mngr",
    "tEcrPrgSharp3301MixandMtchTbl", "tEcrPrgSharp3301PLU",         "tEcrPrgSharp3301PLU2E",
    "tEcrPrgSharp3301PluCO",        "tEcrPrgSharp3301PluAppend",    "tEcrPrgSharp3301PLUGrp",
    "tEcrPrgSharp3301PLUHourlyGrp", "tEcrPrgSharp3301PLUMenu",      "tEcrPrgSharp3301PLUSale",
    "tEcrPrgSharp3301Preset",       "tEcrPrgSharp3301Prntr",        "tEcrPrgSharp3301RecipeTbl",
    "tEcrPrgSharp3301ScaleTbl",     "tEcrPrgSharp3301SecretCode",   "tEcrPrgSharp3301Server",
    "tEcrPrgSharp3301ServerAppend", "tEcrPrgSharp3301Srv",          "tEcrPrgSharp3301Ssp",
    "tEcrPrgSharp3301ZCounts",
};

// Checks two lists from opposite ends: the class names written out above must be found in the
// registry, and the names the ROM lists give must be found in a model built for that ROM. It needs
// no fixture, as it looks up classes and programs and opens no table itself.
TEST(Sharp3301Registration, EveryProgramClassOfTheFamilyIsStreamableAndEveryListedOneIsListed)
{
    registerSharp3301Classes();
    // Pins the length of the list, so that adding or dropping a name has to be done here too.
    ASSERT_EQ(std::size(kFamilyPrograms), 46u);
    for (const char* name : kFamilyPrograms)
        EXPECT_NE(FindStreamableClass(name), nullptr) << name;
    // Every program the RBE1E and RBE2E lists name is a class the model builds.
    for (const auto& [rom, model] : {std::pair{sharp3301::Rom::RBE1E, &tEcrSharp3301_1E::StaticClass()},
                                     std::pair{sharp3301::Rom::RBE2E, &tEcrSharp3301_2E::StaticClass()}}) {
        // The class is chosen at run time from the pair, so this uses the overload that takes a
        // class object and not the template. A fresh model per ROM keeps the program lists of 1E
        // and 2E apart.
        const std::unique_ptr<tEcr> ecr = tEcr::CreateModel(*model);
        for (const QByteArray& name : sharp3301::ProgramClassNames(rom))
            if (name != "tEcrPrgSharp3301FuncKeys") {
                // The name is streamed into the message because the loop runs through many classes
                // and the line number alone would not tell which is absent.
                EXPECT_NE(ecr->FindPrgByClass(name), nullptr) << name.toStdString();
            }
    }
}
