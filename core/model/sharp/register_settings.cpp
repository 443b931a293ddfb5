/*
 * Keeps, per machine ID, a row in the program database with the fractional-quantity flag last
 * learnt from that register. Learn writes the flag with the model class and program set it was
 * learnt under, and Known gives it back only while both still match, so a change of either makes
 * the row stale without a deletion. Learn alone creates the table; the other calls that use it
 * treat a missing table as nothing known. The table is opened afresh for each call, so no state is
 * held between them.
 */
#include "core/model/sharp/register_settings.h"

#include "core/model/polls/all_polls.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "platform/db/database.h"
#include "platform/db/ensure_table.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <memory>

namespace {

const QString kMachineId = QStringLiteral("Machine Id");
const QString kModel = QStringLiteral("Model");
const QString kProgramSet = QStringLiteral("Program Set");
const QString kFractional = QStringLiteral("Fractional Quantity");

// Models for which no machine is found share the one row under the empty ID; Known tells them
// apart only by class name and program set.
QString machineIdOf(const tEcr* ecr)
{
    const std::optional<PollMachine> machine = MachineOfModel(ecr);
    return machine ? machine->machineId : QString();
}

// The table of what the registers hold; nullptr when there is none yet and `make` is false, or
// when the program database cannot be opened.
std::unique_ptr<db::Table> openFacts(bool make)
{
    db::Database* database = tEcrPrg::ProgDatabase();
    if (database == nullptr)
        return nullptr;
    if (make) {
        // The table is brought to TableDef() before it is opened. A problem here is thrown, while
        // a database that cannot be opened only gives nullptr.
        if (const QString problem = db::ensureTable(*database, RegisterSettings::TableDef());
            !problem.isEmpty())
            throw db::RestructureFailed(problem);
    } else if (!database->tableExists(QString::fromLatin1(RegisterSettings::kTableName))) {
        return nullptr;
    }
    auto table = std::make_unique<db::Table>(*database, QString::fromLatin1(RegisterSettings::kTableName));
    table->open();
    return table;
}

} // namespace

const db::TableDef& RegisterSettings::TableDef()
{
    static const db::TableDef def = [] {
        db::TableDef d;
        d.name = QString::fromLatin1(kTableName);
        d.fields = {{kMachineId, db::FieldKind::Alpha, 31},
                    {kModel, db::FieldKind::Alpha, 63},
                    {kProgramSet, db::FieldKind::Alpha, 255},
                    {kFractional, db::FieldKind::Logical}};
        // The machine ID alone is the primary key, which is why findKey is given a single value
        // throughout.
        d.indexes = {{.name = {}, .fields = {kMachineId}, .primary = true}};
        return d;
    }();
    return def;
}

RegisterSettings RegisterSettings::InTable(db::Table& table)
{
    if (!table.first() || table.fieldIndex(kFractional) < 0)
        return {};
    const QVariant flag = table.value(kFractional);
    // Null is tested first because toBool() turns a null into false, and a blank flag must stay
    // distinct from false.
    return {flag.isNull() ? QVariant() : QVariant(flag.toBool())};
}

std::optional<RegisterSettings> RegisterSettings::Known(const tEcr* ecr)
{
    const tEcrPrg* srv = tEcrSharp::SrvOf(ecr);
    if (srv == nullptr)
        return std::nullopt;
    const std::unique_ptr<db::Table> facts = openFacts(false);
    if (facts == nullptr || !facts->findKey({machineIdOf(ecr)}))
        return std::nullopt;
    // Learnt of another model, or for the tables of another program set: not this register's
    // settings as the machine now stands.
    if (facts->value(kModel).toString() != QString::fromLatin1(ecr->ClassName()) ||
        !db::sameName(facts->value(kProgramSet).toString(), srv->GetPrgId()))
        return std::nullopt;
    const QVariant flag = facts->value(kFractional);
    // A row with a blank flag still gives settings, holding null; std::nullopt is kept for a
    // register of which nothing is known.
    return RegisterSettings{flag.isNull() ? QVariant() : QVariant(flag.toBool())};
}

void RegisterSettings::Learn(const tEcr* ecr, const RegisterSettings& settings)
{
    const tEcrPrg* srv = tEcrSharp::SrvOf(ecr);
    if (srv == nullptr)
        return;
    const std::unique_ptr<db::Table> facts = openFacts(true);
    if (facts == nullptr)
        return;
    const QString machineId = machineIdOf(ecr);
    // An existing row is overwritten whole, model and program set included, so an outdated row
    // becomes valid again.
    if (facts->findKey({machineId}))
        facts->edit();
    else
        facts->append();
    facts->setValue(kMachineId, machineId);
    facts->setValue(kModel, QString::fromLatin1(ecr->ClassName()));
    facts->setValue(kProgramSet, srv->GetPrgId());
    facts->setValue(kFractional, settings.fractionalQuantity);
    facts->post();
}

void RegisterSettings::Forget(const QString& machineId)
{
    const std::unique_ptr<db::Table> facts = openFacts(false);
    if (facts != nullptr && facts->findKey({machineId}))
        facts->deleteRecord();
}

void RegisterSettings::Rename(const QString& from, const QString& to)
{
    // Without this return the row would be deleted as a leftover of `to` and then not be found
    // under `from`.
    if (from == to)
        return;
    const std::unique_ptr<db::Table> facts = openFacts(false);
    if (facts == nullptr)
        return;
    db::Database* database = tEcrPrg::ProgDatabase();
    db::Transaction transaction(*database);
    // A row already under `to` must go first, since the primary key allows one row per ID. It goes
    // even when `from` has no row, leaving `to` unknown; the transaction joins both steps.
    if (facts->findKey({to}))
        facts->deleteRecord();
    if (facts->findKey({from})) {
        facts->edit();
        facts->setValue(kMachineId, to);
        facts->post();
    }
    transaction.commit();
}
