#pragma once

#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

// A program of the maintenance forms' tests: goods with a number, a name, a price, a department,
// a flag, a date, a time, a timestamp and four bytes (columns 0 to 8); indexed on the number (primary), the name,
// and the department with the name. Its name, detail form, listing and whether it is exchanged as
// a PLU file are the test's to set, so one class stands for PLU-like and other programs.
class tEcrPrgEditTest : public tEcrPrg
{
    KV_OBJECT(tEcrPrgEditTest, tEcrPrg)
public:
    QString GetPrgName() const override { return m_name; }
    QString GetFormClass() const override { return QStringLiteral("TFrmEcrPrgMntGrd"); }
    QString GetDetailForm() const override { return m_detail; }
    QString GetGrdRptForm() const override { return m_listing; }
    bool AsksPluFileOptions() const override { return m_pluFile; }
    const db::TableDef& tableDef() const override;
    // Goods 1 to 3 ("Apples", "Bananas", "Cherries") of departments 3, 2 and 1, no price.
    void InitNewTable(db::Table& Table) override;
    std::optional<tEcrFieldRange> GetFieldRange(const QString& field) const override;

    QString m_name = QStringLiteral("Goods");
    bool m_pluFile = false;
    // The register's ranges of fields, by name (none at first).
    std::map<QString, tEcrFieldRange> m_ranges;
    QString m_detail;
    QString m_listing;
};

namespace edittest {

// The program above on a fresh data root and a fake clock, its table open.
class ProgramTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        m_table = &m_prg.OpenTable();
    }
    void TearDown() override
    {
        m_prg.CloseTable();
        settings::CloseProgDatabase();
    }

    // Rows of the table as stored, read through a cursor of its own, by the primary index.
    std::vector<QVariantList> storedRows(const QStringList& fields);

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    tEcrPrgEditTest m_prg;
    db::Table* m_table = nullptr;
};

} // namespace edittest
