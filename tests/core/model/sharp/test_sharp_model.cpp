/*
 * Defines a small Sharp test model whose item table and sales table share one fixed-size record
 * layout. The item class can write a record to a buffer and read it back, while the sales class
 * here only reads. Both reads go through one template helper, so the writer's offsets must stay in
 * step with that helper. The register class lists which classes take part in programming and in
 * reports, and registration has to run before these classes are looked up through the registry.
 */
#include "tests/core/model/sharp/test_sharp_model.h"

#include "core/model/model_classes.h"
#include "core/model/sharp/file_alloc.h"
#include "core/model/sharp/sharp_classes.h"
#include "core/model/table_fields.h"
#include "platform/db/table.h"

#include <array>

KV_DEFINE_OBJECT(tEcrPrgSharpTestItem)
KV_DEFINE_OBJECT(tEcrRptSharpTestSales)
KV_DEFINE_OBJECT(tEcrSharpTest)

namespace {

const QString kCode = QStringLiteral("Code");
const QString kPrice = QStringLiteral("Price");
const QString kGroup = QStringLiteral("Group");
const QString kActive = QStringLiteral("Active");
const QString kName = QStringLiteral("Name");

// Both classes decode the same record through their own (virtual) codecs.
template <class Codecs>
void decodeRecord(const Codecs& codecs, db::Table& table, const QByteArray& buf, int& pos)
{
    // Offsets are relative to the incoming pos, which moves on only after the last field. With pos
    // at 0, Code starts at byte 0, Price at 4, the byte shared by Group and Active is 10, and Name
    // starts at 12.
    table.setValue(kCode, codecs.BinNumFromBuf(buf, pos, 4));
    table.setValue(kPrice, codecs.BcdNumFromBuf(buf, pos + 4, 6, true));
    table.setValue(kGroup, codecs.BitsFromBuf(buf, pos + 10, 0, 3));
    table.setValue(kActive, codecs.BoolFromBuf(buf, pos + 10, 7));
    table.setValue(kName, codecs.TextFromBuf(buf, pos + 12, 8));
    pos += sharptest::kRecordSize;
}

} // namespace

const db::TableDef& tEcrPrgSharpTestItem::tableDef() const
{
    static constexpr std::array<FieldSpec, 5> kFields{{
        {"Code", db::FieldKind::LongInt, 0, true},
        {"Price", db::FieldKind::LongInt},
        {"Group", db::FieldKind::Short},
        {"Active", db::FieldKind::Logical},
        {"Name", db::FieldKind::Alpha, 4},
    }};
    static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Code", true}}};
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrPrgSharpTestItem::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int /*RecIndex*/)
{
    inField(kCode, [&] { BinNumToBuf(Buf, Pos, 4, Table.field(kCode).asInteger()); });
    inField(kPrice, [&] { BcdNumToBuf(Buf, Pos + 4, 6, true, Table.field(kPrice).asInteger()); });
    // Group and Active share the byte at Pos + 10, so changing the bit positions of one must leave
    // the other's bits alone.
    inField(kGroup, [&] { BitsToBuf(Buf, Pos + 10, 0, 3, qint32(Table.field(kGroup).asInteger())); });
    BoolToBuf(Buf, Pos + 10, 7, Table.field(kActive).asBool());
    TextToBuf(Buf, Pos + 12, 8, Table.field(kName).asString());
    // Advances by the same step as decodeRecord, so consecutive calls write consecutive records.
    Pos += sharptest::kRecordSize;
}

void tEcrPrgSharpTestItem::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    decodeRecord(*this, Table, Buf, Pos);
}

const db::TableDef& tEcrRptSharpTestSales::tableDef() const
{
    static constexpr std::array<FieldSpec, 6> kFields{{
        {"Poll Id", db::FieldKind::LongInt, 0, true},
        {"Code", db::FieldKind::LongInt},
        {"Price", db::FieldKind::LongInt},
        {"Group", db::FieldKind::Short},
        {"Active", db::FieldKind::Logical},
        {"Name", db::FieldKind::Alpha, 4},
    }};
    // Poll Id comes first in the key, ahead of Code. The record decoder does not set it, so its
    // value has to come from elsewhere.
    static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Poll Id;Code", true}}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharpTestSales::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    decodeRecord(*this, Table, Buf, Pos);
}

std::vector<const TClass*> tEcrSharpTest::ProgramClasses() const
{
    return {&tEcrPrgSharpTestItem::StaticClass(), &tEcrPrgSharpFileAlloc::StaticClass()};
}

std::vector<const TClass*> tEcrSharpTest::ReportClasses() const
{
    return {&tEcrRptSharpTestSales::StaticClass()};
}

void registerSharpTestClasses()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the calls below, so a repeated or nested call returns early and nothing is
    // registered twice from here.
    registered = true;
    registerModelClasses();
    registerSharpClasses();
    registerEcrPrgClass<tEcrPrgSharpTestItem>();
    registerEcrRptClass<tEcrRptSharpTestSales>();
    registerEcrClass<tEcrSharpTest>();
}
