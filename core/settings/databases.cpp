/*
 * Opens and holds two process-wide databases, one for objects and one in the "Program Data"
 * folder, and prepares the data alias, the backup and the table layouts around them. Each opens on
 * first request, and later requests get the same instance until it is closed. When opening throws,
 * the user is told, the application is asked to quit, and the caller gets a null pointer. Notes
 * about changed tables wait in a shared list, which is normally emptied from the event loop.
 */
#include "core/settings/databases.h"

#include "core/settings/settings_file.h"
#include "core/storage/bde_driver.h"
#include "core/storage/object_database.h"
#include "platform/base/paths.h"
#include "platform/db/alias_list.h"
#include "platform/db/data_folder.h"
#include "platform/db/database.h"
#include "platform/db/ensure_table.h"
#include "platform/db/errors.h"
#include "platform/db/table_def.h"
#include "platform/ui/prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QtDebug>

#include <memory>
#include <utility>

namespace settings {

namespace {

struct Globals
{
    std::unique_ptr<TObjectDatabase> objectDatabase;
    int objectDatabaseUsers = 0;
    std::unique_ptr<db::Database> progDatabase;
};

Globals& globals()
{
    static Globals instance;
    return instance;
}

// Opening the data store at start fails hard: the program cannot work without it.
void failHard(const std::exception& e)
{
    ui::prompter().error(QStringLiteral("Got Error: %1.   Can not find DB.  Program will terminate.")
                             .arg(QString::fromUtf8(e.what())));
    // Quitting is only queued, so control still returns to the function that failed and its caller
    // must cope with nullptr until the event loop ends. Without an application object only the
    // message is given.
    if (QCoreApplication::instance() != nullptr)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

// The restructure messages not shown yet, each once.
QStringList& pendingRestructureNotes()
{
    static QStringList texts;
    return texts;
}

void showRestructureNotes()
{
    // Taken first: a box shown here runs the event loop, which may open more tables.
    const QStringList texts = std::exchange(pendingRestructureNotes(), {});
    for (const QString& text : texts)
        ui::prompter().information(text);
}

} // namespace

QString GetAliasDirectory(const QString& alias)
{
    return db::AliasList(base::paths().aliasesFile()).directory(alias);
}

QString EnsureDataAlias()
{
    const base::Paths& where = base::paths();
    return db::ensureAlias(where.aliasesFile(), GetDataAlias(), where.root());
}

TObjectDatabase* OpenObjectDatabase()
{
    Globals& g = globals();
    if (g.objectDatabase != nullptr)
        return g.objectDatabase.get();
    try {
        EnsureDataAlias();
        // Built in a local pointer after the alias is ensured, since the driver is made from the
        // alias name. The global takes it over only when opening and the backup hook have
        // succeeded, so ObjectDatabase() cannot hand out a half-opened one.
        auto database = std::make_unique<TObjectDatabase>(TBdeOdbDriver::Make(GetDataAlias()));
        database->Open();
        // The cast holds because the driver is the TBdeOdbDriver made just above; another driver
        // type there would break it.
        BackUpBeforeFirstWrite(static_cast<TBdeOdbDriver&>(database->Driver()).Connection());
        g.objectDatabase = std::move(database);
    } catch (const std::exception& e) {
        g.objectDatabase.reset();
        failHard(e);
    }
    return g.objectDatabase.get();
}

TObjectDatabase* ObjectDatabase()
{
    return globals().objectDatabase.get();
}

// Hands out the counter itself, because no function here changes it. CloseObjectDatabase only
// reads it and leaves the database open while it is above zero.
int& ObjectDatabaseUsers()
{
    return globals().objectDatabaseUsers;
}

void CloseObjectDatabase()
{
    Globals& g = globals();
    if (g.objectDatabaseUsers <= 0 && g.objectDatabase != nullptr) {
        g.objectDatabase->Close();
        g.objectDatabase.reset();
    }
}

TObjectDatabase& RequireObjectDatabase()
{
    // Turns the null pointer of a failed opening into an exception; by then the failure message
    // has already been shown.
    TObjectDatabase* database = OpenObjectDatabase();
    if (database == nullptr)
        throw EOdbDatabaseNotOpened();
    return *database;
}

void OpenCreatingTable(TObjectFile& file)
{
    // Only a missing table is remedied. Other errors, and a failure of the second Open, go to the
    // caller.
    try {
        file.Open();
    } catch (const db::TableNotFound&) {
        // The first run on a data folder: the table is made here.
        file.CreateFile();
        file.Open();
    }
}

QString SupportContact()
{
    try {
        return OpenSettingsFile(QStringLiteral("Support"))->readString(QStringLiteral("Contact")).trimmed();
    } catch (const SettingsFileError&) {
        // An unreadable settings file leaves the message without a contact.
        return {};
    }
}

QString DamagedTableText(const db::TableDamaged& error)
{
    const QString name = error.table().isEmpty() ? error.file() : error.table();
    QString text = QStringLiteral("The table %1 has been corrupted.").arg(name);
    if (const QString contact = SupportContact(); !contact.isEmpty())
        text += QStringLiteral("  Please report this error to %1.").arg(contact);
    return text;
}

QString ErrorText(const std::exception& error)
{
    if (const auto* damaged = dynamic_cast<const db::TableDamaged*>(&error))
        return DamagedTableText(*damaged);
    return QString::fromUtf8(error.what());
}

void BackUpBeforeFirstWrite(db::Database& database)
{
    // The hook captures the database by reference, so it must not run after that object is gone.
    database.setBeforeFirstWrite([&database] {
        // Once a run for the file, whichever of its connections writes first.
        static QSet<QString> copied;
        const QString file = QFileInfo(database.filePath()).absoluteFilePath();
        if (copied.contains(file))
            return;
        // Marked before the copy is tried, so a failed backup is logged once and not repeated at
        // the next connection's first write.
        copied.insert(file);
        const QString target = QDir(base::paths().backup()).filePath(QFileInfo(file).fileName());
        try {
            if (!database.backupTo(target))
                qWarning("settings: %s fails its quick check; the copy in %s is kept as it was",
                         qPrintable(file), qPrintable(target));
        } catch (const db::Error& e) {
            qWarning("settings: no copy of %s: %s", qPrintable(file), e.what());
        }
    });
}

void EnsureTable(db::Database& database, const db::TableDef& declared)
{
    // Stays empty unless ensureTable reports a table holding the old rows; only then is there
    // something to tell the user.
    QString backup;
    const QString problem = db::ensureTable(database, declared, &backup);
    if (!problem.isEmpty())
        throw db::RestructureFailed(problem);
    if (backup.isEmpty())
        return;
    QStringList& pending = pendingRestructureNotes();
    const QString text =
        QStringLiteral("The table %1 was changed to the present layout; its rows as they were are kept in "
                       "the table %2.")
            .arg(declared.name, backup);
    // Drops a repeat only while the first is still waiting; once the list has been shown, the same
    // text can be queued again.
    if (pending.contains(text))
        return;
    // Only the note that makes the list one long posts the call. If two tables change before the
    // event loop runs, the second finds size 2, and the one posted call shows both.
    pending.append(text);
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        // With no application object there is no event loop to post to, so the list is shown at
        // once.
        showRestructureNotes();
        return;
    }
    // Shown from the event loop: the poll or receive that opened the table, maybe unattended,
    // goes on without waiting on the box.
    if (pending.size() == 1)
        QMetaObject::invokeMethod(app, &showRestructureNotes, Qt::QueuedConnection);
}

db::Database* OpenProgDatabase()
{
    Globals& g = globals();
    if (g.progDatabase != nullptr)
        return g.progDatabase.get();
    try {
        const QString folder = QDir(EnsureDataAlias()).filePath(QStringLiteral("Program Data"));
        // Makes missing parent folders too, and an existing folder is no error, so this can run at
        // each opening.
        QDir().mkpath(folder);
        g.progDatabase = std::make_unique<db::Database>(folder);
    } catch (const std::exception& e) {
        g.progDatabase.reset();
        failHard(e);
    }
    return g.progDatabase.get();
}

void CloseProgDatabase()
{
    // Closes without asking for users, unlike the object database. Pointers obtained from
    // OpenProgDatabase dangle afterwards, and the next call there makes a new instance.
    globals().progDatabase.reset();
}

} // namespace settings
