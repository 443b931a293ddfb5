// The cashier, text, link and small setting tables of a 410 and a 420 of both ROMs: whole
// sessions take each from the simulated register and give it back byte for byte, and its record
// form stores a received row back unchanged.
#include "editing/program_form.h"
#include "platform/db/table.h"
#include "tests/models/sharp410/session_410.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using testsupport::s;
using Sim410 = sim::Sharp410Tables;

struct SmallTable410
{
    std::string name;
    const char* rcc1A; // the RCC1A model's class; nullptr where that ROM lacks the table
    const char* rcc2A;
    int code;
    std::function<std::vector<QByteArray>(bool rcc2A)> records;
    std::function<std::vector<int>(bool rcc2A)> widths;
    // Records a block where the register sends fewer than its blocks hold (0: as many as fit).
    int perBlock = 0;
    // The records are the units of one stream the register keeps rather than records.
    bool stream = false;
};

QByteArray joined410(const std::vector<QByteArray>& units)
{
    QByteArray text;
    for (const QByteArray& unit : units)
        text += unit;
    return text;
}

struct SmallTableCase410
{
    std::string name;
    const TClass* (*model)();
    bool rcc2A;
    bool is420;
    SmallTable410 table;
};

void PrintTo(const SmallTableCase410& c, std::ostream* os)
{
    *os << c.name;
}

const SmallTable410 kSmallTables410[] = {
    {"Cashier", "tEcrPrgSharp410Cashier", "tEcrPrgSharp410Cashier", Sim410::kCashierCode,
     [](bool) { return Sim410::cashierRecords410(45); }, [](bool) { return Sim410::cashierWidths410(); }},
    {"LinkPlu", "tEcrPrgSharp410LinkPLU", "tEcrPrgSharp410LinkPLU2A", Sim410::kLinkPluCode,
     [](bool rcc2A) { return Sim410::linkPluRecords410(30, rcc2A); }, &Sim410::linkPluWidths410},
    // A header of wider records than the default: each goes back with the characters after
    // its fields.
    {"MixMatch", "tEcrPrgSharp410MixMatch", "tEcrPrgSharp410MixMatch", Sim410::kMixMatchCode,
     [](bool) { return Sim410::mixMatchRecords410(90, 4); }, [](bool) { return std::vector<int>{1, 6}; }},
    {"CurrencyDesc", nullptr, "tEcrPrgSharp410CurrencyDesc", Sim410::kCurrencyDescCode,
     [](bool) { return std::vector<QByteArray>{Sim410::currencyDesc410({"$", "DM", "FF", "L", "Y"})}; },
     [](bool) { return std::vector<int>{}; }},
    // 45 messages: blocks of 990 characters cut messages in two.
    {"MsgText", nullptr, "tEcrPrgSharp410MsgText", Sim410::kMsgTextCode,
     [](bool) { return Sim410::messageUnits410(45); }, [](bool) { return std::vector<int>{}; }, 0, true},
    {"TransactionText", "tEcrPrgSharp410TransactionText", "tEcrPrgSharp410TransactionText",
     Sim410::kTransactionTextCode, [](bool) { return Sim410::transactionTextRecords410(60); },
     [](bool) { return Sim410::transactionTextWidths410(); }, Sim410::kTransactionTextsPerBlock},
    {"ScaleTare", "tEcrPrgSharp410ScaleTare", "tEcrPrgSharp410ScaleTare", Sim410::kScaleTareCode,
     [](bool) { return std::vector<QByteArray>{Sim410::scaleTare410({125, 9999, 0, 1, 250, 4321, 77, 1000, 5})}; },
     [](bool) { return std::vector<int>{}; }},
    {"BarcodeReader", nullptr, "tEcrPrgSharp410BarcodeTable", Sim410::kBarcodeReaderCode,
     [](bool) { return std::vector<QByteArray>{Sim410::barcodeReader410(1, 2, 0, 2)}; },
     [](bool) { return std::vector<int>{}; }},
    {"SetPlu", "tEcrPrgSharp410SetPLU", "tEcrPrgSharp410SetPLU2A", Sim410::kSetPluCode,
     [](bool rcc2A) { return Sim410::setPluRecords410(20, rcc2A); }, &Sim410::setPluWidths410},
    {"SlipText", "tEcrPrgSharp410SlipText", "tEcrPrgSharp410SlipText", Sim410::kSlipTextCode,
     [](bool) {
         return std::vector<QByteArray>{
             Sim410::slipText410({"THANK YOU", "~~ PLEASE COME AGAIN ~~", "", "123456789012345678901234", "A"})};
     },
     [](bool) { return std::vector<int>{}; }},
    // Printers with bits no field names: they go back as the register sent them.
    {"KitchenPrinter", nullptr, "tEcrPrgSharp410KP", Sim410::kKitchenPrinterCode,
     [](bool) {
         return std::vector<QByteArray>{Sim410::kitchenPrinters410({0x02, 0x10, 3, 2, "GRILL"},
                                                                   {0x41, 0x8F, 1, 0, "BAR COUNTER 2"}, 0x15)};
     },
     [](bool) { return std::vector<int>{}; }},
    {"PbluCode", "tEcrPrgSharp410PBLUCode", "tEcrPrgSharp410PBLUCode", Sim410::kPbluCodeCode,
     [](bool) { return std::vector<QByteArray>{Sim410::pbluCodes410(1, 9999, 120)}; },
     [](bool) { return std::vector<int>{}; }},
    {"Pgm2Code", "tEcrPrgSharp410PGM2Code", "tEcrPrgSharp410PGM2Code", Sim410::kPgm2CodeCode,
     [](bool) { return std::vector<QByteArray>{Sim410::pgm2Code410(42)}; }, [](bool) { return std::vector<int>{}; }},
    // Setting files: the clock, seven tax tables over two blocks (one of 73 breaks) and a stack
    // list of every report.
    {"DateTime", "tEcrPrgSharp410DateTime", "tEcrPrgSharp410DateTime", Sim410::kDateTimeCode,
     [](bool) { return std::vector<QByteArray>{Sim410::clock410(26, 12, 15, 2, 17, 42)}; },
     [](bool) { return std::vector<int>{}; }},
    {"TaxTable", "tEcrPrgSharp410TaxTable", "tEcrPrgSharp410TaxTable", Sim410::kTaxCode,
     [](bool) { return Sim410::taxRecords410(); }, [](bool) { return std::vector<int>{}; }},
    {"StackReport", "tEcrPrgSharp410StackReport", "tEcrPrgSharp410StackReport2A", Sim410::kStackReportCode,
     [](bool) { return std::vector<QByteArray>{Sim410::everyStackReport410()}; },
     [](bool) { return std::vector<int>{}; }},
};

