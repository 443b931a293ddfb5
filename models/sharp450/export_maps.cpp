#include "core/model/export_maps.h"
#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "models/common/export_maps.h"
#include "models/sharp450/tecr_sharp450.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <stdexcept>

namespace {

const QString kPluReport450 = QStringLiteral("tEcrRptSharp450PLU");
const QString kUpcReport450 = QStringLiteral("tEcrRptSharp450UPCEAN");

// The "Report Name" of a poll; empty for a poll the index does not hold.
QString reportNameOfPoll(const QString& pollId)
{
    const qint32 id = exportmaps::PollIdFromText(pollId);
    db::Database* database = OpenDataDatabase();
    if (database == nullptr)
        throw std::runtime_error("The data folder cannot be opened.");
    if (!database->tableExists(QString::fromLatin1(allpolls::kTableName)))
        return {};
    db::Query query(*database);
    query.prepare(QStringLiteral("select %1 from %2 where %3 = ?")
                      .arg(db::Query::quoteIdentifier(QString::fromLatin1(allpolls::kReportName)),
                           db::Query::quoteIdentifier(QString::fromLatin1(allpolls::kTableName)),
                           db::Query::quoteIdentifier(QString::fromLatin1(allpolls::kPollId))));
    query.bind(0, id);
    query.exec();
    return query.next() ? query.value(0).toString() : QString();
}

} // namespace

PLUPrgFields tEcrSharp450::GetPLUPrgFields() const
{
    // The PLU and UPC/EAN tables share their field names; each keys by its own code field.
    return sharp::ItemPrgFields("tEcrPrgSharp450PLU", "PLU Code", {QStringLiteral("Price")}, 6);
}

PLUPrgFields tEcrSharp450::GetUPCPrgFields() const
{
    return sharp::ItemPrgFields("tEcrPrgSharp450UPCEAN", "UPCEAN Code", {QStringLiteral("Price")}, 14);
}

PLURptFields tEcrSharp450::GetPLURptFields() const
{
    return {kPluReport450, QStringLiteral("PLU"), {}, QStringLiteral("Quantity"), QStringLiteral("Amount"), {}, {}};
}

PLURptFields tEcrSharp450::GetPLURptFieldsOfPoll(const QString& pollId) const
{
    const QString name = reportNameOfPoll(pollId).toUpper();
    // Of the UPC/EAN reports only the items' first price level is answered.
    if (name.contains(QLatin1String("UPC")))
        return {kUpcReport450, QStringLiteral("UPCEAN"), QStringLiteral("Level"), QStringLiteral("Quantity"),
                QStringLiteral("Amount"), {}, {}};
    if (name.contains(QLatin1String("PLU")))
        return GetPLURptFields();
    // A poll of no item report names no report: the answer is "0".
    return {};
}

QStringList tEcrSharp450::GetPLURptClasses() const
{
    return {kPluReport450, kUpcReport450};
}

void tEcrSharp450::GetPLUList(QStringList& lines) const
{
    // The PLUs, then the UPC/EAN items, counted together.
    tEcrSharp::GetPLUList(lines);
    if (FindPrgByClass(GetUPCPrgFields().prgClass.toLatin1()) == nullptr)
        return;
    QStringList items;
    GetUPCList(items);
    lines[0] = QString::number(lines.value(0).toLongLong() + items.value(0).toLongLong());
    lines << items.mid(1);
}

FnclRptFields tEcrSharp450::GetFnclRptFields() const
{
    return sharp::FinancialFields("tEcrRptSharp450Transaction", sharp450::FinancialCodes());
}

GroupPrgFields tEcrSharp450::GetGroupPrgFields() const
{
    return {QStringLiteral("tEcrPrgSharp450Dept"), QStringLiteral("Dept Code"), QStringLiteral("Descriptor")};
}

GroupRptFields tEcrSharp450::GetGroupRptFields() const
{
    return sharp::DeptRptFields("tEcrRptSharp450Department");
}
