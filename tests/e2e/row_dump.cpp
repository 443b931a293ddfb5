/*
 * Walks chosen database tables row by row and appends each row as one line of compact JSON to the
 * file an environment variable names. Both entry points build a Dump first and return when it has
 * no open file, so a run without the variable opens no database here. Dump tags its lines with the
 * running test's name, turns fields into JSON through jsonValue and skips tables already recorded
 * for that test. The record is static, so it outlives each Dump and links separate calls made
 * within one test of one process.
 */
#include "tests/e2e/row_dump.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

namespace e2e {

namespace {

QJsonValue jsonValue(const db::FieldDef& def, const QVariant& value)
{
    // Asked before any conversion: a null integer variant would otherwise convert to 0, and a
    // blank field would look like a stored zero.
    if (!value.isValid() || value.isNull())
        return QJsonValue::Null;
    // The column's declared kind decides before the value's own type, so a blob goes out as hex
    // even when the driver hands it over as text.
    if (db::isBlobKind(def.kind))
        return QJsonObject{{QStringLiteral("hex"), QString::fromLatin1(value.toByteArray().toHex())}};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return value.toTime().toString(Qt::ISODateWithMs);
    case QMetaType::QByteArray:
        // Bytes in a column not declared as a blob also go out as hex, since toString would decode
        // them as UTF-8 and could lose some.
        return QJsonObject{{QStringLiteral("hex"), QString::fromLatin1(value.toByteArray().toHex())}};
    default:
        return value.toString();
    }
}

QString currentCase()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // GoogleTest answers null when no test is running; the case is then an empty string.
    return test == nullptr ? QString()
                           : QStringLiteral("%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                         QString::fromUtf8(test->name()));
}

// The file the rows go to, and the tables of the current case already in it (lower case).
class Dump
{
public:
    Dump() : m_case(currentCase())
    {
        const QString path = qEnvironmentVariable("KERVALE_E2E_DUMP");
        if (path.isEmpty())
            return;
        m_out.setFileName(path);
        if (!m_out.open(QIODevice::WriteOnly | QIODevice::Append)) {
            ADD_FAILURE() << "KERVALE_E2E_DUMP: " << path.toStdString() << ": " << m_out.errorString().toStdString();
            return;
        }
        // The first Dump of a new test empties the record, while a later Dump in the same test
        // keeps it and so still skips the tables written earlier.
        if (dumped().first != m_case)
            dumped() = {m_case, {}};
    }

    bool isOpen() const { return m_out.isOpen(); }

    void table(db::Database& database, const QString& name)
    {
        // A table that does not exist yet is left unrecorded, so a later call in the same test can
        // still write it once it has been made.
        if (!database.tableExists(name) || dumped().second.contains(name.toLower()))
            return;
        dumped().second.insert(name.toLower());
        db::Table table(database, name);
        table.open();
        const db::TableDef def = database.actualDef(name);
        for (bool more = table.first(); more; more = table.next()) {
            QJsonObject row;
            for (int i = 0; i < table.fieldCount(); ++i) {
                db::Field field = table.field(i);
                const db::FieldDef* fieldDef = def.field(field.name());
                row.insert(field.name(), jsonValue(fieldDef != nullptr ? *fieldDef : db::FieldDef{}, field.value()));
            }
            const QJsonObject line{{QStringLiteral("case"), m_case},
                                   {QStringLiteral("table"), table.name()},
                                   {QStringLiteral("row"), row}};
            m_out.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        }
    }

private:
    // The case whose tables are recorded, and those tables.
    static std::pair<QString, QSet<QString>>& dumped()
    {
        static std::pair<QString, QSet<QString>> tables;
        return tables;
    }

    QString m_case;
    QFile m_out;
};

} // namespace

void dumpStoredRows(const tEcr& model)
{
    Dump dump;
    if (!dump.isOpen())
        return;
    // A database that does not open skips its own tables only; the other one is still tried.
    if (db::Database* data = OpenDataDatabase()) {
        dump.table(*data, QString::fromLatin1(allpolls::kTableName));
        // Reports and programs are counted from 1, so the loop includes the count itself.
        for (qint32 i = 1; i <= model.RptCount(); ++i)
            dump.table(*data, model.Rpt(i)->ReportTableDef().name);
    }
    if (db::Database* programs = settings::OpenProgDatabase()) {
        for (qint32 i = 1; i <= model.PrgCount(); ++i)
            dump.table(*programs, model.Prg(i)->ProgramTableName());
    }
}

void dumpProgramRows(const tEcr& model, const QList<QByteArray>& programClasses)
{
    Dump dump;
    if (!dump.isOpen())
        return;
    if (db::Database* programs = settings::OpenProgDatabase()) {
        for (const QByteArray& programClass : programClasses) {
            // A class the model does not have is passed over without failing the test.
            if (const tEcrPrg* prg = model.FindPrgByClass(programClass))
                dump.table(*programs, prg->ProgramTableName());
        }
    }
}

} // namespace e2e
