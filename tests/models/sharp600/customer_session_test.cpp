// The 600's customers in whole sessions with the simulated register: received and sent back byte
// for byte, the customer sales going out first as whole pairs; a refused sales send failing the
// event; the maintenance send going alone; the form driven offscreen; the listing.
#include "models/sharp600/customer_form.h"
#include "models/sharp600/customer_tables.h"

#include "platform/base/locale_profile.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "tests/models/sharp600/session_600.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;
using Tables = sim::Sharp600Tables;
using Fault = sim::SharpRegisterResponder::Fault;

constexpr int kCustomerPresetCode = Tables::kCustomerCode;
constexpr int kCustomerSalesCode600 = Tables::kCustomerSalesCode;

std::vector<QByteArray> customerRecords(int count)
{
    std::vector<QByteArray> records;
    for (int n = 1; n <= count; ++n)
        records.push_back(Tables::customer600(1000 + n, n % 2, (n + 1) % 2, "991225", n == 1 ? "000000" : "030115",
                                              "GUEST " + QByteArray::number(n), "STREET " + QByteArray::number(n)));
    return records;
}

std::vector<QByteArray> customerSalesOf(int count)
{
    std::vector<QByteArray> records;
    for (int n = 1; n <= count; ++n)
        for (const QByteArray& sale : Tables::customerSales600(1000 + n))
            records.push_back(sale);
    return records;
}

// The program code a sent table's header names.
int sentProgramCode(const std::vector<QByteArray>& sent)
{
    return sent.empty() ? -1 : sent.front().mid(6, 2).toInt(nullptr, 16);
}

class Sharp600CustomerSession : public Sharp600Session
{
protected:
    void hold(const std::vector<QByteArray>& records)
    {
        m_tables.setCustomers600(records);
        receiveHeld("tEcrPrgSharp600Customer");
    }
    // The detail form on the first customer, driven by `drive`, then closed.
    template <class Drive> void onForm(Drive drive)
    {
        onDetailForm("tEcrPrgSharp600Customer", [](db::Table& table) { return table.first(); },
                     [&](TFrmEcrPrgMnt& form, db::Table&) {
                         auto* customer = dynamic_cast<TFrmEcrPrgSharp600Customer*>(&form);
                         ASSERT_NE(customer, nullptr);
                         drive(*customer);
                     });
    }
    // Which tables the PC sent, by program code, in order.
    std::vector<int> sentCodes() const
    {
        std::vector<int> codes;
        for (const std::vector<QByteArray>& sent : m_reg.receivedTables())
            codes.push_back(sentProgramCode(sent));
        return codes;
    }
};

} // namespace

