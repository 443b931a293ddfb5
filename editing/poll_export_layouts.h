#pragma once

#include "core/model/polls/export_traits.h"

#include <QDate>
#include <QString>

namespace db {
class TTableBackup;
} // namespace db

// The poll export layouts: the rows of one poll of a report table as lines for outside programs
// (inventory, accounting and food-cost systems), written through a TTableBackup's poll frame
// (its database, WorkDir and BLOB file; see TTableBackup::ExportPollLines). "The fields after
// the first" are every field but "Poll Id" (field 0). Values are joined by single commas,
// nothing is quoted, and no line ends in a comma.
namespace editing {

// All fields.
void ExportPollRows(db::TTableBackup& backup, const QString& TableName, qint64 PollId,
                    const QString& FileName);
// Store,Machine,Date,ZCounter, then the fields after the first.
void ExportPollByLocation(db::TTableBackup& backup, const QString& TableName, qint64 PollId, qint64 Store,
                          qint64 Machine, qint64 ZCounter, const QDate& Date, const QString& FileName);
// ReportName,Store,Machine,Date,ZCounter, then the fields after the first.
void ExportPollByRptType(db::TTableBackup& backup, const QString& TableName, const QString& ReportName,
                         qint64 PollId, qint64 Store, qint64 Machine, qint64 ZCounter, const QDate& Date,
                         const QString& FileName);
// Store,Machine,Date,ZCounter,PollType,PolledArea, then the fields after the first.
void ExportPollByArea(db::TTableBackup& backup, const QString& TableName, qint64 PollId, qint64 Store,
                      qint64 Machine, qint64 ZCounter, const QString& PollType, const QString& PolledArea,
                      const QDate& Date, const QString& FileName);
// Store,Machine,Date,PollId, then the fields after the first.
void ExportPollFoodTrak(db::TTableBackup& backup, const QString& TableName, qint64 PollId, qint64 Store,
                        qint64 Machine, const QDate& Date, const QString& FileName);
// Store,Machine,Date,PollId, "Number" twice, "Desc", "Amount", "Count", "Promo", "Waste",
// then 0,0,0.
void ExportPollFoodTrakSam(db::TTableBackup& backup, const QString& TableName, qint64 PollId, qint64 Store,
                           qint64 Machine, const QDate& Date, const QString& FileName);
// Store,Machine,Date,PollId, "PLU Code" twice, "Description", "Total", "Count", then 0,0,0,0,0.
void ExportPollFoodTrakSam600(db::TTableBackup& backup, const QString& TableName, qint64 PollId, qint64 Store,
                              qint64 Machine, const QDate& Date, const QString& FileName);
// Fixed 48 characters: PLU (4), ",", name (16), ",", signed quantity (9), ",", signed
// amount (16). A name longer than 16 characters is cut to 16. Store, machine and date are
// not written.
void ExportPollFoodTrak2(db::TTableBackup& backup, const QString& TableName, qint64 PollId, qint64 Store,
                         qint64 Machine, const QDate& Date, const QString& FileName);
// Key,Count from the two fields the report class states for its model; no fields fail at the
// poll's first row. Store, machine and date are not written.
void ExportPollDenView(db::TTableBackup& backup, const QString& TableName, qint64 PollId, qint64 Store,
                       qint64 Machine, const QDate& Date, const QString& FileName,
                       const pollexport::DenViewFields& Fields);

} // namespace editing
