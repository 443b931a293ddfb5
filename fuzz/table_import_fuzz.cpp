// The table text import and the comma-separated (field-named) import read files a user brings
// from elsewhere: any bytes, in any line endings, with numbers, dates and byte counts of any
// form. This harness feeds both into a table holding one field of each kind, with a stored row
// whose key the file may repeat. The first byte chooses the import and its options, the next two
// the length of the text file; the rest is the BLOB file beside it. An import ends with its
// rows stored or refused with a db::Error; never a crash.
#include "fuzz/fuzz_support.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/db/table_backup.h"
#include "platform/db/table_def.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString kTable = QStringLiteral("EveryKind");

db::TableDef everyKind()
{
    using db::FieldKind;
    db::TableDef def{kTable,
                     {{QStringLiteral("Code"), FieldKind::LongInt, 0, true, {}},
                      {QStringLiteral("Name"), FieldKind::Alpha, 20, false, {}},
                      {QStringLiteral("Price"), FieldKind::Money, 0, false, {}},
                      {QStringLiteral("Qty"), FieldKind::Number, 0, false, {}},
                      {QStringLiteral("On"), FieldKind::Logical, 0, false, {}},
                      {QStringLiteral("Day"), FieldKind::Date, 0, false, {}},
                      {QStringLiteral("At"), FieldKind::Time, 0, false, {}},
                      {QStringLiteral("DtModified"), FieldKind::Timestamp, 0, false, {}},
                      {QStringLiteral("Small"), FieldKind::Short, 0, false, 1},
                      {QStringLiteral("Serial"), FieldKind::AutoInc, 0, false, {}},
                      {QStringLiteral("Bytes"), FieldKind::Bytes, 8, false, {}},
                      {QStringLiteral("Binary"), FieldKind::Binary, 0, false, {}},
                      {QStringLiteral("Register Record"), FieldKind::Memo, 0, false, {}}},
                     {}};
    db::IndexDef key;
    key.fields = {QStringLiteral("Code")};
    key.primary = true;
    def.indexes.push_back(key);
    return def;
}

void writeFile(const QString& path, const std::uint8_t* data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::Workplace* const workplace = new fuzz::Workplace;
    static db::Database* const database = [] {
        auto* opened = new db::Database(workplace->paths().root());
        opened->createTable(everyKind());
        return opened;
    }();
    if (size < 3)
        return 0;

    const std::uint8_t options = data[0];
    const bool partial = options & 1;
    const std::size_t textSize = std::min<std::size_t>(size - 3, std::size_t(data[1] | data[2] << 8));
    const std::uint8_t* text = data + 3;
    const QString workDir = workplace->scratchFile(QStringLiteral("import"));
    const QString fileName = partial ? QStringLiteral("Every.csv") : QStringLiteral("Every.txt");
    const QString memName = partial ? QStringLiteral("Every.csv.mem") : QStringLiteral("Every.mem");
    QDir().mkpath(workDir);
    writeFile(workDir + QLatin1Char('/') + fileName, text, textSize);
    writeFile(workDir + QLatin1Char('/') + memName, text + textSize, size - 3 - textSize);

    database->emptyTable(kTable);
    {
        db::Table table(*database, kTable);
        table.open();
        table.append();
        table.setValue(QStringLiteral("Code"), 1);
        table.setValue(QStringLiteral("Name"), QStringLiteral("Stored"));
        table.post();
    }

    db::TTableBackup backup(*database);
    backup.SetWorkDir(workDir);
    backup.SetUpdate(options & 2);
    backup.SetEmptyTables(options & 4);
    try {
        if (partial)
            backup.ImportPartial(kTable, fileName);
        else
            backup.ImportTable(kTable, QStringLiteral("Every"));
    } catch (const db::Error&) {
        // Refused in the words the form shows; the rows before the fault are kept.
    }
    return 0;
}