TEST_F(Sharp600CustomerSession, TheCustomersComeFromTheRegisterAndGoBackByteForByte)
{
    const std::vector<QByteArray> records = customerRecords(3);
    hold(records);
    withTable("tEcrPrgSharp600Customer", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 3);
        ASSERT_TRUE(table.findKey({1001}));
        // 12/25/1999 comes back in 1999; zeros are no date.
        EXPECT_EQ(table.value(s("Make Date")).toString(), s("12/25/1999"));
        EXPECT_EQ(table.value(s("Buy Date")).toString(), QString());
        EXPECT_EQ(table.value(s("Guest Use")).toInt(), 1);
        EXPECT_EQ(table.value(s("New Guest")).toInt(), 0);
        EXPECT_EQ(table.value(s("Name")).toString(), s("GUEST 1"));
        EXPECT_EQ(table.value(s("Address")).toString(), s("STREET 1"));
    });
    // Through the form, unchanged: a customer without a buy date shows an empty picker.
    onForm([](TFrmEcrPrgSharp600Customer& form) {
        EXPECT_EQ(form.edtMakeDate2()->date(), QDate(1999, 12, 25));
        EXPECT_TRUE(form.edtBuyDate2()->text().trimmed().isEmpty()) << form.edtBuyDate2()->text().toStdString();
        EXPECT_EQ(form.findChild<QComboBox*>(s("cbxGuestUse"))->currentText(), s("Yes"));
        EXPECT_EQ(form.findChild<QLineEdit*>(s("edtName"))->text(), s("GUEST 1"));
        EXPECT_TRUE(form.btnOKClick());
    });
    m_tables.setRecords(kCustomerPresetCode, {});
    ASSERT_TRUE(send("tEcrPrgSharp600Customer"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(sentCodes(), (std::vector<int>{kCustomerSalesCode600, kCustomerPresetCode}));
    EXPECT_EQ(m_tables.records(kCustomerPresetCode), records);
    EXPECT_EQ(m_tables.records(kCustomerSalesCode600), customerSalesOf(3));
}

TEST_F(Sharp600CustomerSession, TwentyCustomersSendTwoSalesRecordsEachBeforeThePresets)
{
    hold(customerRecords(20));
    ASSERT_TRUE(send("tEcrPrgSharp600Customer"));
    ASSERT_EQ(sentCodes(), (std::vector<int>{kCustomerSalesCode600, kCustomerPresetCode}));
    // Each block carries whole pairs: its count is even, and every pair's two records sit together.
    const std::vector<QByteArray>& sales = m_reg.receivedTables().front();
    for (std::size_t b = 1; b < sales.size(); ++b)
        EXPECT_EQ(sales[b].mid(4, 2).toInt(nullptr, 16) % 2, 0) << b;
    EXPECT_EQ(m_tables.records(kCustomerSalesCode600), customerSalesOf(20));
    EXPECT_EQ(m_tables.records(kCustomerPresetCode), customerRecords(20));
}

TEST_F(Sharp600CustomerSession, ARefusedSalesSendFailsTheEvent)
{
    // One attempt, no retry: the register refuses the customer sales' header.
    setHistorySetting(QStringLiteral("InitRetry"), QStringLiteral("0"));
    setHistorySetting(QStringLiteral("DefRetry"), QStringLiteral("0"));
    hold(customerRecords(2));
    m_reg.setFault(Fault::EotForBlock);
    const bool sent = send("tEcrPrgSharp600Customer");
    EXPECT_FALSE(sent);
    // The presets still follow, as the link sends them whatever the sales' outcome.
    EXPECT_EQ(sentCodes(), (std::vector<int>{kCustomerPresetCode}));
    EXPECT_TRUE(m_tables.records(kCustomerSalesCode600).empty());
}

TEST_F(Sharp600CustomerSession, TheMaintenanceSendGoesAlone)
{
    hold(customerRecords(2));
    ASSERT_TRUE(send("tEcrPrgSharp600CustomerMaintDL"));
    EXPECT_EQ(sentCodes(), (std::vector<int>{kCustomerPresetCode}));
    EXPECT_EQ(m_tables.records(kCustomerPresetCode), customerRecords(2));
}

// The picker speaks the short date form (here day first); the table keeps month/day/year.
TEST_F(Sharp600CustomerSession, APickedDateIsStoredAsMonthDayYearAndSent)
{
    base::LocaleProfile german;
    german.setShortDateFormat(s("dd.MM.yyyy"));
    const base::ScopedLocaleOverride regional(german);
    hold(customerRecords(1));
    onForm([](TFrmEcrPrgSharp600Customer& form) {
        EXPECT_EQ(form.edtMakeDate2()->text(), s("25.12.1999"));
        form.edtBuyDate2()->setDate(QDate(2003, 1, 15));
        EXPECT_TRUE(form.btnOKClick());
    });
    withTable("tEcrPrgSharp600Customer", [](db::Table& table) {
        ASSERT_TRUE(table.first());
        EXPECT_EQ(table.value(s("Buy Date")).toString(), s("1/15/2003"));
    });
    ASSERT_TRUE(send("tEcrPrgSharp600Customer"));
    ASSERT_EQ(m_tables.records(kCustomerPresetCode).size(), 1u);
    EXPECT_EQ(m_tables.records(kCustomerPresetCode).front().mid(24, 6), "030115");
}

TEST_F(Sharp600CustomerSession, TheListingPrintsEveryColumn)
{
    hold(customerRecords(2));
    const std::unique_ptr<tMachine> machine = FindMachine(machineId());
    tEcrPrg* prg = machine->Ecr()->FindPrgByClass("tEcrPrgSharp600Customer");
    ASSERT_NE(prg, nullptr);
    const GridListingFactory* factory = findGridListing(prg->GetGrdRptForm());
    ASSERT_NE(factory, nullptr);
    const report::Document document = (*factory)(*tEcrPrg::ProgDatabase(), prg->ProgramTableName(), QString())->Layout();
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    for (const char* text : {"Customer Preset", "Code", "Name", "Address", "Guest Code Make Date", "New Buy Date",
                             "Guest Use", "New Guest", "1002", "GUEST 2", "STREET 2"})
        EXPECT_TRUE(texts.contains(s(text))) << text << ": " << texts.join(u'|').toStdString();
}
