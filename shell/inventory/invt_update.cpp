/*
 * Decides which polls are still to be exported, turns a poll into scaled whole numbers and appends
 * it to the output file. OpenTables must run first: it makes and opens the tables and rebuilds the
 * work list on which the exports depend. ExportCurrent and UpdateAll both go through ExportPoll,
 * which gathers the poll in memory, checks it, writes the file and then updates the tables in one
 * transaction. The methods share the cursors of the open tables, so a search in one method moves
 * the position that another one sees.
 */
#include "shell/inventory/invt_update.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/export_traits.h"
#include "core/settings/settings_file.h"
#include "platform/base/decimal.h"
#include "platform/base/latin1.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/ensure_table.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/prompter.h"
#include "shell/inventory/dta_file.h"

#include <QVariantList>

#include <vector>

namespace invt {

namespace {

using base::str;

const QString kReportName = str(allpolls::kReportName);
const QString kPollType = str(allpolls::kPollType);
const QString kPolledArea = str(allpolls::kPolledArea);
const QString kPollId = str(allpolls::kPollId);
const QString kPollDate = str(allpolls::kPollDate);
const QString kEcrDate = str(allpolls::kEcrDate);
const QString kMachineId = str(allpolls::kMachineId);
const QString kStoreNumber = str(allpolls::kStoreNumber);
const QString kMachineNumber = str(allpolls::kMachineNumber);

// The five values that tell one poll from another whatever its ID.
const QStringList& pollIdentity()
{
    // The order matters: it is the field order of the primary key in Updated, and identityOf lists
    // its values in the same order for findKey.
    static const QStringList fields{kPollDate, kEcrDate, kMachineId, kStoreNumber, kMachineNumber};
    return fields;
}

void addIdentityFields(db::TableDef& d)
{
    using db::FieldKind;
    d.fields.push_back({kPollDate, FieldKind::Timestamp, 0, false, {}});
    d.fields.push_back({kEcrDate, FieldKind::Timestamp, 0, false, {}});
    d.fields.push_back({kMachineId, FieldKind::Alpha, 24, false, {}});
    d.fields.push_back({kStoreNumber, FieldKind::LongInt, 0, false, {}});
    d.fields.push_back({kMachineNumber, FieldKind::LongInt, 0, false, {}});
}

db::IndexDef primaryOn(QStringList fields)
{
    db::IndexDef index;
    index.fields = std::move(fields);
    index.primary = true;
    return index;
}

QVariantList identityOf(const db::Table& table)
{
    QVariantList values;
    for (const QString& field : pollIdentity())
        values << table.value(field);
    return values;
}

QString settingsPath()
{
    return base::paths().settingsFile(settings::SettingsFileName(settings::GetDataAlias()));
}

std::optional<qint64> scaled(const QVariant& value, int places)
{
    if (value.isNull())
        return 0;
    const std::optional<base::Decimal> decimal = base::Decimal::fromDouble(value.toDouble(), places);
    if (!decimal)
        return std::nullopt;
    return decimal->units();
}

// Throws DtaRangeError for a value that has no exact scaled form.
qint64 scaledOrRefused(const QVariant& value, int places, const QString& name)
{
    const std::optional<qint64> units = scaled(value, places);
    if (!units)
        throw DtaRangeError(QStringLiteral("Value for %1 is out of range.").arg(name).toStdString());
    return *units;
}

} // namespace

const db::TableDef& InventoryUpdateTableDef()
{
    // Built once, on the first call; later calls return the same object, and OpenTables relies on
    // that when it compares addresses.
    static const db::TableDef def = [] {
        db::TableDef d;
        d.name = QStringLiteral("Q9InventoryUpdate");
        d.fields.push_back({kReportName, db::FieldKind::Alpha, 24, false, {}});
        d.fields.push_back({kPollType, db::FieldKind::Alpha, 16, false, {}});
        d.fields.push_back({kPolledArea, db::FieldKind::Alpha, 16, false, {}});
        d.indexes.push_back(primaryOn({kReportName}));
        return d;
    }();
    return def;
}

const db::TableDef& UpdatedTableDef()
{
    static const db::TableDef def = [] {
        db::TableDef d;
        d.name = QStringLiteral("Updated");
        addIdentityFields(d);
        d.indexes.push_back(primaryOn(pollIdentity()));
        return d;
    }();
    return def;
}

const db::TableDef& UpdatableTableDef()
{
    static const db::TableDef def = [] {
        db::TableDef d;
        d.name = QStringLiteral("Updatable");
        d.fields.push_back({kPollId, db::FieldKind::LongInt, 0, false, {}});
        addIdentityFields(d);
        d.indexes.push_back(primaryOn(QStringList{kPollId} + pollIdentity()));
        return d;
    }();
    return def;
}

QString ReadFileOnRecord()
{
    ini::IniFile file;
    // A settings file that cannot be loaded and a missing key give the same answer, the marker
    // text, so callers have one case to test.
    if (!file.load(settingsPath()))
        return str(kNoFileOnRecord);
    return file.readString(str(kSettingsSection), str(kFileNameKey), str(kNoFileOnRecord));
}

void WriteFileOnRecord(const QString& fileName)
{
    settings::OpenSettingsFile(str(kSettingsSection))->writeString(str(kFileNameKey), fileName);
}

// ---- TdmInvtUpdate ----

TdmInvtUpdate::TdmInvtUpdate(db::Database& database)
    : m_database(database),
      m_allPolls(std::make_unique<db::Table>(database, str(allpolls::kTableName))),
      m_invtUpdate(std::make_unique<db::Table>(database, InventoryUpdateTableDef().name)),
      m_updated(std::make_unique<db::Table>(database, UpdatedTableDef().name)),
      m_updatable(std::make_unique<db::Table>(database, UpdatableTableDef().name))
{
}

TdmInvtUpdate::~TdmInvtUpdate() = default;

void TdmInvtUpdate::OpenTables()
{
    for (const db::TableDef* def : {&AllPollsTableDef(), &InventoryUpdateTableDef(), &UpdatedTableDef(),
                                    &UpdatableTableDef()}) {
        // Asked before ensureTable, which creates a missing table and would hide that it was new.
        const bool existed = m_database.tableExists(def->name);
        const QString problem = db::ensureTable(m_database, *def);
        if (!problem.isEmpty())
            throw db::RestructureFailed(problem);
        // Seeded when just created, so an existing selection is left alone, even an empty one.
        if (!existed && def == &InventoryUpdateTableDef()) {
            // A new selection table qualifies the resetting PLU reports of the first area.
            db::Table seed(m_database, def->name);
            seed.open();
            seed.append();
            seed.setValue(kReportName, QStringLiteral("PLU"));
            seed.setValue(kPollType, QStringLiteral("Z"));
            seed.setValue(kPolledArea, QStringLiteral("AREA 1"));
            seed.post();
        }
    }
    m_allPolls->open();
    m_invtUpdate->open();
    m_updated->open();
    // The work list is thrown away and built afresh at each opening, so it reflects the polls and
    // the Updated table as they are now.
    m_database.emptyTable(UpdatableTableDef().name);
    m_updatable->open();
    fillUpdatable();
}

// Copies to the work list each poll that matches the first selection row and whose identity is not
// in Updated. With no selection row the list stays empty.
void TdmInvtUpdate::fillUpdatable()
{
    if (!m_invtUpdate->first())
        return;
    const QVariantList wanted{m_invtUpdate->value(kReportName), m_invtUpdate->value(kPollType),
                              m_invtUpdate->value(kPolledArea)};
    m_allPolls->setIndexName(str(allpolls::kInventoryUpdateIndex));
    // The same values serve as lower and upper bound, which narrows the table to exact matches on
    // report name, type and area under this index.
    m_allPolls->setRange(wanted, wanted);
    db::Transaction transaction(m_database);
    for (bool more = m_allPolls->first(); more; more = m_allPolls->next()) {
        const QVariantList identity = identityOf(*m_allPolls);
        if (m_updated->findKey(identity))
            continue;
        m_updatable->append();
        m_updatable->setValue(kPollId, m_allPolls->value(kPollId));
        for (int i = 0; i < pollIdentity().size(); ++i)
            m_updatable->setValue(pollIdentity()[i], identity[i]);
        m_updatable->post();
    }
    transaction.commit();
    // Range and index are undone because ExportPoll looks up polls by ID in this same table and
    // must not be held to either.
    m_allPolls->cancelRange();
    m_allPolls->setIndexName(QString());
    m_updatable->first();
}

TdmInvtUpdate::Outcome TdmInvtUpdate::ExportCurrent(const QString& fileName)
{
    // ExportPoll tests for an empty list before it looks at the ID, so the 0 is just a filler that
    // brings up its message.
    if (m_updatable->isEmpty())
        return ExportPoll(0, fileName);
    const QVariant pollId = m_updatable->value(kPollId);
    if (pollId.isNull())
        return Outcome::NotFound;
    return ExportPoll(qint32(pollId.toLongLong()), fileName);
}

// Runs in a fixed order: find the poll, gather and check it, write the file, then update the
// tables. Each early return comes before the tables are changed, so a poll that fails stays on the
// list.
TdmInvtUpdate::Outcome TdmInvtUpdate::ExportPoll(qint32 pollId, const QString& fileName)
{
    ui::Prompter& prompter = ui::prompter();
    if (m_updatable->isEmpty()) {
        prompter.information(QStringLiteral("No more non-updated polls."));
        return Outcome::NoPolls;
    }
    // A hit also places the cursor on the poll; the header fields and the identity below are read
    // from that row.
    if (!m_allPolls->findKey({pollId})) {
        prompter.information(QStringLiteral("Not Found"));
        return Outcome::NotFound;
    }
    // The report class states where its PLU sales are.
    const std::optional<pollexport::InventorySource> source =
        pollexport::InventorySourceOf(m_allPolls->value(str(allpolls::kEcrRptClass)).toString());
    if (!source || !m_database.tableExists(source->table)) {
        prompter.information(QStringLiteral("Table Error"));
        return Outcome::TableError;
    }

    // The poll is put together in memory and checked as a whole first, so a bad value in the last
    // row refuses it before the file is opened.
    DtaPoll poll;
    try {
        poll.header.storeNumber = m_allPolls->value(kStoreNumber).toLongLong();
        poll.header.machineNumber = m_allPolls->value(kMachineNumber).toLongLong();
        poll.header.machineId = m_allPolls->value(kMachineId).toString();
        poll.header.ecrDate = m_allPolls->value(kEcrDate).toDateTime().date();
        poll.header.pollDate = m_allPolls->value(kPollDate).toDateTime();
        poll.header.zCounter = m_allPolls->value(str(allpolls::kZCounter)).toLongLong();

        db::Table rows(m_database, source->table);
        rows.open();
        rows.setIndexFieldNames({kPollId});
        rows.setRange({pollId}, {pollId});
        for (bool more = rows.first(); more; more = rows.next()) {
            DtaItem item;
            // Quantity comes first so that rows without one drop out before their other fields are
            // looked at. A null quantity scales to 0 and is skipped too, and a bad amount in such
            // a row does not refuse the poll.
            item.quantityThousandths = scaledOrRefused(rows.value(source->quantityField), 3, source->quantityField);
            if (item.quantityThousandths == 0)
                continue;
            item.amountCents = scaledOrRefused(rows.value(source->amountField), 2, source->amountField);
            item.pluNumber = scaledOrRefused(rows.value(source->pluNumberField), 0, source->pluNumberField);
            poll.items.push_back(item);
        }
        CheckDtaPoll(poll);
    } catch (const DtaRangeError& error) {
        prompter.error(QString::fromUtf8(error.what()));
        return Outcome::Refused;
    }

    try {
        DtaFile file(fileName);
        file.AppendPoll(poll);
    } catch (const DtaRangeError& error) {
        prompter.error(QString::fromUtf8(error.what()));
        return Outcome::Refused;
    } catch (const DtaOpenError&) {
        // Both kinds of file failure return FileFailed, the one outcome that makes UpdateAll stop.
        prompter.information(QStringLiteral("File Was Not Opened Correctly"));
        return Outcome::FileFailed;
    } catch (const DtaFileError& error) {
        prompter.error(QString::fromUtf8(error.what()));
        return Outcome::FileFailed;
    }

    // The entry in Updated and the removal from the work list are committed together, and after
    // the file was written: had they come first, a failed write would leave a poll marked as
    // exported.
    db::Transaction transaction(m_database);
    const QVariantList identity = identityOf(*m_allPolls);
    // The same poll read again under another ID was written once already.
    if (!m_updated->findKey(identity)) {
        m_updated->append();
        for (int i = 0; i < pollIdentity().size(); ++i)
            m_updated->setValue(pollIdentity()[i], identity[i]);
        m_updated->post();
    }
    if (m_updatable->locate({kPollId}, {pollId}))
        m_updatable->deleteRecord();
    transaction.commit();
    return Outcome::Exported;
}

void TdmInvtUpdate::UpdateAll(const QString& fileName)
{
    // The IDs are copied first because ExportPoll deletes rows from the list and moves its cursor,
    // which would upset a loop over the table itself.
    std::vector<qint32> pollIds;
    for (bool more = m_updatable->first(); more; more = m_updatable->next())
        pollIds.push_back(qint32(m_updatable->value(kPollId).toLongLong()));
    if (pollIds.empty()) {
        ExportPoll(0, fileName);
        return;
    }
    for (const qint32 pollId : pollIds) {
        if (ExportPoll(pollId, fileName) == Outcome::FileFailed)
            break;
    }
    m_updatable->first();
}

} // namespace invt
