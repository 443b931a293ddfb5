/*
 * Keeps a local table of the register's file allocations and answers lookups from it by file
 * number. A received block is decoded into an entry, range-checked and posted as one row; lookups
 * turn a row back into the same entry structure. The number of field widths, taken from the owning
 * model, decides the table definition, the decoding and the largest record count, so these three
 * must stay in step. The static lookups first find the allocation program in a model by class,
 * then ask that instance.
 */
#include "core/model/sharp/file_alloc.h"

#include "core/model/sharp/alloc_header.h"
#include "core/model/sharp/codec_guard.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <limits>
#include <vector>

KV_DEFINE_OBJECT(tEcrPrgSharpFileAlloc)

tEcrPrgSharpFileAlloc::tEcrPrgSharpFileAlloc() = default;
tEcrPrgSharpFileAlloc::~tEcrPrgSharpFileAlloc() = default;

QString tEcrPrgSharpFileAlloc::FieldName(int index)
{
    // Pads to two digits, so index 7 gives "Field 07". The table definition, decoder and lookups
    // all build the column name here, so a change of format would no longer match tables already
    // stored.
    return QStringLiteral("Field %1").arg(index, 2, 10, QLatin1Char('0'));
}

QString tEcrPrgSharpFileAlloc::GetPrgName() const
{
    return QStringLiteral("File Allocations");
}
qint32 tEcrPrgSharpFileAlloc::GetPrgCode() const
{
    return 0;
}

tEcrPrgCapSet tEcrPrgSharpFileAlloc::GetPrgCapSet() const
{
    return {tEcrPrgCaps::EcrPrgReceive, tEcrPrgCaps::EcrPrgMaint};
}

qint32 tEcrPrgSharpFileAlloc::GetPrgRecSize() const
{
    return 0;
}
QString tEcrPrgSharpFileAlloc::GetFormClass() const
{
    return QStringLiteral("TFrmEcrPrgMntGrd");
}
QString tEcrPrgSharpFileAlloc::GetDetailForm() const
{
    return {};
}
QString tEcrPrgSharpFileAlloc::GetGrdRptForm() const
{
    return QStringLiteral("TFrmEcrPrgSharpFileAllocQr");
}

std::optional<tEcrFieldRange> tEcrPrgSharpFileAlloc::GetFieldRange(const QString& field) const
{
    constexpr qint64 kHighestByteCount = 255;
    // Tests all the possible width names, even those a narrow table has no column for. Case is
    // ignored, so "field 05" matches too; other names fall through to the inherited range.
    for (int k = 0; k < sharp::kMaxAllocFieldCount; ++k)
        if (field.compare(FieldName(k), Qt::CaseInsensitive) == 0)
            return tEcrFieldRange{0, kHighestByteCount, 0};
    return tEcrPrgSharp::GetFieldRange(field);
}

std::optional<sharp::AllocEntry> tEcrPrgSharpFileAlloc::FindEntry(qint64 fileNumber) const
{
    db::Database* database = ProgDatabase();
    const QString name = ProgramTableName();
    // The null test must come first, because the table check is called through the pointer.
    if (database == nullptr || !database->tableExists(name))
        return std::nullopt;
    db::Table reader(*database, name);
    reader.open();
    if (!reader.findKey({fileNumber}))
        return std::nullopt;
    // A column the table lacks reads as 0. A narrow table ends at "Field 47", so widths 48 to 79
    // of the entry come out as 0 rather than failing the lookup.
    const auto number = [&reader](const QString& field) {
        return reader.fieldIndex(field) >= 0 ? reader.field(field).asInteger() : 0;
    };
    sharp::AllocEntry entry;
    entry.fileNum = number(QString::fromLatin1(kFileNumber));
    entry.tableNum = number(QString::fromLatin1(kTableNumber));
    entry.records = number(QString::fromLatin1(kRecords));
    entry.firstBlk = number(QString::fromLatin1(kFirstBlock));
    entry.maxBlk = number(QString::fromLatin1(kMaxBlock));
    for (int k = 0; k < sharp::kMaxAllocFieldCount; ++k)
        entry.fieldBytes[std::size_t(k)] = number(FieldName(k));
    return entry;
}

std::optional<sharp::AllocEntry>
tEcrPrgSharpFileAlloc::EntryOf(const tEcr* model, const QByteArray& allocClass, qint64 fileNumber)
{
    // The cast gives null both when no such program is found and when the one found is of another
    // type, so one test covers both.
    const auto* alloc = objectCast<tEcrPrgSharpFileAlloc>(tEcr::FindPrgByClass(model, allocClass));
    return alloc != nullptr ? alloc->FindEntry(fileNumber) : std::nullopt;
}

bool tEcrPrgSharpFileAlloc::HoldsEntries() const
{
    db::Database* database = ProgDatabase();
    const QString name = ProgramTableName();
    if (database == nullptr || !database->tableExists(name))
        return false;
    db::Table reader(*database, name);
    reader.open();
    return !reader.isEmpty();
}

