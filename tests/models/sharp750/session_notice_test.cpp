// A send the 750 link refuses (a PLU table without its file allocation) in a whole session: when
// the user asked for it from the menus, the reason stays on the screen in one notice after the
// session and its window have gone, with what else was sent when several programs were; a script
// run (nobody watching) leaves none.
#include "tests/models/sharp750/session_750.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <vector>

namespace {

using session750::kCom1;

struct NoticeRow
{
    const char* name;
    const char* eventName;
    std::vector<const char*> programs; // sent in this order, one event each
    std::vector<const char*> noticeHas; // empty: no notice at all
};

void PrintTo(const NoticeRow& row, std::ostream* os)
{
    *os << row.name;
}

QList<QMessageBox*> openSessionNotices()
{
    QList<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->objectName() == QStringLiteral("Notice") && box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

class SessionNotice750 : public session750::Session750Test, public ::testing::WithParamInterface<NoticeRow>
{
protected:
    void TearDown() override
    {
        for (QMessageBox* box : openSessionNotices())
            delete box;
        Session750Test::TearDown();
    }
};

} // namespace

TEST_P(SessionNotice750, ARefusedSendLeavesItsReasonOnlyWhenTheUserAskedForIt)
{
    const NoticeRow& row = GetParam();
    m_tables.installInto(m_reg);
    for (const char* program : row.programs)
        queueProgram<tActnPrgSnd>(program, QString::fromLatin1(row.eventName));
    EnsureGlobalHistory().StartPort(kCom1);
    ASSERT_TRUE(waitIdle(60000));
    ASSERT_EQ(results.size(), row.programs.size());
    EXPECT_EQ(results.front(), int(EventResult::Failed));
    // The refusal is the link's: nothing of the PLU table went on the line.
    EXPECT_TRUE(m_reg.receivedTables().size() == row.programs.size() - 1);

    const QList<QMessageBox*> notices = openSessionNotices();
    if (row.noticeHas.empty()) {
        EXPECT_TRUE(notices.isEmpty()) << notices.front()->text().toStdString();
        return;
    }
    ASSERT_EQ(notices.size(), 1);
    EXPECT_FALSE(notices.front()->isModal());
    EXPECT_EQ(notices.front()->windowTitle(), QStringLiteral("Communicating with: ") + session750::kMachine);
    for (const char* text : row.noticeHas)
        EXPECT_TRUE(notices.front()->text().contains(QString::fromLatin1(text))) << notices.front()->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SessionNotice750,
    ::testing::Values(
        NoticeRow{"SendAProg", "Send a Prog", {"tEcrPrgSharp750PLU002"},
                  {"PROGRAM SEND - PLU: Save the file allocations from the register first"}},
        NoticeRow{"Script", "Nightly", {"tEcrPrgSharp750PLU002"}, {}},
        NoticeRow{"SendPrograms", "Send Programs", {"tEcrPrgSharp750PLU002", "tEcrPrgSharp750Srv"},
                  {"PROGRAM SEND - PLU: Save the file allocations from the register first", "Sent: Srv Parameters"}}),
    [](const ::testing::TestParamInfo<NoticeRow>& info) { return std::string(info.param.name); });
