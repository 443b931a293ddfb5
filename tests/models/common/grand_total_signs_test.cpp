// Every family's grand totals read their sign characters by the rule their layout states: "D"
// negative on the 750's generation (the 3300, 3301, 600, 700 and 520 with it), "B" or "D"
// negative on the 770, 450, 410, 420 and 550; every other character positive, never a total
// lost to its sign.
#include "core/model/sharp/tecr_sharp.h"
#include "models/families.h"
#include "models/sharp750/tecr_prg_sharp750.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/db/table.h"
#include "tests/models/common/registered_models.h"
#include "tests/models/model_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using modeltest::RegisteredFamily;

// The families whose registers write "B" negative too; any other family's only "D".
const std::vector<std::string> kBNegativeFamilies = {"Sharp770", "Sharp450", "Sharp410", "Sharp420",
                                                     "Sharp550"};

// Each family with grand totals, and those of its models that keep them.
std::vector<RegisteredFamily> familiesWithGrandTotals()
{
    std::vector<RegisteredFamily> families = modeltest::registeredFamilies();
    for (RegisteredFamily& family : families)
        std::erase_if(family.models, [](const TClass* model) {
            return tEcrSharp::ProgramClassOf(tEcr::CreateModel(*model).get(), SharpProgram::GrandTotal)
                .isEmpty();
        });
    std::erase_if(families, [](const RegisteredFamily& family) { return family.models.empty(); });
    return families;
}

class GrandTotalSigns : public ModelMachine<tEcrSharp750RAC1A, &registerSharpFamilies>,
                        public ::testing::WithParamInterface<RegisteredFamily>
{
};

} // namespace

TEST_P(GrandTotalSigns, EveryCharacterButTheFamilysNegativeOnesIsPositive)
{
    const bool bNegative = std::ranges::find(kBNegativeFamilies, GetParam().name) != kBNegativeFamilies.end();
    for (const TClass* model : GetParam().models) {
        SCOPED_TRACE(model->Name().constData());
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
            const bool negative = sign == 'D' || (sign == 'B' && bNegative);
            EXPECT_FALSE(table.value(QStringLiteral("GT 1")).isNull());
            EXPECT_DOUBLE_EQ(table.value(QStringLiteral("GT 1")).toDouble(), negative ? -123.45 : 123.45);
            EXPECT_DOUBLE_EQ(table.value(QStringLiteral("GT 2")).toDouble(), 0.0);
            table.cancel();
            totals->CloseTable();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, GrandTotalSigns, ::testing::ValuesIn(familiesWithGrandTotals()),
                         [](const ::testing::TestParamInfo<RegisteredFamily>& info) {
                             return info.param.name;
                         });
