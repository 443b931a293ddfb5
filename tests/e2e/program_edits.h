#pragma once

#include <QString>

namespace e2e {

// KERVALE_E2E_EDIT: the user's next step after the receives, a list separated by ";" of
// "<program class>:<field>=<value>" changes to the program tables of the stored machine
// `machineId`, each made as a maintenance form makes it: on the table's first row, or on the row
// the form gives a table still empty, posted and nothing sent. The table then holds a change made
// here. False, with the reason in `error`, at the first change that names no program of the
// model, no field of its table, or a value the field does not take; nothing when it is unset.
bool applyEditsFromEnvironment(const QString& machineId, QString* error);

} // namespace e2e
