// The 450's stack report: the list codec over the register's 142 characters, and the edit form
// that adds, deletes and stores entries while it counts the memory left.
#include "models/sharp450/stack_report_form.h"

#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using sharp::StackEntry;
using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

const QString kStackData450 = QStringLiteral("Data");

// Builds the full field as the register holds it: the entries, the end mark FF, then F up to 142
// characters. That is 71 bytes, one of them for the mark, which leaves the 70 bytes the form
// counts down from.
QByteArray stack450(const QByteArray& entries)
{
    return (entries + "FF").leftJustified(142, 'F');
}

// One list in both forms. An entry is either a plain code of one byte or a range: F, the number of
// digits in each bound, the code in hex, then begin and end. F620000001000500 is thus code 32 with
// 6-digit bounds 1 and 500, 8 bytes in all.
struct StackCodecCase
{
    std::string name;
    QByteArray data;
    std::vector<StackEntry> entries;
};

void PrintTo(const StackCodecCase& c, std::ostream* os)
{
    *os << c.name;
}

const StackCodecCase kStackCodecCases[] = {
    {"Empty", stack450(""), {}},
    {"PluRange", stack450("F620000001000500"), {{32, 6, 1, 500}}},
    {"HourlyRangeAndPlainEntries",
     stack450("00"
              "F46000080020"
              "80"),
     {{0}, {96, 4, 8, 20}, {128}}},
    {"UnknownCodeKept", stack450("33"), {{0x33}}},
    {"RangeRunningPastTheMemoryIsNotRead", QByteArray(136, '0') + "F62000",
     std::vector<StackEntry>(68, StackEntry{0})},
    // A new row starts with zero bytes, which are no hex digits: no list, not two "General".
    {"NewRowsZeroBytesHoldNoList", QByteArray(4, '\0'), {}},
    {"ZeroByteEndsTheStoredList", QByteArray("00") + '\0' + "00", {{0}}},
};

class StackCodec450 : public ::testing::TestWithParam<StackCodecCase>
{
};

TEST_P(StackCodec450, DecodesTheListAndEncodesItBackOntoTheSameCharacters)
{
    const StackCodecCase& c = GetParam();
    const sharp::StackListSpec& list = TFrmEcrPrgSharp450StackReport::List();
    EXPECT_EQ(sharp::DecodeStackList(c.data, list), c.entries);
    // Only data with an end mark is encoded back. The cut-off range and the two zero-byte cases
    // have none, so the encoder could not give back the same characters for them.
    if (c.data.contains("FF")) {
        // The old data goes in as well as the entries, because characters after the end mark are
        // carried over from it.
        EXPECT_EQ(sharp::EncodeStackList(c.entries, c.data, list), c.data);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, StackCodec450, ::testing::ValuesIn(kStackCodecCases),
                         [](const auto& info) { return info.param.name; });

// A plain TEST may share the name, since the parameterised tests run under "Lists/StackCodec450".
// With no usable old data there is nothing to carry over, so the space after the mark is filled
// with F.
TEST(StackCodec450, AFreshListEndsWithTheMarkAndFillsTheRestWithF)
{
    const std::optional<QByteArray> data =
        sharp::EncodeStackList({{96, 4, 8, 20}}, QByteArray(), TFrmEcrPrgSharp450StackReport::List());
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(*data, stack450("F46000080020"));
    EXPECT_EQ(sharp::EncodeStackList({}, QByteArray(4, '\0'), TFrmEcrPrgSharp450StackReport::List()),
              stack450(""))
        << "a new row's zero bytes are not stored";
}

// Holds all that the form works on. Members are destroyed in reverse order, so the model goes
// before the table, the table before the database and the folder last; a new member that uses one
// of them belongs after it.
class StackForm450 : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(testsupport::ensureApplication(), nullptr); }

    // The form on one row holding `data`.
    std::unique_ptr<TFrmEcrPrgSharp450StackReport> open(const QByteArray& data)
    {
        m_database = std::make_unique<db::Database>(m_folder.path());
        m_database->createTable(db::TableDef{
            QStringLiteral("Stack"), {{kStackData450, db::FieldKind::Bytes, 142, false, {}}}, {}});
        m_table = std::make_unique<db::Table>(*m_database, QStringLiteral("Stack"));
        m_table->open();
        m_table->append();
        // Empty data leaves the field as a newly appended row has it, which differs from a stored
        // empty list that starts with FF.
        if (!data.isEmpty())
            m_table->setValue(kStackData450, data);
        m_table->post();
        m_table->first();
        m_model = std::make_unique<ui::TableModel>(*m_database, *m_table);
        auto form =
            std::make_unique<TFrmEcrPrgSharp450StackReport>(nullptr, nullptr, *m_table, m_model.get());
        // The form must be shown, since a child widget's isVisible() is false while its window is
        // hidden, and the range box test depends on it.
        form->show();
        return form;
    }
    // Adds an entry as a user would, through the widgets and the button handler. A report name
    // that is not in the list gives index -1, which means no choice; the "NoReport" case uses this
    // by passing an empty name.
    static void add(TFrmEcrPrgSharp450StackReport& form, const QString& report, const QString& begin = {},
                    const QString& end = {})
    {
        form.cbxReport()->setCurrentIndex(form.cbxReport()->findText(report));
        form.edtBegin()->setText(begin);
        form.edtEnd()->setText(end);
        form.btnAddClick();
    }
    QByteArray stored()
    {
        EXPECT_TRUE(m_table->first());
        return m_table->value(kStackData450).toByteArray();
    }

    QTemporaryDir m_folder;
    std::unique_ptr<db::Database> m_database;
    std::unique_ptr<db::Table> m_table;
    std::unique_ptr<ui::TableModel> m_model;
};

