/*
 * Checks a fixed-size text record of options, alone and stored in a table row. A record is built
 * from stored bytes or read from a row, changed in place through the hex and decimal text helpers,
 * and stored back while the row is in edit mode. The row tests run once with a memo field and once
 * with a binary one, since both must give the same buffer.
 */
#include "editing/options_record.h"

#include "editing/hex_text_fields.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "tests/support/qt_printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using editing::OptionsRecord;

TEST(OptionsRecord, StartsFromTheStoredValuePaddedWithDigitZero)
{
    const OptionsRecord empty;
    EXPECT_EQ(empty.Buf(), QByteArray(OptionsRecord::kSize, '0'));

    // The literal is split so that the 7 is not taken into the octal escape, and the length 5 is
    // given because a zero byte would otherwise end the string. The bytes A, 1, zero, 7, F then
    // read as A107F, followed by padding.
    const OptionsRecord stored(QByteArray("A1\0"
                                          "7F",
                                          5));
    ASSERT_EQ(stored.Buf().size(), OptionsRecord::kSize);
    // A zero byte of an old record reads as the digit it stood for and never reaches the line.
    EXPECT_EQ(stored.Buf().left(6), QByteArray("A107F0"));
    EXPECT_FALSE(stored.Buf().contains('\0'));
}

class OptionsRecordRow : public ::testing::TestWithParam<db::FieldKind>
{
protected:
    void SetUp() override
    {
        m_database = std::make_unique<db::Database>(m_folder.path());
        m_database->createTable(
            db::TableDef{QStringLiteral("Keys"),
                         {{QStringLiteral("Code"), db::FieldKind::LongInt, 0, false, {}},
                          {QStringLiteral("Options"), GetParam(), 0, false, {}}},
                         {db::IndexDef{{}, {QStringLiteral("Code")}, true, true, false, false}}});
        m_table = std::make_unique<db::Table>(*m_database, QStringLiteral("Keys"));
        m_table->open();
    }

    // Members are destroyed in reverse order: the table goes before the database it refers to, and
    // the folder holding the files goes last.
    QTemporaryDir m_folder;
    std::unique_ptr<db::Database> m_database;
    std::unique_ptr<db::Table> m_table;
};

// A form writes the fields it knows; the register bytes it does not model come back unchanged.
TEST_P(OptionsRecordRow, KeepsTheBytesNoFormModelsThroughAnEdit)
{
    db::Table& table = *m_table;
    const QByteArray received = "0312C4FFAA55";
    table.append();
    table.setValue(QStringLiteral("Code"), 1);
    if (GetParam() == db::FieldKind::Memo)
        table.setValue(QStringLiteral("Options"), QString::fromLatin1(received));
    else
        table.setValue(QStringLiteral("Options"), received);
    table.post();

    OptionsRecord record = OptionsRecord::FromRow(table);
    quint8 flags = quint8(editing::HexNumFromTxt(record.Buf(), 0, 2));
    // The first two digits, 03, give 0x03; setting 0x80 makes 0x83, written back as "83". The 42
    // then goes into four digits at offset 20 as "0042", leaving digit zeros in positions 12 to
    // 19.
    editing::SetFlagBits(flags, 0x80, 0x7F, true);
    editing::HexNumToTxt(record.Buf(), 0, 2, flags);
    editing::DecNumToTxt(record.Buf(), 20, 4, false, 42);
    table.edit();
    record.StoreInRow(table);
    table.post();

    const QByteArray stored = GetParam() == db::FieldKind::Memo
                                  ? table.value(QStringLiteral("Options")).toString().toLatin1()
                                  : table.value(QStringLiteral("Options")).toByteArray();
    ASSERT_EQ(stored.size(), OptionsRecord::kSize);
    EXPECT_EQ(stored.left(24), QByteArray("8312C4FFAA55000000000042"));
    EXPECT_EQ(stored.mid(24), QByteArray(OptionsRecord::kSize - 24, '0'));
}

TEST_P(OptionsRecordRow, AnEmptyFieldReadsAsDigitZeros)
{
    m_table->append();
    m_table->setValue(QStringLiteral("Code"), 2);
    m_table->post();
    EXPECT_EQ(OptionsRecord::FromRow(*m_table).Buf(), QByteArray(OptionsRecord::kSize, '0'));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OptionsRecordRow,
                         ::testing::Values(db::FieldKind::Memo, db::FieldKind::Binary),
                         [](const ::testing::TestParamInfo<db::FieldKind>& info) {
                             // The kind's name becomes part of the test name, so it must be unique
                             // and hold only letters, digits and underscores.
                             return db::fieldKindName(info.param).toStdString();
                         });

} // namespace
