#include "tests/e2e/row_dump.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace e2e {

namespace {

QJsonValue jsonValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QJsonValue::Null;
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
        return QString::fromLatin1(value.toByteArray().toHex());
    default:
        return value.toString();
    }
}

void dumpTable(db::Database& database, const QString& name, const QString& caseName, QFile& out)
{
    if (!database.tableExists(name))
        return;
    db::Table table(database, name);
    table.open();
    for (bool more = table.first(); more; more = table.next()) {
        QJsonObject row;
        for (int i = 0; i < table.fieldCount(); ++i) {
            db::Field field = table.field(i);
            row.insert(field.name(), jsonValue(field.value()));
        }
        const QJsonObject line{{QStringLiteral("case"), caseName},
                               {QStringLiteral("table"), name},
                               {QStringLiteral("row"), row}};
        out.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    }
}

} // namespace

void dumpStoredRows(const tEcr& model)
{
    const QString path = qEnvironmentVariable("KERVALE_E2E_DUMP");
    if (path.isEmpty())
        return;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) {
        ADD_FAILURE() << "KERVALE_E2E_DUMP: " << path.toStdString() << ": "
                      << out.errorString().toStdString();
        return;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString caseName = test == nullptr
                                 ? QString()
                                 : QStringLiteral("%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                               QString::fromUtf8(test->name()));
    if (db::Database* data = OpenDataDatabase()) {
        dumpTable(*data, QString::fromLatin1(allpolls::kTableName), caseName, out);
        for (qint32 i = 1; i <= model.RptCount(); ++i)
            dumpTable(*data, model.Rpt(i)->ReportTableDef().name, caseName, out);
    }
    if (db::Database* programs = settings::OpenProgDatabase()) {
        for (qint32 i = 1; i <= model.PrgCount(); ++i)
            dumpTable(*programs, model.Prg(i)->ProgramTableName(), caseName, out);
    }
}

} // namespace e2e
