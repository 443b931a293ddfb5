#pragma once

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/database.h"
#include "platform/db/ensure_table.h"
#include "platform/db/table.h"
#include "tests/support/scripted_prompter.h"

#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

// The report table of `report` as an earlier release stored it, `field` `oldWidth` letters wide,
// one row of poll 1 holding `text` there; then opened as the report declares it, twice. The text
// the row holds afterwards (the whole text stays in the backup table the restructure made, and
// the user is told once, from the event loop, which table that is).
inline QString textAfterRestructure(tEcrRpt& report, const QString& field, int oldWidth, const QString& text)
{
    db::Database* database = OpenDataDatabase();
    EXPECT_NE(database, nullptr);
    if (database == nullptr)
        return {};
    db::TableDef stored = report.ReportTableDef();
    for (db::FieldDef& each : stored.fields)
        if (each.name == field)
            each.size = oldWidth;
    EXPECT_TRUE(db::ensureTable(*database, stored).isEmpty());
    {
        db::Table rows(*database, stored.name);
        rows.open();
        rows.append();
        rows.setValue(QStringLiteral("Poll Id"), 1);
        rows.setValue(field, text);
        rows.post();
    }
    const QString backup = db::backupTableName(*database, stored.name);
    testsupport::ScriptedPrompter prompter;
    prompter.expect(
        ui::MessageKind::Information,
        QStringLiteral("The table %1 was changed to the present layout; its rows as they were are kept "
                       "in the table %2.")
            .arg(stored.name, backup),
        ui::Button::Ok);
    const std::unique_ptr<db::Table> rows = OpenRptTable(report);
    EXPECT_TRUE(rows->first());
    const QString after = rows->value(field).toString();
    rows->close();
    OpenRptTable(report)->close();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(prompter.isDone());
    EXPECT_EQ(prompter.shown().size(), 1u) << "told once";
    EXPECT_TRUE(database->tableExists(backup)) << backup.toStdString();
    if (database->tableExists(backup)) {
        db::Table kept(*database, backup);
        kept.open();
        EXPECT_TRUE(kept.first());
        EXPECT_EQ(kept.value(field).toString(), text) << "the backup keeps the whole text";
    }
    return after;
}
