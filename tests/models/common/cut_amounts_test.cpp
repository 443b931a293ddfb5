// Amounts with more decimals than a register field keeps (an import or Fill Blanks leaves them)
// go out as each register takes them: rounded half to even by most, cut toward zero where the
// register truncates. One table of values, sent through every encoder of either rule.
#include "core/model/tecr_fnct.h"
#include "core/model/tecr_prg.h"
#include "core/storage/stream_registry.h"
#include "models/common/record_layout.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp410/sharp410_classes.h"
#include "models/sharp450/sharp450_classes.h"
#include "models/sharp550/sharp550_classes.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/tecr_prg_sharp750.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/db/table.h"
#include "tests/models/model_machine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace {

void registerAmountFamilies()
{
    registerSharp750Classes();
    registerSharp3300Classes();
    registerSharp600Classes();
    registerSharp450Classes();
    registerSharp410Classes();
    registerSharp550Classes();
}

enum class Rule { Rounded, Cut };

struct AmountField
{
    std::string name;
    const char* model;
    const char* program;
    const char* field;
    Rule rule;
    // The field's characters in the record: where its layout puts them, unless given (a break
    // point goes out as its step from the one before).
    int at = -1;
    int width = 0;
    // Other fields of the row, and the register's widths (field, characters) a record needs.
    std::initializer_list<std::pair<const char*, QVariant>> row = {};
    std::initializer_list<std::pair<int, int>> widths = {};
};

void PrintTo(const AmountField& c, std::ostream* os)
{
    *os << c.name;
}

class CutAmounts : public ModelMachine<tEcrSharp750RAC1A, &registerAmountFamilies>,
                   public ::testing::WithParamInterface<AmountField>
{
protected:
    // The characters the field takes in the record of a row holding `value`; none when the send
    // refuses it.
    std::optional<QByteArray> sent(const AmountField& c, double value)
    {
        auto* prg = dynamic_cast<tEcrPrgSharp750*>(m_ecr->FindPrgByClass(c.program));
        EXPECT_NE(prg, nullptr) << c.program;
        if (prg == nullptr)
            return std::nullopt;
        for (const auto& [field, chars] : c.widths)
            prg->SetFieldLen(field, chars);
        db::Table& table = prg->OpenTable();
        table.append();
        for (const auto& [field, fieldValue] : c.row)
            table.setValue(QString::fromLatin1(field), fieldValue);
        table.setValue(QString::fromLatin1(c.field), value);
        QByteArray record(prg->GetPrgRecSize(), '0');
        int pos = 0;
        std::optional<QByteArray> digits;
        try {
            prg->BufFromRec(record, table, pos, 0);
            const sharp::RecordField& spec = prg->RecordFields().find(QString::fromLatin1(c.field))->spec;
            digits = c.at >= 0 ? record.mid(c.at, c.width) : record.mid(spec.offset, spec.width);
        } catch (const EValueOutOfRange&) {
            digits.reset();
        } catch (const EFieldLayout&) {
            // The same refusal, naming the row.
            digits.reset();
        }
        table.cancel();
        prg->CloseTable();
        return digits;
    }
};

// The 410's and 550's item records as the register allocates them by default.
constexpr std::pair<int, int> kWhole410Plu{0, 146};
constexpr std::pair<int, int> kFixed550{0, 22};
constexpr std::pair<int, int> kDescriptor{4, 16};

