// A 750's PLU table through its text file and back to the register: 2,000 PLUs received from the
// simulated register in a real session (queue, session controller, log-on, the Sharp link on
// "Direct to COM1"), exported to "Program Exports", the table emptied and imported again, and
// sent in a second session. The register must get back exactly the records it sent.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/session/com_ctrl.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "editing/program_exports.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_backup.h"
#include "tests/comm/session/session_rig.h"
#include "tests/models/sharp750/session_750.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/wait.h"
#include "tests/support/qt_application.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using session750::kCom1;
using session750::kMachine;
constexpr const char* kPluClass = "tEcrPrgSharp750PLU002";
constexpr const char* kFileAllocClass = "tEcrPrgSharp750FileAlloc";
constexpr int kPluCount = 2000;
// A session of 2,000 PLUs over the pseudo-terminal ends well inside this; it only bounds a hang.
constexpr int kSessionLimitMs = 300'000;

class PluTextRoundTrip : public session750::Session750Test
{
protected:
    // Starts the port and waits for the session's events to finish and the session to end.
    bool runSession(std::size_t events)
    {
        EnsureGlobalHistory().StartPort(kCom1);
        return sim::waitUntil([&] { return results.size() >= events && ctrl->SessionCount() == 0; },
                              kSessionLimitMs);
    }

    // The machine's own PLU table in the program database, and the base of its text files.
    QString pluTableName()
    {
        const std::unique_ptr<tMachine> machine = FindMachine(kMachine);
        return machine->Ecr()->FindPrgByClass(kPluClass)->ProgramTableName();
    }
    QString pluFileBase()
    {
        const std::unique_ptr<tMachine> machine = FindMachine(kMachine);
        return machine->Ecr()->FindPrgByClass(kPluClass)->GetTableName();
    }

    qint64 pluRows(db::Database& database)
    {
        db::Table table(database, pluTableName());
        table.open();
        return table.recordCount();
    }

    // Each PLU's record as the register sent it, kept by the PC.
    std::map<qint64, QString> keptRecords(db::Database& database)
    {
        std::map<qint64, QString> records;
        db::Table table(database, pluTableName());
        table.open();
        for (bool more = table.first(); more; more = table.next())
            records[table.value(QStringLiteral("PLU Num")).toLongLong()] =
                table.value(QStringLiteral("Register Record")).toString();
        return records;
    }

};

TEST_F(PluTextRoundTrip, ExportEmptyImportAndSendGivesTheRegisterItsOwnRecords)
{
    std::vector<sim::Sharp750Tables::Plu> plus;
    for (int i = 1; i <= kPluCount; ++i)
        plus.push_back({qint64(i) * 3, 1 + i % 20, qint64(i) * 29 % 100000,
                        QByteArray("ITEM ") + QByteArray::number(i)});
    m_tables.setPlus(plus);
    m_tables.installInto(m_reg);

    // The PLU records take their widths from the file allocation: both in one session.
    queue<tActnPrgRec>(kFileAllocClass, QStringLiteral("Save a Prog"));
    queue<tActnPrgRec>(kPluClass, QStringLiteral("Save a Prog"));
    ASSERT_TRUE(runSession(2));
    ASSERT_EQ(results, (std::vector<int>{2, 2}));

    db::Database* database = settings::OpenProgDatabase();
    ASSERT_NE(database, nullptr);
    const QString table = pluTableName();
    ASSERT_EQ(pluRows(*database), kPluCount);
    const std::map<qint64, QString> received = keptRecords(*database);

    const QString fileBase = pluFileBase();
    const std::unique_ptr<db::TTableBackup> backup = editing::ProgramTableBackup(*database);
    backup->ExportTable(table, fileBase);
    const QDir exports(base::paths().programExports());
    EXPECT_TRUE(QFile::exists(exports.filePath(fileBase + QStringLiteral(".txt"))));
    // The records the register sent are kept with each row, their bytes in the BLOB file.
    EXPECT_EQ(QFile(exports.filePath(fileBase + QStringLiteral(".mem"))).size(),
              qint64(kPluCount) * sim::Sharp750Tables::kPluRecordChars);

    database->emptyTable(table);
    ASSERT_EQ(pluRows(*database), 0);
    backup->ImportTable(table, fileBase);
    ASSERT_EQ(pluRows(*database), kPluCount);
    EXPECT_EQ(keptRecords(*database), received);

    queue<tActnPrgSnd>(kPluClass, QStringLiteral("Send a Prog"));
    ASSERT_TRUE(runSession(3));
    ASSERT_EQ(results, (std::vector<int>{2, 2, 2}));
    ASSERT_EQ(m_reg.receivedTables().size(), 1u);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // The data blocks match what the register first sent, record for record; the header blocks
    // differ by their direction.
    const std::vector<QByteArray> registerBlocks = m_tables.tableBlocks(sim::Sharp750Tables::kPluCode);
    const std::vector<QByteArray>& sentBlocks = m_reg.receivedTables()[0];
    ASSERT_EQ(sentBlocks.size(), registerBlocks.size());
    EXPECT_TRUE(std::equal(sentBlocks.begin() + 1, sentBlocks.end(), registerBlocks.begin() + 1));
    EXPECT_EQ(sim::Sharp750Tables::plusInSend(sentBlocks), plus);
}

} // namespace