std::vector<SmallTableCase410> smallTableCases410()
{
    const struct
    {
        const char* name;
        const TClass* (*model)();
        bool rcc2A;
        bool is420;
    } models[] = {
        {"Sharp4101A", [] { return &tEcrSharp4101A::StaticClass(); }, false, false},
        {"Sharp4102A", [] { return &tEcrSharp4102A::StaticClass(); }, true, false},
        {"Sharp4201A", [] { return &tEcrSharp4201A::StaticClass(); }, false, true},
        {"Sharp4202A", [] { return &tEcrSharp4202A::StaticClass(); }, true, true},
    };
    std::vector<SmallTableCase410> cases;
    for (const SmallTable410& table : kSmallTables410)
        for (const auto& m : models)
            if ((m.rcc2A ? table.rcc2A : table.rcc1A) != nullptr)
                cases.push_back({table.name + m.name, m.model, m.rcc2A, m.is420, table});
    return cases;
}

class SmallTableSession410 : public Sharp410Session, public ::testing::WithParamInterface<SmallTableCase410>
{
protected:
    const TClass& modelClass() const override { return *GetParam().model(); }

    // The program's class on the machine: the 420 lists the 410's tables under its own names.
    QByteArray className() const
    {
        const SmallTableCase410& c = GetParam();
        QByteArray name(c.rcc2A ? c.table.rcc2A : c.table.rcc1A);
        if (c.is420)
            name.replace("Sharp410", "Sharp420");
        return name;
    }

    QStringList rows()
    {
        QStringList all;
        withTable(className().constData(), [&](db::Table& table) {
            for (bool more = table.first(); more; more = table.next()) {
                QStringList fields;
                for (int i = 0; i < table.fieldCount(); ++i)
                    fields << table.field(i).asString();
                all << fields.join(u'|');
            }
        });
        return all;
    }
};

} // namespace

TEST_P(SmallTableSession410, GoesFromTheRegisterAndBackByteForByteAndTheFormStoresARowBackUnchanged)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    registerMaintenanceForms();
    const SmallTableCase410& c = GetParam();
    const QByteArray cls = className();
    const std::vector<QByteArray> records = c.table.records(c.rcc2A);
    if (c.table.stream) {
        m_tables.setStream(c.table.code, joined410(records));
    } else {
        m_tables.setTable410(c.table.code, records, c.table.widths(c.rcc2A));
        if (c.table.perBlock > 0)
            m_tables.setRecords(c.table.code, records, c.table.perBlock);
    }
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    ASSERT_TRUE(receive(cls.constData()));
    // The clock goes back as the register gave it, not as the PC's.
    withTable(cls.constData(), [](db::Table& table) {
        if (table.fieldIndex(s("Computer")) >= 0 && table.first()) {
            table.edit();
            table.setValue(s("Computer"), 1);
            table.post();
        }
    });

    const QStringList before = rows();
    ASSERT_EQ(before.size(), int(records.size()));
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(cls);
        ASSERT_NE(prg, nullptr) << cls.constData();
        // The record form of a grid, else the table's own form (a setting file of one row).
        const QString formClass = prg->GetDetailForm().isEmpty() ? prg->GetFormClass() : prg->GetDetailForm();
        const MaintenanceFormFactory* factory = findMaintenanceForm(formClass);
        ASSERT_NE(factory, nullptr) << formClass.toStdString();
        db::Table& table = prg->OpenTable();
        ASSERT_TRUE(table.first());
        if (records.size() > 1) {
            ASSERT_TRUE(table.next());
        }
        {
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, prg, table, nullptr));
            form->show();
            form->FormActivate();
            EXPECT_TRUE(form->btnOKClick());
        }
        prg->CloseTable();
    }
    EXPECT_EQ(rows(), before);

    // A setting file is cut into records by the width of the one it holds.
    m_tables.setRecords(c.table.code, c.table.code < 192 ? std::vector<QByteArray>{}
                                                         : std::vector<QByteArray>{QByteArray(records.front().size(), '0')});
    ASSERT_TRUE(send(cls.constData()));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    if (c.table.stream)
        EXPECT_EQ(m_tables.stream(c.table.code), joined410(records));
    else
        EXPECT_EQ(m_tables.records(c.table.code), records);
}

INSTANTIATE_TEST_SUITE_P(Roms, SmallTableSession410, ::testing::ValuesIn(smallTableCases410()),
                         [](const ::testing::TestParamInfo<SmallTableCase410>& info) { return info.param.name; });
