/*
 * Supplies the table layouts, record conversions and class lists behind the test family. Each
 * program converts between a table row and a fixed-size byte record with a matched pair of
 * methods, so a change to an offset in BufFromRec needs the same change in BufToRec. Both move Pos
 * on by one record, which lets successive calls walk a buffer. The class lists return TClass
 * pointers for the same classes that the registration function enters with the framework.
 */
#include "tests/core/model/test_model.h"

#include "core/model/model_classes.h"
#include "core/model/table_fields.h"
#include "platform/db/table.h"

#include <array>

int tEcrPrgTestItem::s_initNewTableCalls = 0;
// Both lists are shared by all instances and keep their contents from one test to the next, so a
// test has to set them before relying on them.
std::vector<const TClass*> tEcrTestChanging::s_programs;
std::vector<const TClass*> tEcrTestChanging::s_reports;

KV_DEFINE_OBJECT(tEcrPrgTestItem)
KV_DEFINE_OBJECT(tEcrPrgTestFlags)
KV_DEFINE_OBJECT(tEcrRptTestSales)
KV_DEFINE_OBJECT(tEcrRptTestSalesByHour)
KV_DEFINE_OBJECT(tEcrTest)
KV_DEFINE_OBJECT(tEcrTestChanging)
KV_DEFINE_OBJECT(tEcrTestRoms)
KV_DEFINE_OBJECT(tEcrTestRomsA)
KV_DEFINE_OBJECT(tEcrTestRomsB)
KV_DEFINE_OBJECT(tEcrTestMaker)

const db::TableDef& tEcrPrgTestItem::tableDef() const
{
    // The Name width of 6 matches the six bytes it gets in the record; changing it also means
    // changing BufFromRec, BufToRec and GetPrgRecSize.
    static constexpr std::array<FieldSpec, 2> kFields{{
        {"PLU Num", db::FieldKind::LongInt, 0, true},
        {"Name", db::FieldKind::Alpha, 6},
    }};
    static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "PLU Num", true}}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrPrgTestItem::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int /*RecIndex*/)
{
    // Two packed bytes hold four decimal digits, hence the limit of 9999. The number takes Pos and
    // Pos + 1, so the name starts at Pos + 2.
    inField(QStringLiteral("PLU Num"), [&] { BcdNumToBuf(Buf, Pos, 2, false, Table.field(QStringLiteral("PLU Num")).asInteger()); });
    StrToBuf(Buf, Pos + 2, 6, Table.field(QStringLiteral("Name")).asString().toLatin1());
    Pos += 8;
}

void tEcrPrgTestItem::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    // Only field values are set here; opening the row for change and posting it are left to the
    // caller.
    Table.setValue(QStringLiteral("PLU Num"), BcdNumFromBuf(Buf, Pos, 2, false));
    Table.setValue(QStringLiteral("Name"), QString::fromLatin1(StrFromBuf(Buf, Pos + 2, 6)));
    Pos += 8;
}

void tEcrPrgTestItem::InitNewTable(db::Table& Table)
{
    ++s_initNewTableCalls;
    // The values must be set between append, which starts the row, and post, which stores it.
    Table.append();
    Table.setValue(QStringLiteral("PLU Num"), 1);
    Table.setValue(QStringLiteral("Name"), QStringLiteral("OPEN"));
    Table.post();
}

const db::TableDef& tEcrPrgTestFlags::tableDef() const
{
    static constexpr std::array<FieldSpec, 4> kFields{{
        {"Line", db::FieldKind::AutoInc},
        {"Code", db::FieldKind::Short},
        {"Active", db::FieldKind::Logical},
        {"Amount", db::FieldKind::Short},
    }};
    static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Line", true}}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrPrgTestFlags::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int /*RecIndex*/)
{
    // Code shares its byte with Active, and its four bits hold only 0 to 15 although the column is
    // a Short. Line is not part of the record.
    inField(QStringLiteral("Code"), [&] { BitsToBuf(Buf, Pos, 0, 4, qint32(Table.field(QStringLiteral("Code")).asInteger())); });
    BoolToBuf(Buf, Pos, 7, Table.field(QStringLiteral("Active")).asBool());
    inField(QStringLiteral("Amount"), [&] { BcdNumToBuf(Buf, Pos + 1, 2, true, Table.field(QStringLiteral("Amount")).asInteger()); });
    Pos += 3;
}

void tEcrPrgTestFlags::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    Table.setValue(QStringLiteral("Code"), BitsFromBuf(Buf, Pos, 0, 4));
    Table.setValue(QStringLiteral("Active"), BoolFromBuf(Buf, Pos, 7));
    Table.setValue(QStringLiteral("Amount"), BcdNumFromBuf(Buf, Pos + 1, 2, true));
    Pos += 3;
}

std::vector<const TClass*> tEcrTest::ProgramClasses() const
{
    return {&tEcrPrgTestItem::StaticClass(), &tEcrPrgTestFlags::StaticClass()};
}

std::vector<const TClass*> tEcrTest::ReportClasses() const
{
    return {&tEcrRptTestSales::StaticClass(), &tEcrRptTestSalesByHour::StaticClass()};
}

// The ROM classes inherit this list, so it is their empty SubModelLevel that marks them as the end
// of the tree.
std::vector<const TClass*> tEcrTestRoms::GetSubModels() const
{
    return {&tEcrTestRomsA::StaticClass(), &tEcrTestRomsB::StaticClass()};
}

// tEcrTestChanging is registered but not offered here.
std::vector<const TClass*> tEcrTestMaker::GetSubModels() const
{
    return {&tEcrTest::StaticClass(), &tEcrTestRoms::StaticClass()};
}

void registerTestModelClasses()
{
    static bool registered = false;
    // The flag is a plain bool, so calls should come from one thread.
    if (registered)
        return;
    registered = true;
    registerModelClasses();
    registerEcrPrgClass<tEcrPrgTestItem>();
    registerEcrPrgClass<tEcrPrgTestFlags>();
    registerEcrRptClass<tEcrRptTestSales>();
    registerEcrRptClass<tEcrRptTestSalesByHour>();
    registerEcrClass<tEcrTest>();
    registerEcrClass<tEcrTestChanging>();
    registerEcrClass<tEcrTestRoms>();
    registerEcrClass<tEcrTestRomsA>();
    registerEcrClass<tEcrTestRomsB>();
    registerEcrClass<tEcrTestMaker>();
}
