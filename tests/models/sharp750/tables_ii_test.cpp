// The 750's direct keys, employees, printers, servers, recipes and ingredients: what their
// records refuse, what they keep, and how their sizes follow the register's allocation.
#include "tests/models/sharp750/machine_750.h"

#include "core/model/tecr_prg.h"
#include "platform/db/table.h"

#include <gtest/gtest.h>

namespace {

class Tables750 : public Machine750Test
{
protected:
    // The record the program writes for the table's current row; the codec's refusal
    // propagates.
    QByteArray encode(tEcrPrgSharp750& prg, db::Table& table)
    {
        QByteArray sent(tEcrFnct::kBlockBufferSize, '0');
        int at = 8;
        prg.BufFromRec(sent, table, at, 0);
        return sent.mid(8, prg.GetPrgRecSize());
    }
};

TEST_F(Tables750, ServerDrawerTheBitsCannotHoldIsRefusedNotWrapped)
{
    tEcrPrgSharp750& server = *program("tEcrPrgSharp750Server");
    db::Table& table = emptyTable(server);
    table.append();
    table.setValue(QStringLiteral("Server Code"), 1);
    table.setValue(QStringLiteral("Drawer Num"), 9);
    table.post();
    try {
        (void)encode(server, table);
        ADD_FAILURE() << "drawer 9 was sent";
    } catch (const EValueOutOfRange& e) {
        EXPECT_STREQ(e.what(), "Value for Drawer Num must be between 0 and 7.");
    }
    table.edit();
    table.setValue(QStringLiteral("Drawer Num"), 7);
    table.post();
    EXPECT_EQ(encode(server, table).mid(8, 2), "07");
    server.CloseTable();
}

TEST_F(Tables750, ServerAppendSendsTheServerTableOnARac1aOnly)
{
    const tEcrPrg* append = m_ecr->FindPrgByClass("tEcrPrgSharp750ServerAppend");
    ASSERT_NE(append, nullptr);
    EXPECT_EQ(append->GetTableName(), QStringLiteral("tEcrPrgSharp750Server"));
    EXPECT_EQ(append->GetPrgCapSet().bits(), 1);
    EXPECT_EQ(append->GetPrgName(), QStringLiteral("Server Append"));
    EXPECT_EQ(m_ecr->FindPrgByClass("tEcrPrgSharp750Server")->GetPrgCapSet().bits(), 15);
    EXPECT_EQ(m_ecr->FindPrgByClass("tEcrPrgSharp750Server")->GetMaxRecsInBlk(), 5);

    const std::unique_ptr<tEcr> rac1b = tEcr::CreateModel(tEcrSharp750RAC1B::StaticClass());
    EXPECT_NE(rac1b->FindPrgByClass("tEcrPrgSharp750Server"), nullptr);
    EXPECT_EQ(rac1b->FindPrgByClass("tEcrPrgSharp750ServerAppend"), nullptr);
}

} // namespace
