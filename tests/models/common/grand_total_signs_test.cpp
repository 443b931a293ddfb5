// Every family's grand totals read their sign characters by the rule their layout states: "D"
// negative on the 750's generation (the 3300, 3301, 600, 700 and 520 with it), "B" or "D"
// negative on the 770, 450, 410, 420 and 550; every other character positive, never a total
// lost to its sign.
#include "core/model/sharp/tecr_sharp.h"
#include "core/storage/stream_registry.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp410/sharp410_classes.h"
#include "models/sharp450/sharp450_classes.h"
#include "models/sharp520/sharp520_classes.h"
#include "models/sharp550/sharp550_classes.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp700/sharp700_classes.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/tecr_prg_sharp750.h"
#include "models/sharp750/tecr_sharp750.h"
#include "models/sharp770/sharp770_classes.h"
#include "platform/db/table.h"
#include "tests/models/model_machine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void registerSignFamilies()
{
    registerSharp750Classes();
    registerSharp3300Classes();
    registerSharp3301Classes();
    registerSharp770Classes();
    registerSharp600Classes();
    registerSharp700Classes();
    registerSharp450Classes();
    registerSharp410Classes();
    registerSharp520Classes();
    registerSharp550Classes();
}

struct SignFamily
{
    std::string name;
    const char* model;
    bool bNegative; // "B" negative too
};

void PrintTo(const SignFamily& c, std::ostream* os)
{
    *os << c.name;
}

class GrandTotalSigns : public ModelMachine<tEcrSharp750RAC1A, &registerSignFamilies>,
                        public ::testing::WithParamInterface<SignFamily>
{
};

const SignFamily kSignFamilies[] = {
    {"Sharp750", "tEcrSharp750RAC1A", false}, {"Sharp3300", "tEcrSharp33002A", false},
    {"Sharp3301", "tEcrSharp3301_1E", false}, {"Sharp600", "tEcrSharp600_1F", false},
    {"Sharp700", "tEcrSharp700_1F", false},   {"Sharp520", "tEcrSharp520", false},
    {"Sharp770", "tEcrSharp770", true},       {"Sharp450", "tEcrSharp450", true},
    {"Sharp410", "tEcrSharp4101A", true},     {"Sharp420", "tEcrSharp4202A", true},
    {"Sharp550", "tEcrSharp550RAC1E", true},
};

} // namespace

TEST_P(GrandTotalSigns, EveryCharacterButTheFamilysNegativeOnesIsPositive)
{
    const SignFamily& c = GetParam();
    const TClass* model = FindStreamableClass(c.model);
    ASSERT_NE(model, nullptr) << c.model;
    make(*model);
    const QByteArray className = tEcrSharp::ProgramClassOf(m_ecr.get(), SharpProgram::GrandTotal);
    auto* totals = objectCast<tEcrPrgSharp750>(m_ecr->FindPrgByClass(className));
    ASSERT_NE(totals, nullptr) << className.toStdString();

    for (const char sign : {'0', 'B', 'C', 'D', '5'}) {
        SCOPED_TRACE(std::string(1, sign));
        // "GT 1" of 123.45 with this sign; the other totals zero.
        QByteArray record = QByteArray("0000000012345") + sign;
        record = record.leftJustified(totals->GetPrgRecSize(), '0');
        db::Table& table = totals->OpenTable();
        table.append();
        int pos = 0;
        totals->BufToRec(table, record, pos, 0);
        const bool negative = sign == 'D' || (sign == 'B' && c.bNegative);
        EXPECT_FALSE(table.value(QStringLiteral("GT 1")).isNull());
        EXPECT_DOUBLE_EQ(table.value(QStringLiteral("GT 1")).toDouble(), negative ? -123.45 : 123.45);
        EXPECT_DOUBLE_EQ(table.value(QStringLiteral("GT 2")).toDouble(), 0.0);
        table.cancel();
        totals->CloseTable();
    }
}

INSTANTIATE_TEST_SUITE_P(Families, GrandTotalSigns, ::testing::ValuesIn(kSignFamilies),
                         [](const ::testing::TestParamInfo<SignFamily>& info) { return info.param.name; });
