#include "tests/models/sharp750/machine_750.h"

#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "models/sharp750/sharp750_classes.h"
#include "platform/db/table.h"

void Machine750Test::SetUp()
{
    registerSharp750Classes();
    m_ecr.reset(static_cast<tEcrSharp750*>(tEcr::CreateModel(tEcrSharp750RAC1A::StaticClass()).release()));
}

void Machine750Test::TearDown()
{
    m_ecr.reset();
    settings::CloseProgDatabase();
    CloseDataDatabase();
}

tEcrPrgSharp750* Machine750Test::program(const char* className) const
{
    auto* prg = objectCast<tEcrPrgSharp750>(m_ecr->FindPrgByClass(className));
    EXPECT_NE(prg, nullptr) << className;
    return prg;
}

db::Table& Machine750Test::emptyTable(tEcrPrg& prg)
{
    db::Table& table = prg.OpenTable();
    while (table.first())
        table.deleteRecord();
    return table;
}
