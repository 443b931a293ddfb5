#include "core/model/sharp/file_alloc.h"

#include "core/model/sharp/alloc_header.h"
#include "core/model/sharp/codec_guard.h"
#include "core/model/table_fields.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <limits>
#include <vector>

KV_DEFINE_OBJECT(tEcrPrgSharpFileAlloc)

tEcrPrgSharpFileAlloc::tEcrPrgSharpFileAlloc() = default;
tEcrPrgSharpFileAlloc::~tEcrPrgSharpFileAlloc() = default;

QString tEcrPrgSharpFileAlloc::FieldName(int index)
{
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

const db::TableDef& tEcrPrgSharpFileAlloc::tableDef() const
{
    static const db::TableDef def = [] {
        // The width fields' names are made here; they must outlive the field descriptors until the
        // definition has copied them.
        std::vector<QByteArray> widthNames;
        std::vector<FieldSpec> fields{
            {kFileNumber, db::FieldKind::Short, 0, true}, {kTableNumber, db::FieldKind::Short},
            {kTableName, db::FieldKind::Alpha, 16},       {kRecords, db::FieldKind::Short},
            {kFirstBlock, db::FieldKind::Short},          {kMaxBlock, db::FieldKind::Short},
        };
        widthNames.reserve(sharp::kAllocFieldCount);
        for (int k = 0; k < sharp::kAllocFieldCount; ++k)
            widthNames.push_back(FieldName(k).toLatin1());
        for (const QByteArray& name : widthNames)
            fields.push_back({name.constData(), db::FieldKind::Short});
        static constexpr IndexSpec kIndexes[] = {{"", kFileNumber, true, true}};
        return buildTableDef(fields, kIndexes);
    }();
    return def;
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
    const sharp::AllocEntry entry = sharp::detail::guarded([&] { return sharp::ReadAllocEntry(Buf, Pos); });
    constexpr qint64 kMax = std::numeric_limits<qint16>::max();
    if (entry.records > kMax)
        throw EValueOutOfRange(entry.records, 0, kMax, QString::fromLatin1(kRecords));
    Table.setValue(QString::fromLatin1(kFileNumber), entry.fileNum);
    Table.setValue(QString::fromLatin1(kTableNumber), entry.tableNum);
    Table.setValue(QString::fromLatin1(kTableName), sharp::AllocFileName(entry.fileNum));
    Table.setValue(QString::fromLatin1(kRecords), entry.records);
    Table.setValue(QString::fromLatin1(kFirstBlock), entry.firstBlk);
    Table.setValue(QString::fromLatin1(kMaxBlock), entry.maxBlk);
    for (int k = 0; k < sharp::kAllocFieldCount; ++k)
        Table.setValue(FieldName(k), entry.fieldBytes[std::size_t(k)]);
    Pos += sharp::kAllocEntryLength;
}