TEST_F(StackForm450, AnEmptyListShowsOneEmptyRowAndSeventyBytesLeft)
{
    auto form = open(stack450(""));
    EXPECT_EQ(form->grdItems()->rowCount(), 1);
    EXPECT_TRUE(form->grdItems()->item(0, 0)->text().isEmpty());
    EXPECT_EQ(form->lblMem()->text(), QStringLiteral("70"));
    EXPECT_EQ(form->grdItems()->horizontalHeaderItem(3)->text(), QStringLiteral("Mem Used"));
}

TEST_F(StackForm450, ShowsTheRangeBoxesOnlyForReportsThatTakeARange)
{
    auto form = open(stack450(""));
    // Reports with and without a range alternate, so the boxes have to appear and disappear again
    // as the choice changes, not just start out right.
    for (const auto& [report, range] :
         {std::pair{"PLU", true}, std::pair{"General", false}, std::pair{"PBLU", true},
          std::pair{"Daily Net", false}, std::pair{"Hourly", true}}) {
        form->cbxReport()->setCurrentIndex(form->cbxReport()->findText(QString::fromLatin1(report)));
        EXPECT_EQ(form->edtBegin()->isVisible(), range) << report;
    }
}

TEST_F(StackForm450, AddedRangesAndPlainEntriesAreStoredInListOrder)
{
    auto form = open(stack450(""));
    add(*form, QStringLiteral("PLU"), QStringLiteral("1"), QStringLiteral("500"));
    add(*form, QStringLiteral("Hourly"), QStringLiteral("8"), QStringLiteral("20"));
    add(*form, QStringLiteral("Transaction"));
    // The PLU range takes 8 bytes, the hourly one with its 4-digit bounds 6, and the plain entry
    // 1: 70 - 15 = 55.
    EXPECT_EQ(form->lblMem()->text(), QStringLiteral("55"));
    EXPECT_EQ(form->grdItems()->item(2, 1)->text(), QStringLiteral("N/A"));
    EXPECT_EQ(form->grdItems()->item(2, 3)->text(), QStringLiteral("1"));
    EXPECT_EQ(form->grdItems()->item(0, 2)->text(), QStringLiteral("500"));
    EXPECT_EQ(form->cbxReport()->currentIndex(), -1) << "the choice is cleared after an add";
    ASSERT_TRUE(form->btnOKClick());
    // The form is destroyed before the row is read, so the check sees what the table keeps and not
    // what the form still holds.
    form.reset();
    EXPECT_EQ(stored(), stack450("F620000001000500"
                                 "F46000080020"
                                 "30"));
}

struct StackRefusal
{
    std::string name;
    const char* report;
    const char* begin;
    const char* end;
    const char* text;
};

