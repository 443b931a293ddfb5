/*
 * Turns the edit list in an environment variable into posted changes on a machine's program
 * tables. Entries are handled in order, each parsed, matched to a program and written before the
 * next is looked at. The first failure ends the run with a message, and edits posted before it are
 * not undone here.
 */
#include "tests/e2e/program_edits.h"

#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "platform/db/table.h"

#include <QStringList>

#include <exception>
#include <memory>

namespace e2e {

bool applyEditsFromEnvironment(const QString& machineId, QString* error)
{
    const QStringList edits =
        qEnvironmentVariable("KERVALE_E2E_EDIT").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (edits.isEmpty())
        return true;
    const std::unique_ptr<tMachine> machine = FindMachine(machineId);
    for (const QString& edit : edits) {
        // In "A:B=5" the colon is at 1 and the equals sign at 3, so the entry passes; "A:=5" gives
        // 2, not above colon + 1, and is refused for its empty field. A missing sign gives -1 and
        // is refused too. Later "=" characters stay in the value, which may be empty.
        const qsizetype colon = edit.indexOf(QLatin1Char(':'));
        const qsizetype equals = edit.indexOf(QLatin1Char('='), colon + 1);
        if (colon <= 0 || equals <= colon + 1) {
            *error =
                QStringLiteral("KERVALE_E2E_EDIT: \"%1\" is not <program class>:<field>=<value>").arg(edit);
            return false;
        }
        const QByteArray programClass = edit.left(colon).trimmed().toLatin1();
        const QString field = edit.mid(colon + 1, equals - colon - 1).trimmed();
        const QString value = edit.mid(equals + 1).trimmed();
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(programClass);
        if (prg == nullptr) {
            *error = QStringLiteral("KERVALE_E2E_EDIT: the model has no program %1")
                         .arg(QString::fromLatin1(programClass));
            return false;
        }
        try {
            db::Table& table = prg->OpenTable();
            // Checked before the row enters edit or append, so an unknown field leaves no
            // half-made change.
            if (table.fieldIndex(field) < 0)
                throw std::invalid_argument("no field " + field.toStdString() + " in " +
                                            table.name().toStdString());
            if (table.first())
                table.edit();
            else
                table.append();
            table.setValue(field, value);
            table.post();
            prg->CloseTable();
        } catch (const std::exception& e) {
            // A throw skips the close above, so the table is closed here before returning.
            prg->CloseTable();
            *error = QStringLiteral("KERVALE_E2E_EDIT: %1").arg(QString::fromUtf8(e.what()));
            return false;
        }
    }
    return true;
}

} // namespace e2e