const AmountField kAmountFields[] = {
    {"Sharp750DepartmentPrice", "tEcrSharp750RAC1A", "tEcrPrgSharp750Dept", "Price", Rule::Rounded},
    {"Sharp750TaxCycle", "tEcrSharp750RAC1A", "tEcrPrgSharp750TaxTbl", "Cycle", Rule::Rounded},
    {"Sharp750TaxBreakStep",
     "tEcrSharp750RAC1A",
     "tEcrPrgSharp750TaxTbl",
     "Break Point 1",
     Rule::Rounded,
     32,
     4,
     {{"Type", 3}, {"Lower Limit", 0.0}}},
    {"Sharp450ScaleTare", "tEcrSharp450", "tEcrPrgSharp450ScaleTare", "Tare 1", Rule::Rounded},
    {"Sharp600TaxCycle", "tEcrSharp600_1F", "tEcrPrgSharp600TaxTbl", "Cycle", Rule::Cut},
    {"Sharp600TaxLowerLimit", "tEcrSharp600_1F", "tEcrPrgSharp600TaxTbl", "Lower Limit", Rule::Cut},
    {"Sharp600TaxInitialTax", "tEcrSharp600_1F", "tEcrPrgSharp600TaxTbl", "Initial Tax", Rule::Cut},
    {"Sharp600TaxBreakStep",
     "tEcrSharp600_1F",
     "tEcrPrgSharp600TaxTbl",
     "Break Point 1",
     Rule::Cut,
     32,
     4,
     {{"Type", 3}, {"Lower Limit", 0.0}}},
    {"Sharp410DepartmentPrice", "tEcrSharp4101A", "tEcrPrgSharp410Dept", "Price", Rule::Cut},
    {"Sharp410DepartmentPriceRcc2A", "tEcrSharp4102A", "tEcrPrgSharp410Dept2A", "Price", Rule::Cut},
    {"Sharp410ScaleTare", "tEcrSharp4101A", "tEcrPrgSharp410ScaleTare", "Tare 1", Rule::Cut},
    {"Sharp410PluPrice1",
     "tEcrSharp4101A",
     "tEcrPrgSharp410PLU",
     "Price 1",
     Rule::Cut,
     -1,
     0,
     {},
     {kWhole410Plu}},
    {"Sharp410PluPrice2",
     "tEcrSharp4101A",
     "tEcrPrgSharp410PLU",
     "Price 2",
     Rule::Cut,
     -1,
     0,
     {},
     {kWhole410Plu}},
    {"Sharp450DepartmentPrice",
     "tEcrSharp450",
     "tEcrPrgSharp450Dept",
     "Price",
     Rule::Cut,
     -1,
     0,
     {},
     {kDescriptor}},
    {"Sharp550DepartmentPrice",
     "tEcrSharp550RAC1E",
     "tEcrPrgSharp550Dept",
     "Price",
     Rule::Cut,
     -1,
     0,
     {},
     {kFixed550, kDescriptor}},
    {"Sharp550PluPrice",
     "tEcrSharp550RAC1E",
     "tEcrPrgSharp550PLU",
     "Price",
     Rule::Cut,
     -1,
     0,
     {},
     {kFixed550, kDescriptor}},
};

} // namespace

TEST_P(CutAmounts, GoOutRoundedOrCutAsTheRegisterTakesThem)
{
    const AmountField& c = GetParam();
    const TClass* model = FindStreamableClass(c.model);
    ASSERT_NE(model, nullptr) << c.model;
    make(*model);
    const bool cut = c.rule == Rule::Cut;
    const struct
    {
        double value;
        std::optional<qint64> cents; // none: refused
    } cases[] = {
        {0.129, cut ? 12 : 13},  {12.349, cut ? 1234 : 1235},
        {12.345, 1234},          {12.355, cut ? 1235 : 1236},
        {19.99, 1999},           {-0.129, std::nullopt},
        {-12.349, std::nullopt},
    };
    for (const auto& value : cases) {
        SCOPED_TRACE(value.value);
        const std::optional<QByteArray> digits = sent(c, value.value);
        ASSERT_EQ(digits.has_value(), value.cents.has_value());
        if (digits.has_value()) {
            EXPECT_EQ(*digits, QByteArray::number(*value.cents).rightJustified(digits->size(), '0'));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Encoders, CutAmounts, ::testing::ValuesIn(kAmountFields),
                         [](const ::testing::TestParamInfo<AmountField>& info) { return info.param.name; });