bool tEcrPrgSharpFileAlloc::SavedIn(const tEcr* model, const QByteArray& allocClass)
{
    const auto* alloc = objectCast<tEcrPrgSharpFileAlloc>(tEcr::FindPrgByClass(model, allocClass));
    return alloc != nullptr && alloc->HoldsEntries();
}

namespace {

// The table of an allocation with `widths` field widths.
db::TableDef allocTableDef(int widths)
{
    using Kind = db::FieldKind;
    const bool wide = widths > sharp::kAllocFieldCount;
    // The width fields' names are made here; they must outlive the field descriptors until the
    // definition has copied them.
    std::vector<QByteArray> widthNames;
    std::vector<FieldSpec> fields{
        {tEcrPrgSharpFileAlloc::kFileNumber, Kind::Short, 0, true},
        {tEcrPrgSharpFileAlloc::kTableNumber, Kind::Short},
        {tEcrPrgSharpFileAlloc::kTableName, Kind::Alpha, 16},
        {tEcrPrgSharpFileAlloc::kRecords, wide ? Kind::LongInt : Kind::Short},
        {tEcrPrgSharpFileAlloc::kFirstBlock, Kind::Short},
        {tEcrPrgSharpFileAlloc::kMaxBlock, Kind::Short},
    };
    widthNames.reserve(std::size_t(widths));
    for (int k = 0; k < widths; ++k)
        widthNames.push_back(tEcrPrgSharpFileAlloc::FieldName(k).toLatin1());
    // Runs only after the name list is complete, since each descriptor keeps a bare pointer into a
    // name's characters.
    for (int k = 0; k < widths; ++k)
        fields.push_back({widthNames[std::size_t(k)].constData(),
                          k < sharp::kAllocFieldCount ? Kind::Short : Kind::Number});
    static constexpr IndexSpec kIndexes[] = {{"", tEcrPrgSharpFileAlloc::kFileNumber, true, true}};
    return buildTableDef(fields, kIndexes);
}

} // namespace

const db::TableDef& tEcrPrgSharpFileAlloc::tableDef() const
{
    // Both definitions are built on the first call and shared by all instances; the returned
    // reference therefore stays valid. A model with 60 widths gets the wide table of 80 columns,
    // of which its rows fill the first 60.
    static const db::TableDef narrow = allocTableDef(sharp::kAllocFieldCount);
    static const db::TableDef wide = allocTableDef(sharp::kMaxAllocFieldCount);
    return WidthCount() > sharp::kAllocFieldCount ? wide : narrow;
}

int tEcrPrgSharpFileAlloc::WidthCount() const
{
    // A model whose register states fewer widths says so; its rows keep only those.
    const auto* model = objectCast<tEcrSharp>(Owner());
    // Without a Sharp model as owner the count is 0, which the next line turns into the default of
    // 48.
    const qint32 widths = model != nullptr ? model->Transfer().allocWidths : 0;
    return widths > 0 ? widths : sharp::kAllocFieldCount;
}

QString tEcrPrgSharpFileAlloc::FileName(qint64 fileNumber) const
{
    return sharp::AllocFileName(fileNumber);
}

void tEcrPrgSharpFileAlloc::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    Table.append();
    int pos = 0;
    BufToRec(Table, Buf, pos, 0);
    Table.post();
}

void tEcrPrgSharpFileAlloc::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const int widths = WidthCount();
    // Decoding errors of the hex codecs leave here as the model's own error types.
    const sharp::AllocEntry entry =
        sharp::detail::guarded([&] { return sharp::ReadAllocEntry(Buf, Pos, widths); });
    // The limit follows the column type chosen in the table definition: 40000 records are refused
    // with 48 widths, whose column is a short integer, but accepted with 80.
    const qint64 most = widths > sharp::kAllocFieldCount ? std::numeric_limits<qint32>::max()
                                                         : std::numeric_limits<qint16>::max();
    // Checked before the first value is set, so a refused entry fills no column, and the exception
    // leaves BufToTbl before its post.
    if (entry.records > most)
        throw EValueOutOfRange(entry.records, 0, most, QString::fromLatin1(kRecords));
    Table.setValue(QString::fromLatin1(kFileNumber), entry.fileNum);
    Table.setValue(QString::fromLatin1(kTableNumber), entry.tableNum);
    Table.setValue(QString::fromLatin1(kTableName), FileName(entry.fileNum));
    Table.setValue(QString::fromLatin1(kRecords), entry.records);
    Table.setValue(QString::fromLatin1(kFirstBlock), entry.firstBlk);
    Table.setValue(QString::fromLatin1(kMaxBlock), entry.maxBlk);
    for (int k = 0; k < widths; ++k)
        Table.setValue(FieldName(k), entry.fieldBytes[std::size_t(k)]);
    // The step depends on the width count, so it must use the same count the entry was read with.
    Pos += sharp::AllocEntryLength(widths);
}
