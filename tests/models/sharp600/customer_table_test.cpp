// The 600's customer programs through work files: their constants, the dates of the record
// (two-digit years from 1980 to 2079, zeros as no date), dates the register cannot hold refused,
// the customer sales as whole pairs a block, and the blank row of a new table.
#include "models/sharp600/customer_tables.h"

#include "core/model/receive_notes.h"
#include "core/model/work_file.h"
#include "editing/grid_form.h"
#include "editing/program_exports.h"
#include "editing/program_form.h"
#include "platform/base/locale_profile.h"
#include "platform/base/paths.h"
#include "platform/db/table_backup.h"
#include "platform/db/table.h"
#include "platform/db/table_revision.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using testsupport::s;
using Tables = sim::Sharp600Tables;

QByteArray customerRecord(qint64 code, const QByteArray& makeDate = "030115", const QByteArray& buyDate = "000000")
{
    return Tables::customer600(code, 1, 0, makeDate, buyDate, "JONES", "12 HIGH STREET");
}

class Sharp600Customers : public Sharp600Machine
{
protected:
    QString path(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }
    tEcrPrgSharp750& program(const char* className)
    {
        auto* prg = objectCast<tEcrPrgSharp750>(m_ecr->FindPrgByClass(className));
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }
    // The register holds `records`; the PC saves its allocations, then the customers.
    void serve(const std::vector<QByteArray>& records)
    {
        m_tables.setCustomers600(records);
        workfile::write(path("ALLOC.ECR"), storedBlocks(m_tables.fileAllocBlocks()));
        ASSERT_TRUE(m_ecr->FindPrgByClass("tEcrPrgSharp600FileAlloc")->FileToTbl(path("ALLOC.ECR")).ok);
        workfile::write(path("RECV.ECR"), storedBlocks(m_tables.tableBlocks(Tables::kCustomerCode)));
        const TransferResult saved = program("tEcrPrgSharp600Customer").FileToTbl(path("RECV.ECR"));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    }
    TransferResult send(const char* className, std::vector<QByteArray>* blocks = nullptr)
    {
        const TransferResult sent = program(className).FileFromTbl(path("SEND.ECR"), true);
        if (blocks != nullptr && sent.ok)
            *blocks = workfile::read(path("SEND.ECR"));
        return sent;
    }
    template <class Edit> void withTable(Edit edit)
    {
        edit(program("tEcrPrgSharp600Customer").OpenTable());
        program("tEcrPrgSharp600Customer").CloseTable();
    }
    void setMakeDate(const QString& text)
    {
        withTable([&](db::Table& table) {
            ASSERT_TRUE(table.first());
            table.edit();
            table.setValue(s("Make Date"), text);
            table.post();
        });
    }
    // The customer table as it stands, written to the text file `file` of the exports folder.
    void exportTo(const QString& file)
    {
        editing::ProgramTableBackup(*tEcrPrg::ProgDatabase())
            ->ExportTable(program("tEcrPrgSharp600Customer").ProgramTableName(), file);
    }
    // The user imports `file` through the customer grid and confirms; `script` answers what is
    // asked after that. `shown` receives every box the user saw.
    void importThroughTheGrid(const QString& file,
                              const std::function<void(testsupport::ScriptedPrompter&)>& script = {},
                              std::vector<testsupport::ScriptedPrompter::Shown>* shown = nullptr)
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerMaintenanceForms();
        tEcrPrgSharp750& prg = program("tEcrPrgSharp600Customer");
        const QString name = prg.ProgramTableName();
        // The file the grid reads: the text and the bytes of its memo fields.
        const QDir exports(base::paths().programExports());
        for (const QString& suffix : {s(".txt"), s(".mem")}) {
            QFile::remove(exports.filePath(name + suffix));
            ASSERT_TRUE(QFile::copy(exports.filePath(file + suffix), exports.filePath(name + suffix)));
        }
        const MaintenanceFormFactory* factory = findMaintenanceForm(prg.GetFormClass());
        ASSERT_NE(factory, nullptr);
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, prg.OpenTable(), nullptr));
        auto& grid = static_cast<TFrmEcrPrgMntGrd&>(*form);
        grid.show();
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Confirmation, s("Are you sure you want to Import from file?"),
                        ui::Button::Yes);
        // What the import asks, then what it did (a script says both; without one the import
        // asks nothing and says what it read).
        if (script)
            script(prompter);
        else
            prompter.expect(ui::MessageKind::Information, ui::Button::Ok);
        grid.btnImportClick();
        EXPECT_TRUE(prompter.isDone());
        if (shown != nullptr)
            *shown = prompter.shown();
        grid.btnCancelClick();
        form.reset();
        prg.CloseTable();
    }

    Tables m_tables;
};