void PrintTo(const StackRefusal& c, std::ostream* os)
{
    *os << c.name;
}

class StackRefusals450 : public StackForm450, public ::testing::WithParamInterface<StackRefusal>
{
};

// Equal bounds are refused like reversed ones: begin must lie strictly below end. The upper limit
// follows from the digits of the report's bounds, so the 4 digits of "Hourly" stop at 9999.
const StackRefusal kStackRefusals450[] = {
    {"NoReport", "", "", "", "You must select a report before you can add this item."},
    {"RangeOnAPlainReport", "General", "1", "2", "This report can not take a range."},
    {"BeginAboveEnd", "PLU", "500", "1", "Invalid range data."},
    {"BeginEqualsEnd", "PLU", "5", "5", "Invalid range data."},
    {"NotANumber", "PBLU", "1", "x", "Invalid range data."},
    {"WiderThanItsDigits", "Hourly", "1", "10000", "Value for End Range must be between 0 and 9999."},
};

TEST_P(StackRefusals450, SaysWhyAndAddsNothing)
{
    const StackRefusal& c = GetParam();
    auto form = open(stack450(""));
    {
        // The prompter lives only as long as the refused add, so the message it expects belongs to
        // that one step.
        ScriptedPrompter prompter;
        prompter.expect(MessageKind::Information, QString::fromLatin1(c.text), Button::Ok);
        add(*form, QString::fromLatin1(c.report), QString::fromLatin1(c.begin), QString::fromLatin1(c.end));
    }
    EXPECT_TRUE(form->entries().empty());
    EXPECT_EQ(form->memoryLeft(), 70);
}

INSTANTIATE_TEST_SUITE_P(Entries, StackRefusals450, ::testing::ValuesIn(kStackRefusals450),
                         [](const auto& info) { return info.param.name; });

TEST_F(StackForm450, WithFiveBytesLeftARangeIsRefusedAndAPlainEntryTaken)
{
    // 65 bytes of plain entries.
    auto form = open(stack450(QByteArray(130, '0')));
    // 130 characters are 65 one-byte entries, and 70 - 65 = 5. The PLU range needs 8 bytes and is
    // refused, while the plain entry needs 1 and leaves 4.
    ASSERT_EQ(form->memoryLeft(), 5);
    {
        ScriptedPrompter prompter;
        prompter.expect(MessageKind::Information, QStringLiteral("Not enough memory to add this item."),
                        Button::Ok);
        add(*form, QStringLiteral("PLU"), QStringLiteral("1"), QStringLiteral("2"));
    }
    add(*form, QStringLiteral("CID"));
    EXPECT_EQ(form->memoryLeft(), 4);
}

TEST_F(StackForm450, DeletingTheOnlyEntryEmptiesItsRowAndGivesItsMemoryBack)
{
    auto form = open(stack450("F4800001"
                              "0099"));
    // F4, the code 80 and two 4-digit bounds make 6 bytes, so 64 of 70 are left.
    ASSERT_EQ(form->memoryLeft(), 64);
    EXPECT_EQ(form->grdItems()->item(0, 0)->text(), QStringLiteral("PBLU"));
    // The delete handler acts on the current row of the grid, so a row has to be made current
    // first.
    form->grdItems()->setCurrentCell(0, 0);
    form->btnDeleteClick();
    EXPECT_EQ(form->grdItems()->rowCount(), 1);
    EXPECT_TRUE(form->grdItems()->item(0, 0)->text().isEmpty());
    EXPECT_EQ(form->lblMem()->text(), QStringLiteral("70"));
    ASSERT_TRUE(form->btnOKClick());
    form.reset();
    // Only the mark is compared: with no entries the list must end at once, whatever characters
    // follow it.
    EXPECT_EQ(stored().left(2), "FF");
}

TEST_F(StackForm450, AReceivedListAcceptedUnchangedIsStoredUnchanged)
{
    // An unknown code and characters after the end mark the PC does not read.
    const QByteArray received = QByteArray("33"
                                           "F62000000100050000FF")
                                    .leftJustified(142, '0');
    auto form = open(received);
    ASSERT_TRUE(form->btnOKClick());
    form.reset();
    EXPECT_EQ(stored(), received);
}

} // namespace
