/*
 * Gives the table tests one RAC1A model to work on without a link, and helpers that bring its
 * tables into a known state. SetUp has to run first, since program() and allocate() work on the
 * model it makes. allocate() takes a program's code and field lengths and records them in the
 * model's file allocation table.
 */
#include "tests/models/sharp750/machine_750.h"

#include "core/model/polls/all_polls.h"
#include "core/model/sharp/file_alloc.h"
#include "core/model/sharp/register_settings.h"
#include "core/settings/databases.h"
#include "models/sharp750/sharp750_classes.h"
#include "platform/db/table.h"

void Machine750Test::SetUp()
{
    registerSharp750Classes();
    m_ecr.reset(static_cast<tEcrSharp750*>(tEcr::CreateModel(tEcrSharp750RAC1A::StaticClass()).release()));
    // Its register counts whole units, as its system parameters were read to say.
    RegisterSettings::Learn(m_ecr.get(), {false});
}

void Machine750Test::TearDown()
{
    // The model goes first, as its programs may still hold tables of the databases closed next.
    m_ecr.reset();
    settings::CloseProgDatabase();
    CloseDataDatabase();
}

tEcrPrgSharp750* Machine750Test::program(const char* className) const
{
    auto* prg = objectCast<tEcrPrgSharp750>(m_ecr->FindPrgByClass(className));
    EXPECT_NE(prg, nullptr) << className;
    return prg;
}

db::Table& Machine750Test::emptyTable(tEcrPrg& prg)
{
    db::Table& table = prg.OpenTable();
    // Starts from the first row again after each deletion, until none is left.
    while (table.first())
        table.deleteRecord();
    return table;
}

void Machine750Test::allocate(const char* className, int table, int records)
{
    const tEcrPrgSharp750* prg = program(className);
    ASSERT_NE(prg, nullptr);
    tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp750FileAlloc");
    ASSERT_NE(alloc, nullptr);
    db::Table& rows = alloc->OpenTable();
    // An existing row is edited, so a repeated call does not add a second row for the same file.
    if (rows.findKey({prg->GetPrgCode()}))
        rows.edit();
    else
        rows.append();
    rows.setValue(QString::fromLatin1(tEcrPrgSharpFileAlloc::kFileNumber), prg->GetPrgCode());
    rows.setValue(QString::fromLatin1(tEcrPrgSharpFileAlloc::kTableNumber), table);
    rows.setValue(QString::fromLatin1(tEcrPrgSharpFileAlloc::kRecords), records);
    rows.setValue(QString::fromLatin1(tEcrPrgSharpFileAlloc::kFirstBlock), 1);
    rows.setValue(QString::fromLatin1(tEcrPrgSharpFileAlloc::kMaxBlock), 1);
    // Lengths are stored halved: 14 becomes 7.
    for (int k = 0; k < sharp::kAllocFieldCount; ++k)
        rows.setValue(tEcrPrgSharpFileAlloc::FieldName(k), prg->FieldLen(k) / 2);
    rows.post();
    alloc->CloseTable();
}