// The table's text of a date: month/day/four-digit year, without leading zeros.
QString customerDateText(int year, int month, int day)
{
    return QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(year);
}

} // namespace

TEST_F(Sharp600Customers, StateTheirConstants)
{
    struct Case
    {
        const char* cls;
        const char* name;
        int code;
        int recordSize;
        int perBlock;
        int caps;
    };
    const Case cases[] = {{"tEcrPrgSharp600Customer", "Customer Preset", 174, 142, 6, 15},
                          {"tEcrPrgSharp600CustomerSls", "Customer Sales", 175, 50, 19, 0},
                          {"tEcrPrgSharp600CustomerMaintDL", "Customer Preset Maint D/L", 174, 142, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrPrgSharp750& prg = program(c.cls);
        EXPECT_EQ(prg.GetPrgName(), s(c.name));
        EXPECT_EQ(prg.GetPrgCode(), c.code);
        EXPECT_EQ(prg.GetPrgRecSize(), c.recordSize);
        EXPECT_EQ(prg.GetMaxRecsInBlk(), c.perBlock);
        EXPECT_EQ(int(prg.GetPrgCapSet().bits()), c.caps);
        EXPECT_TRUE(prg.GetPrgRjeCode().isEmpty());
        EXPECT_EQ(prg.GetTableName(), s("tEcrPrgSharp600Customer"));
        EXPECT_EQ(prg.GetDetailForm(), s("TFrmEcrPrgSharp600Customer"));
        EXPECT_EQ(prg.GetGrdRptForm(), s("TFrmEcrPrgSharp600CustomerQr"));
    }
}

// The register's two-digit years: 80 to 99 are the 1980s and 1990s, 00 to 79 this century.
struct CustomerDateCase
{
    const char* name;
    const char* digits;
    int year, month, day; // year 0: stored empty
    bool noted;
};

class Sharp600CustomerDates : public Sharp600Customers, public testing::WithParamInterface<CustomerDateCase>
{
};

TEST_P(Sharp600CustomerDates, ComeBackInTheirCenturyAndGoOutAsTheyCame)
{
    const CustomerDateCase& c = GetParam();
    const QByteArray record = customerRecord(1001, c.digits, "991225");
    ReceiveNotes notes;
    serve({record});
    withTable([&](db::Table& table) {
        ASSERT_TRUE(table.first());
        EXPECT_EQ(table.value(s("Make Date")).toString(), c.year == 0 ? QString() : customerDateText(c.year, c.month, c.day));
        EXPECT_EQ(table.value(s("Buy Date")).toString(), customerDateText(1999, 12, 25));
    });
    EXPECT_EQ(notes.lines().size(), c.noted ? 1 : 0) << notes.lines().join(u'|').toStdString();
    std::vector<QByteArray> blocks;
    ASSERT_TRUE(send("tEcrPrgSharp600Customer", &blocks).ok);
    ASSERT_EQ(blocks.size(), 2u);
    // An impossible date is kept empty and goes out as no date.
    EXPECT_EQ(blocks[1].mid(8), c.noted ? QByteArray(record).replace(18, 6, "000000") : record);
}

INSTANTIATE_TEST_SUITE_P(Digits, Sharp600CustomerDates,
                         testing::Values(CustomerDateCase{"Christmas1999", "991225", 1999, 12, 25, false},
                                         CustomerDateCase{"FirstYear", "800101", 1980, 1, 1, false},
                                         CustomerDateCase{"LastYear", "791231", 2079, 12, 31, false},
                                         CustomerDateCase{"Year2003", "030115", 2003, 1, 15, false},
                                         CustomerDateCase{"Zeros", "000000", 0, 0, 0, false},
                                         CustomerDateCase{"NoSuchDay", "030230", 0, 0, 0, true}),
                         [](const testing::TestParamInfo<CustomerDateCase>& info) { return std::string(info.param.name); });

TEST_F(Sharp600Customers, SendDatesAsYyMmDdAndRefuseThoseTheRegisterCannotHold)
{
    serve({customerRecord(1001)});
    struct Case
    {
        QString text;
        const char* digits; // nullptr: refused
    };
    const Case cases[] = {{QStringLiteral("1/15/2003"), "030115"},
                          {QStringLiteral("12/25/1999"), "991225"},
                          {customerDateText(2079, 12, 31), "791231"},
                          {QString(), "000000"},
                          {QStringLiteral("12/31/1979"), nullptr},
                          {QStringLiteral("1/1/2080"), nullptr},
                          {QStringLiteral("0/0/2000"), nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        setMakeDate(c.text);
        std::vector<QByteArray> blocks;
        const TransferResult sent = send("tEcrPrgSharp600Customer", &blocks);
        if (c.digits == nullptr) {
            EXPECT_FALSE(sent.ok);
            EXPECT_TRUE(sent.error.contains(s("Make Date"))) << sent.error.toStdString();
            continue;
        }
        ASSERT_TRUE(sent.ok) << sent.error.toStdString();
        ASSERT_EQ(blocks.size(), 2u);
        EXPECT_EQ(blocks[1].mid(8 + 18, 6), QByteArray(c.digits));
    }
}

// The table keeps month/day/year whatever the regional short date form: a day-first form reads
// no date of the table as another, and a two-digit year is one of the register's (1980 to 2079).
struct CustomerLocaleCase
{
    const char* name;
    const char* shortDate;
    bool tableForm; // the form writes dates as the table keeps them
};

void PrintTo(const CustomerLocaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp600CustomerLocales : public Sharp600Customers,
                                public testing::WithParamInterface<CustomerLocaleCase>
{
};

TEST_P(Sharp600CustomerLocales, DatesAreMonthDayYearBothWays)
{
    base::LocaleProfile regional;
    regional.setShortDateFormat(s(GetParam().shortDate));
    const base::ScopedLocaleOverride profile(regional);
    serve({customerRecord(1001, "030105", "991225")});
    withTable([](db::Table& table) {
        ASSERT_TRUE(table.first());
        EXPECT_EQ(table.value(s("Make Date")).toString(), s("1/5/2003"));
        EXPECT_EQ(table.value(s("Buy Date")).toString(), s("12/25/1999"));
    });
    for (const auto& [text, digits] :
         {std::pair{"1/15/2003", "030115"}, {"1/5/2003", "030105"}, {"01/05/2003", "030105"}}) {
        SCOPED_TRACE(text);
        setMakeDate(s(text));
        std::vector<QByteArray> blocks;
        const TransferResult sent = send("tEcrPrgSharp600Customer", &blocks);
        ASSERT_TRUE(sent.ok) << sent.error.toStdString();
        ASSERT_EQ(blocks.size(), 2u);
        EXPECT_EQ(blocks[1].mid(8 + 18, 6), QByteArray(digits));
    }
    // A text in the regional form is no date of the table: refused, never read day first.
    setMakeDate(base::localeProfile().dateText(QDate(2003, 1, 15)));
    EXPECT_EQ(send("tEcrPrgSharp600Customer").ok, GetParam().tableForm);
}

INSTANTIATE_TEST_SUITE_P(Profiles, Sharp600CustomerLocales,
                         testing::Values(CustomerLocaleCase{"UnitedStates", "MM/dd/yyyy", true},
                                         CustomerLocaleCase{"German", "dd.MM.yyyy", false},
                                         CustomerLocaleCase{"DayFirst", "d/M/yyyy", false},
                                         CustomerLocaleCase{"TwoDigitYear", "M/d/yy", false},
                                         CustomerLocaleCase{"MonthNameTwoDigitYear", "dd-MMM-yy", false}),
                         [](const testing::TestParamInfo<CustomerLocaleCase>& info) {
                             return std::string(info.param.name);
                         });

// A table written before kept the short date form of the time: its first opening rewrites those
// dates as month/day/year, once; a text that is no date in that form stays as it is.
TEST_P(Sharp600CustomerLocales, DatesStoredInTheRegionalFormAreRewrittenOnce)
{
    base::LocaleProfile regional;
    regional.setShortDateFormat(s(GetParam().shortDate));
    const base::ScopedLocaleOverride profile(regional);
    withTable([&](db::Table& table) {
        ASSERT_TRUE(table.first());
        table.edit();
        table.setValue(s("Make Date"), base::localeProfile().dateText(QDate(2003, 1, 5)));
        table.setValue(s("Buy Date"), s("someday"));
        table.post();
        table.append();
        table.setValue(s("Code"), 2);
        table.setValue(s("Buy Date"), base::localeProfile().dateText(QDate(1999, 12, 25)));
        table.post();
    });
    db::SetTableRevision(*tEcrPrg::ProgDatabase(), program("tEcrPrgSharp600Customer").ProgramTableName(), 0);
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        make(tEcrSharp600_1F::StaticClass());
        withTable([](db::Table& table) {
            ASSERT_TRUE(table.first());
            EXPECT_EQ(table.value(s("Make Date")).toString(), s("1/5/2003"));
            EXPECT_EQ(table.value(s("Buy Date")).toString(), s("someday"));
            ASSERT_TRUE(table.next());
            EXPECT_EQ(table.value(s("Make Date")).toString(), QString());
            EXPECT_EQ(table.value(s("Buy Date")).toString(), s("12/25/1999"));
        });
    }
}

// After the upgrade, a customer file exported before it (dates in the regional form) is imported
// through the grid, then sent: its dates are rewritten as month/day/year and go out as the
// register's digits. A file exported since, in the table's own form, is read as it stands.
TEST_P(Sharp600CustomerLocales, AnImportedFileOfRegionalDatesIsRewrittenAndSent)
{
    base::LocaleProfile regional;
    regional.setShortDateFormat(s(GetParam().shortDate));
    const base::ScopedLocaleOverride profile(regional);
    serve({customerRecord(1001, "030105", "991225"), customerRecord(1002, "800101", "000000")});
    const auto exportAs = [&](const QString& file, auto dateText) {
        withTable([&](db::Table& table) {
            for (bool more = table.first(); more; more = table.next()) {
                table.edit();
                for (const QString& field : {s("Make Date"), s("Buy Date")})
                    if (const std::optional<QDate> date =
                            tEcrPrgSharp600Customer::DateOfText(table.value(field).toString()))
                        table.setValue(field, dateText(*date));
                table.post();
            }
        });
        exportTo(file);
    };
    const auto expectSentAsTheRegisterHeldThem = [&] {
        // Dates of the table's own form (the United States form writes them so already).
        const auto dateIn = [](db::Table& table, const char* field) {
            return tEcrPrgSharp600Customer::DateOfText(table.value(s(field)).toString());
        };
        withTable([&](db::Table& table) {
            ASSERT_TRUE(table.findKey({1001}));
            EXPECT_EQ(dateIn(table, "Make Date"), QDate(2003, 1, 5));
            EXPECT_EQ(dateIn(table, "Buy Date"), QDate(1999, 12, 25));
            ASSERT_TRUE(table.findKey({1002}));
            EXPECT_EQ(dateIn(table, "Make Date"), QDate(1980, 1, 1));
        });
        std::vector<QByteArray> blocks;
        const TransferResult sent = send("tEcrPrgSharp600CustomerMaintDL", &blocks);
        ASSERT_TRUE(sent.ok) << sent.error.toStdString();
        ASSERT_EQ(blocks.size(), 2u);
        EXPECT_EQ(blocks[1].mid(8 + 18, 12), QByteArray("030105991225"));
        EXPECT_EQ(blocks[1].mid(8 + 142 + 18, 12), QByteArray("800101000000"));
    };

    exportAs(s("OWN"), [](const QDate& date) { return tEcrPrgSharp600Customer::DateText(date); });
    exportAs(s("REGIONAL"), [](const QDate& date) { return base::localeProfile().dateText(date); });
    importThroughTheGrid(s("REGIONAL"));
    expectSentAsTheRegisterHeldThem();
    importThroughTheGrid(s("OWN"));
    expectSentAsTheRegisterHeldThem();
}

// A customer file in a day-first short date form whose days are all 12 or less reads both day
// first and month first, to different dates: the user says which the file meant, or cancels and
// the table stays as it was. A day over 12, or dates that read alike both ways (the default
// month-first form), settle it without a question.
struct CustomerImportCase
{
    const char* name;
    const char* shortDate;
    // The file's "Make Date" and "Buy Date" of customers 1001 and 1002, as the file holds them.
    const char* dates[4];
    std::optional<ui::Button> answer; // nothing: no question
    // The date digits (make, buy) the register gets for each customer; nullptr: the import is
    // cancelled and the table is as it was.
    const char* sent[2];
};

void PrintTo(const CustomerImportCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp600CustomerImports : public Sharp600Customers,
                                public testing::WithParamInterface<CustomerImportCase>
{
protected:
    // Every row's code, dates and name, in key order.
    QStringList rows()
    {
        QStringList all;
        withTable([&](db::Table& table) {
            for (bool more = table.first(); more; more = table.next())
                all << QStringList{table.value(s("Code")).toString(), table.value(s("Make Date")).toString(),
                                   table.value(s("Buy Date")).toString(), table.value(s("Name")).toString()}
                           .join(u'|');
        });
        return all;
    }
};

TEST_P(Sharp600CustomerImports, DatesThatReadBothWaysAreAskedAbout)
{
    const CustomerImportCase& c = GetParam();
    base::LocaleProfile regional;
    regional.setShortDateFormat(s(c.shortDate));
    const base::ScopedLocaleOverride profile(regional);
    // The file: customers 1001 and 1002 with the case's date texts.
    serve({customerRecord(1001), customerRecord(1002)});
    withTable([&](db::Table& table) {
        int next = 0;
        for (bool more = table.first(); more; more = table.next()) {
            table.edit();
            table.setValue(s("Make Date"), s(c.dates[next++]));
            table.setValue(s("Buy Date"), s(c.dates[next++]));
            table.post();
        }
    });
    exportTo(s("CUSTOMERS"));
    // The table the file comes into holds other customers.
    serve({customerRecord(2001, "991231", "800101"), customerRecord(2002, "030115", "000000")});
    const QStringList before = rows();

    const QString example = s(c.dates[0]);
    std::vector<testsupport::ScriptedPrompter::Shown> shown;
    importThroughTheGrid(
        s("CUSTOMERS"),
        [&](testsupport::ScriptedPrompter& prompter) {
            if (!c.answer) {
                prompter.expect(ui::MessageKind::Information, ui::Button::Ok);
                return;
            }
            prompter.expect(
                ui::MessageKind::Confirmation,
                s("The dates in this file can be read day first or month first: \"%1\" is 5 January "
                  "2003 day first, 1 May 2003 month first.\n\nAre the dates written day first (%2)? Yes "
                  "reads them day first, No month first; Cancel stops the import and leaves the table "
                  "as it was.")
                    .arg(example, s(c.shortDate)),
                *c.answer);
            // The user's own Cancel is no error: nothing more is shown, and the table is as it was.
            if (c.sent[0] != nullptr)
                prompter.expect(ui::MessageKind::Information, ui::Button::Ok);
        },
        &shown);
    if (c.answer) {
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[1].buttons, ui::Button::Yes | ui::Button::No | ui::Button::Cancel);
    }

    if (c.sent[0] == nullptr) {
        EXPECT_EQ(rows(), before);
        return;
    }
    std::vector<QByteArray> blocks;
    const TransferResult sent = send("tEcrPrgSharp600CustomerMaintDL", &blocks);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    ASSERT_EQ(blocks.size(), 2u);
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const QByteArray record = blocks[1].mid(8 + 142 * n, 142);
        EXPECT_EQ(record.left(14), QByteArray::number(1001 + n).rightJustified(14, '0'));
        EXPECT_EQ(record.mid(18, 12), QByteArray(c.sent[n]));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Sharp600CustomerImports,
                         testing::Values(CustomerImportCase{"DayOver12ReadsDayFirst",
                                                            "dd/MM/yyyy",
                                                            {"05/01/2003", "25/12/1999", "03/02/2001", ""},
                                                            std::nullopt,
                                                            {"030105991225", "010203000000"}},
                                         CustomerImportCase{"AnsweredDayFirst",
                                                            "dd/MM/yyyy",
                                                            {"05/01/2003", "12/11/1999", "03/02/2001", ""},
                                                            ui::Button::Yes,
                                                            {"030105991112", "010203000000"}},
                                         CustomerImportCase{"AnsweredDayFirstWithoutLeadingZeros",
                                                            "d/M/yyyy",
                                                            {"5/1/2003", "12/11/1999", "3/2/2001", ""},
                                                            ui::Button::Yes,
                                                            {"030105991112", "010203000000"}},
                                         CustomerImportCase{"AnsweredMonthFirst",
                                                            "dd/MM/yyyy",
                                                            {"05/01/2003", "12/11/1999", "03/02/2001", ""},
                                                            ui::Button::No,
                                                            {"030501991211", "010302000000"}},
                                         CustomerImportCase{"Cancelled",
                                                            "dd/MM/yyyy",
                                                            {"05/01/2003", "12/11/1999", "03/02/2001", ""},
                                                            ui::Button::Cancel,
                                                            {nullptr, nullptr}},
                                         CustomerImportCase{"SameDayAndMonthAsksNothing",
                                                            "dd/MM/yyyy",
                                                            {"01/01/2003", "12/12/1999", "", ""},
                                                            std::nullopt,
                                                            {"030101991212", "000000000000"}},
                                         CustomerImportCase{"UnitedStatesAsksNothing",
                                                            "MM/dd/yyyy",
                                                            {"01/05/2003", "11/12/1999", "02/03/2001", ""},
                                                            std::nullopt,
                                                            {"030105991112", "010203000000"}}),
                         [](const testing::TestParamInfo<CustomerImportCase>& info) {
                             return std::string(info.param.name);
                         });

// Every customer goes out as its pair of sales records, both in one block: a block holds nine
// pairs, never a pair's first record alone.
struct CustomerSalesCase
{
    const char* name;
    int customers;
    std::vector<int> recordsPerBlock;
};

class Sharp600CustomerSales : public Sharp600Customers, public testing::WithParamInterface<CustomerSalesCase>
{
};

TEST_P(Sharp600CustomerSales, GoOutInWholePairs)
{
    const CustomerSalesCase& c = GetParam();
    std::vector<QByteArray> records;
    QByteArray expected;
    for (int n = 1; n <= c.customers; ++n) {
        records.push_back(customerRecord(Q_INT64_C(90000000000000) + n));
        for (const QByteArray& sale : Tables::customerSales600(Q_INT64_C(90000000000000) + n))
            expected += sale;
    }
    serve(records);
    std::vector<QByteArray> blocks;
    ASSERT_TRUE(send("tEcrPrgSharp600CustomerSls", &blocks).ok);
    ASSERT_EQ(blocks.size(), c.recordsPerBlock.size() + 1);
    EXPECT_EQ(blocks[0].mid(6, 2), "AF"); // the header names file 175
    QByteArray sent;
    for (std::size_t b = 1; b < blocks.size(); ++b) {
        SCOPED_TRACE(b);
        const int count = c.recordsPerBlock[b - 1];
        EXPECT_EQ(blocks[b].left(8), "0000" + QByteArray::number(count, 16).toUpper().rightJustified(2, '0') +
                                         (b + 1 == blocks.size() ? "01" : "00"));
        EXPECT_EQ(blocks[b].size(), 8 + 50 * count);
        sent += blocks[b].mid(8);
    }
    EXPECT_EQ(sent, expected);
}

INSTANTIATE_TEST_SUITE_P(Customers, Sharp600CustomerSales,
                         testing::Values(CustomerSalesCase{"None", 0, {}}, CustomerSalesCase{"One", 1, {2}},
                                         CustomerSalesCase{"NineFillOneBlock", 9, {18}},
                                         CustomerSalesCase{"TenCarryTheTenthWhole", 10, {18, 2}},
                                         CustomerSalesCase{"Twenty", 20, {18, 18, 4}}),
                         [](const testing::TestParamInfo<CustomerSalesCase>& info) { return std::string(info.param.name); });

TEST_F(Sharp600Customers, ANewTableHasOneBlankCustomerWithoutDates)
{
    withTable([](db::Table& table) {
        ASSERT_TRUE(table.first());
        EXPECT_EQ(table.recordCount(), 1);
        EXPECT_EQ(table.value(s("Code")).toLongLong(), 0);
        EXPECT_EQ(table.value(s("Make Date")).toString(), QString());
        EXPECT_EQ(table.value(s("Buy Date")).toString(), QString());
        EXPECT_EQ(table.value(s("Name")).toString(), QString());
    });
}
