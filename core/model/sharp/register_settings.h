#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class tEcr;
class tEcrPrg;
namespace db {
class Table;
struct TableDef;
} // namespace db

// What a register holds of its own settings that decode and encode its figures: the
// "Fractional Quantity" of its system parameters, which says whether it counts quantities in
// thousandths. It is a fact about that register, kept for its machine apart from the program
// tables: the system-parameter table is the user's, and may hold settings not yet sent.
//
// It is learnt from a read of the system parameters, or set by a send of them that went
// through. It holds for the model and the program set it was learnt under: once the machine's
// model or its program set changes, it is unknown again. A machine's is kept in the program
// database under its ID; a model that belongs to no machine keeps its own under an empty ID.
struct RegisterSettings
{
    static constexpr const char* kTableName = "RegisterSettings";

    // "Fractional Quantity" as the register holds it: true, false, or null for a blank flag.
    QVariant fractionalQuantity;

    bool operator==(const RegisterSettings&) const = default;

    // The settings the first row of a system-parameter table holds; a table without rows gives
    // a blank flag.
    static RegisterSettings InTable(db::Table& table);

    // What the register of `ecr`'s machine is known to hold now; nothing when it is unknown, and
    // for a model without system parameters.
    static std::optional<RegisterSettings> Known(const tEcr* ecr);
    // Keeps `settings` as what the register of `ecr`'s machine holds now. Nothing for a model
    // without system parameters.
    static void Learn(const tEcr* ecr, const RegisterSettings& settings);

    // The machine `machineId` is gone, or a new one takes its ID: nothing is known of its
    // register.
    static void Forget(const QString& machineId);
    // The machine `from` is now called `to`: it is the same register.
    static void Rename(const QString& from, const QString& to);

    static const db::TableDef& TableDef();
};
