/*
 * Answers from the saved stamps and the table's rows whether a send has anything to carry, and
 * words the question for an empty table. The stamps are tried first, so the table is opened only
 * when none of them settles it.
 */
#include "core/model/send_all.h"

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

bool HoldsNothingToSendAll(const tEcrPrg& prg)
{
    if (prg.LastSvd().isValid())
        return false;
    // An append or changes-only program shares the table of the program that is saved.
    const QString tableName = prg.ProgramTableName();
    // Programs count from 1. A program without an owner is judged by its own stamp and rows alone.
    if (const tEcr* model = prg.Owner()) {
        for (qint32 i = 1; i <= model->PrgCount(); ++i) {
            const tEcrPrg* other = model->Prg(i);
            if (other->LastSvd().isValid() && db::sameName(other->ProgramTableName(), tableName))
                return false;
        }
    }
    return HoldsNoRows(prg);
}

// No database at all gives the same answer as a missing table: true.
bool HoldsNoRows(const tEcrPrg& prg)
{
    const QString tableName = prg.ProgramTableName();
    db::Database* database = tEcrPrg::ProgDatabase();
    if (database == nullptr || !database->tableExists(tableName))
        return true;
    db::Table table(*database, tableName);
    table.open();
    return table.isEmpty();
}

QString EmptySendQuestion(const tEcrPrg& prg)
{
    return QStringLiteral("%1 holds no rows: sending it clears the register's own %1 table.\n\nSend it all the same?")
        .arg(prg.PrgName());
}
