#pragma once

#include "platform/db/database.h"
#include "platform/db/table.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <memory>

namespace uitest {

// The table's columns, in the model's order.
enum PluCol { Code, Name, Price, Taxable };

// A small price-look-up table in a fresh data root: "Code" (the key), "Name", "Price",
// "Taxable". Row i (from 0) has code (i + 1) * 10 and name "Item <code>".
class PluTableTest : public ::testing::Test
{
protected:
    static constexpr const char* kTable = "Plu";

    void SetUp() override
    {
        testsupport::ensureApplication();
        m_database = std::make_unique<db::Database>(m_root.root());
        db::TableDef def{QString::fromLatin1(kTable),
                         {{QStringLiteral("Code"), db::FieldKind::LongInt, 0, true, {}},
                          {QStringLiteral("Name"), db::FieldKind::Alpha, 12, false, {}},
                          {QStringLiteral("Price"), db::FieldKind::Money, 0, false, {}},
                          {QStringLiteral("Taxable"), db::FieldKind::Logical, 0, false, {}}},
                         {db::IndexDef{{}, {QStringLiteral("Code")}, true, true, false, false},
                          db::IndexDef{QStringLiteral("ByName"), {QStringLiteral("Name")}, false, false, true, false}}};
        m_database->createTable(def);
        m_table = std::make_unique<db::Table>(*m_database, QString::fromLatin1(kTable));
        m_table->open();
    }

    void fill(int rows)
    {
        db::Transaction transaction(*m_database);
        for (int i = 0; i < rows; ++i) {
            const int code = (i + 1) * 10;
            m_table->append();
            m_table->setValue(QStringLiteral("Code"), code);
            m_table->setValue(QStringLiteral("Name"), QStringLiteral("Item %1").arg(code));
            m_table->setValue(QStringLiteral("Price"), code / 100.0);
            m_table->setValue(QStringLiteral("Taxable"), i % 2 == 0);
            m_table->post();
        }
        transaction.commit();
        m_table->first();
    }

    // The stored value of `field` in the row with `code`, read through a cursor of its own.
    QVariant stored(int code, const QString& field)
    {
        db::Table probe(*m_database, QString::fromLatin1(kTable));
        probe.open();
        if (!probe.findKey({code}))
            return QStringLiteral("<no row %1>").arg(code);
        return probe.value(field);
    }

    db::Database& database() { return *m_database; }
    db::Table& table() { return *m_table; }

private:
    testsupport::TempDataRoot m_root;
    std::unique_ptr<db::Database> m_database;
    std::unique_ptr<db::Table> m_table;
};

} // namespace uitest
