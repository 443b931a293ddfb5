// Every family's code fields take, in the editor the grids and forms give them, the longest code
// their registers hold, whole and without decimals, and nothing longer or below 0.
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr_prg.h"
#include "core/storage/stream_registry.h"
#include "editing/program_form.h"
#include "models/families.h"
#include "models/sharp750/tecr_sharp750.h"
#include "models/sharp750/tecr_prg_sharp750.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "platform/ui/delegates.h"
#include "tests/models/common/registered_models.h"
#include "tests/models/model_machine.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QValidator>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Family, program and field are names looked up at run time, so a misspelt one still compiles; it
// fails the test's assertions instead of its build.
struct CodeField
{
    std::string name;
    const char* family; // as registeredFamilies names it: tried on each of its models that list the program
    const char* program;
    const char* field;
    // The limit is inclusive: this value must be accepted, and the same digits with one more 9
    // behind them must be refused.
    qint64 longest;
};

// GoogleTest finds this overload through the argument's type and prints the case's name in
// failures, where it would otherwise dump the bytes of the struct.
void PrintTo(const CodeField& c, std::ostream* os)
{
    *os << c.name;
}

// The test body calls make with each model it tries, so the 750 model named as the template
// argument does not limit which families the rows can cover.
class CodeFields : public ModelMachine<tEcrSharp750RAC1A, &registerSharpFamilies>,
                   public ::testing::WithParamInterface<CodeField>
{
};

// The models of `family` that list `program`.
std::vector<const TClass*> modelsListing(const std::string& family, const char* program)
{
    // Gathered on the first call and kept, because each row of kCodeFields asks again and the
    // answer serves them all.
    static const std::vector<modeltest::RegisteredFamily> kFamilies = modeltest::registeredFamilies();
    // A model is created just long enough to ask whether it lists the program, and its class is
    // what gets kept. An unknown family or program gives an empty list, which the caller has to
    // treat as a failure.
    std::vector<const TClass*> models;
    for (const modeltest::RegisteredFamily& registered : kFamilies)
        if (registered.name == family)
            for (const TClass* model : registered.models)
                if (tEcr::CreateModel(*model)->FindPrgByClass(program) != nullptr)
                    models.push_back(model);
    return models;
}

constexpr qint64 kSixDigits = 999'999;
// Well below 2^53 (about 9.007e15), so a double holds every code up to this one exactly. The tests
// rely on that where they pass codes through a double.
constexpr qint64 kItemNumber = 99'999'999'999'999; // every digit of a fourteen-digit item number
constexpr qint64 kEan13 = 9'999'999'999'999;

// StateThePluCodeOfEachModel looks rows up by family and program together, so a program shared by
// two families needs a row under each: tEcrPrgSharp600PLU stands under Sharp600 and Sharp700,
// tEcrPrgSharp520PLU under Sharp520 and Sharp530. Limits can differ within a family too: the PLU
// menu of Sharp600 stops at twelve digits while its PLU table takes fourteen.
const CodeField kCodeFields[] = {
    {"Sharp750Plu", "Sharp750", "tEcrPrgSharp750PLU002", "PLU Num", kSixDigits},
    {"Sharp750CouponPlu", "Sharp750", "tEcrPrgSharp750PLU002", "Coupon PLU", kSixDigits},
    {"Sharp750LinkedPlu", "Sharp750", "tEcrPrgSharp750LnkPLUTbl", "Linked PLU 1", kSixDigits},
    {"Sharp750DirectKey", "Sharp750", "tEcrPrgSharp750DirectKey", "Level1", kSixDigits},
    {"Sharp750PluMenu", "Sharp750", "tEcrPrgSharp750PLUMenu", "PLU 1", kSixDigits},
    {"Sharp3300Plu", "Sharp3300", "tEcrPrgSharp3300PLU", "PLU Num", kSixDigits},
    {"Sharp3300PluMenu", "Sharp3300", "tEcrPrgSharp3300PLUMenu", "PLU 1", kSixDigits},
    {"Sharp3300DirectKey", "Sharp3300", "tEcrPrgSharp3300DirectKey", "Level1", kSixDigits},
    {"Sharp3301Plu", "Sharp3301", "tEcrPrgSharp3301PLU", "PLU Num", kSixDigits},
    {"Sharp3301Plu2E", "Sharp3301", "tEcrPrgSharp3301PLU2E", "PLU Num", kSixDigits},
    {"Sharp770Plu", "Sharp770", "tEcrPrgSharp770PLU", "PLU Num", kSixDigits},
    {"Sharp770DirectKey", "Sharp770", "tEcrPrgSharp770DirectKey", "Level1", kSixDigits},
    {"Sharp600Plu", "Sharp600", "tEcrPrgSharp600PLU", "PLU Num", kItemNumber},
    {"Sharp600DynamicUpc", "Sharp600", "tEcrPrgSharp600DynUpc", "PLU Num", kItemNumber},
    {"Sharp600CouponPlu", "Sharp600", "tEcrPrgSharp600PLU", "Coupon PLU", kItemNumber},
    {"Sharp600LinkedPlu", "Sharp600", "tEcrPrgSharp600LnkPLUTbl", "Linked PLU 1", kItemNumber},
    {"Sharp600DirectKey", "Sharp600", "tEcrPrgSharp600DirectKey", "Level1", kItemNumber},
    {"Sharp600PluMenu", "Sharp600", "tEcrPrgSharp600PLUMenu", "PLU 1", 999'999'999'999},
    {"Sharp700Plu", "Sharp700", "tEcrPrgSharp600PLU", "PLU Num", kItemNumber},
    {"Sharp450Plu", "Sharp450", "tEcrPrgSharp450PLU", "PLU Code", kSixDigits},
    {"Sharp450UpcEan", "Sharp450", "tEcrPrgSharp450UPCEAN", "UPCEAN Code", kEan13},
    {"Sharp450UpcEanChangesOnly", "Sharp450", "tEcrPrgSharp450UPCCO", "UPCEAN Code", kEan13},
    {"Sharp450UpcEanLink", "Sharp450", "tEcrPrgSharp450UPCEANLink", "UPC Code", kEan13},
    {"Sharp450LinkPlu", "Sharp450", "tEcrPrgSharp450LinkPLU", "Link PLU 1", kSixDigits},
    {"Sharp410Plu", "Sharp410", "tEcrPrgSharp410PLU", "PLU Code", kSixDigits},
    {"Sharp410DirectKey", "Sharp410", "tEcrPrgSharp410DirectKey", "Code1", kSixDigits},
    {"Sharp410PluUpc", "Sharp410", "tEcrPrgSharp410PLU2A", "PLU Code", kItemNumber},
    {"Sharp410PluUpcAppend", "Sharp410", "tEcrPrgSharp410PLUAppend2A", "PLU Code", kItemNumber},
    {"Sharp410LinkPlu", "Sharp410", "tEcrPrgSharp410LinkPLU2A", "Link PLU 1", kItemNumber},
    {"Sharp410SetPlu", "Sharp410", "tEcrPrgSharp410SetPLU2A", "Tied PLU 1", kItemNumber},
    {"Sharp410DirectKeyRcc2A", "Sharp410", "tEcrPrgSharp410DirectKey2A", "Code1", kItemNumber},
    {"Sharp420Plu", "Sharp420", "tEcrPrgSharp420PLU", "PLU Code", kSixDigits},
    {"Sharp420PluUpc", "Sharp420", "tEcrPrgSharp420PLU2A", "PLU Code", kItemNumber},
    {"Sharp520Plu", "Sharp520", "tEcrPrgSharp520PLU", "PLU Num", kItemNumber},
    {"Sharp520DynamicUpc", "Sharp520", "tEcrPrgSharp520DynUpc", "PLU Num", kItemNumber},
    {"Sharp520LinkParent", "Sharp520", "tEcrPrgSharp520LnkPLUTbl", "Parent PLU", kItemNumber},
    {"Sharp520SetParent", "Sharp520", "tEcrPrgSharp520SetPLUTbl", "Parent PLU", kItemNumber},
    {"Sharp520DirectKey", "Sharp520", "tEcrPrgSharp520DirectKey", "Code1", kItemNumber},
    {"Sharp530Plu", "Sharp530", "tEcrPrgSharp520PLU", "PLU Num", kItemNumber},
    {"Sharp550Plu", "Sharp550", "tEcrPrgSharp550PLU", "PLU Code", 9'999},
    {"Sharp550LinkPlu", "Sharp550", "tEcrPrgSharp550LinkPLU", "Linked PLU 1", 9'999},
};

} // namespace

// One code followed all the way through one concrete model, unlike a CodeField, which is tried on
// each model of its family that lists the program.
struct ItemCode
{
    std::string name;
    const char* model;
    const char* program;
    const char* codeField;
    // A variant because the column's content differs by table: most rows give the kind as text,
    // the Sharp450 link row gives the number 3, and Sharp410NoType gives an empty string.
    QVariant type; // the row's "Type"
    // Kept as text so that leading zeros can be typed, as in 036000291452. They do not survive as
    // part of the number, so the read-back compares numeric values.
    const char* typed;
    // The kind's digit comes first, then zeros up to fourteen characters, then the code: EAN_8
    // 96385074 becomes 2, five zeros and the eight digits, 20000096385074. A thirteen-digit EAN_13
    // leaves no room for zeros.
    const char* sent; // the record's first fourteen characters
    // The register's widths (field, characters) a record of the table needs.
    std::initializer_list<std::pair<int, int>> widths = {};
};

void PrintTo(const ItemCode& c, std::ostream* os)
{
    *os << c.name;
}

class ItemCodes : public ModelMachine<tEcrSharp750RAC1A, &registerSharpFamilies>,
                  public ::testing::WithParamInterface<ItemCode>
{
};

// These variants must stay above kItemCodes. Objects in one source file that are initialised at
// run time are built in order of definition, and the table copies them while it is being built.
const QVariant kPluType = QStringLiteral("PLU");
const QVariant kEan13Type = QStringLiteral("EAN_13");
const QVariant kEan8Type = QStringLiteral("EAN_8");
const QVariant kUpcAType = QStringLiteral("UPC_A");
const QVariant kUpcEType = QStringLiteral("UPC_E");

// The item records as the registers allocate them: the fixed fields, one price and one name.
constexpr std::pair<int, int> kPlu410Record{0, 162};
// Each pair goes to SetFieldLen as field number and character count, so this one gives field 0 a
// width of 104. The Sharp700 case uses it as well, since it sends the same program class as
// Sharp600.
constexpr std::pair<int, int> kFixed600{0, 104};
constexpr std::pair<int, int> kFixed520{0, 50};
constexpr std::pair<int, int> kOnePrice{3, 6};
constexpr std::pair<int, int> kOneName{4, 32};
// The longest code of each kind the item-number families take.
const ItemCode kItemCodes[] = {
    {"Sharp410Plu",
     "tEcrSharp4102A",
     "tEcrPrgSharp410PLU2A",
     "PLU Code",
     kPluType,
     "999999",
     "00000000999999",
     {kPlu410Record}},
    {"Sharp410Ean13",
     "tEcrSharp4102A",
     "tEcrPrgSharp410PLU2A",
     "PLU Code",
     kEan13Type,
     "4006381333931",
     "14006381333931",
     {kPlu410Record}},
    {"Sharp410Ean8",
     "tEcrSharp4102A",
     "tEcrPrgSharp410PLU2A",
     "PLU Code",
     kEan8Type,
     "96385074",
     "20000096385074",
     {kPlu410Record}},
    {"Sharp410UpcA",
     "tEcrSharp4102A",
     "tEcrPrgSharp410PLU2A",
     "PLU Code",
     kUpcAType,
     "036000291452",
     "50036000291452",
     {kPlu410Record}},
    {"Sharp410UpcE",
     "tEcrSharp4102A",
     "tEcrPrgSharp410PLU2A",
     "PLU Code",
     kUpcEType,
     "654321",
     "60000000654321",
     {kPlu410Record}},
    {"Sharp410NoType",
     "tEcrSharp4102A",
     "tEcrPrgSharp410PLU2A",
     "PLU Code",
     QString(),
     "98765432109876",
     "98765432109876",
     {kPlu410Record}},
    {"Sharp420Ean13",
     "tEcrSharp4202A",
     "tEcrPrgSharp420PLU2A",
     "PLU Code",
     kEan13Type,
     "4006381333931",
     "14006381333931",
     {kPlu410Record}},
    {"Sharp600Plu",
     "tEcrSharp600_1F",
     "tEcrPrgSharp600PLU",
     "PLU Num",
     kPluType,
     "99999",
     "00000000099999",
     {kFixed600, kOnePrice, kOneName}},
    {"Sharp600Ean13",
     "tEcrSharp600_1F",
     "tEcrPrgSharp600PLU",
     "PLU Num",
     kEan13Type,
     "4006381333931",
     "14006381333931",
     {kFixed600, kOnePrice, kOneName}},
    {"Sharp600Ean8",
     "tEcrSharp600_1F",
     "tEcrPrgSharp600PLU",
     "PLU Num",
     kEan8Type,
     "96385074",
     "20000096385074",
     {kFixed600, kOnePrice, kOneName}},
    {"Sharp600UpcA",
     "tEcrSharp600_1F",
     "tEcrPrgSharp600PLU",
     "PLU Num",
     kUpcAType,
     "036000291452",
     "50036000291452",
     {kFixed600, kOnePrice, kOneName}},
    {"Sharp600UpcE",
     "tEcrSharp600_1F",
     "tEcrPrgSharp600PLU",
     "PLU Num",
     kUpcEType,
     "654321",
     "60000000654321",
     {kFixed600, kOnePrice, kOneName}},
    {"Sharp600DynamicUpc",
     "tEcrSharp600_1F",
     "tEcrPrgSharp600DynUpc",
     "PLU Num",
     kEan13Type,
     "4006381333931",
     "14006381333931",
     {kFixed600, kOnePrice, kOneName}},
    {"Sharp700Ean13",
     "tEcrSharp700_1F",
     "tEcrPrgSharp600PLU",
     "PLU Num",
     kEan13Type,
     "4006381333931",
     "14006381333931",
     {kFixed600, kOnePrice, kOneName}},
    {"Sharp520Plu",
     "tEcrSharp520",
     "tEcrPrgSharp520PLU",
     "PLU Num",
     kPluType,
     "99999",
     "00000000099999",
     {kFixed520, kOnePrice, kOneName}},
    {"Sharp520Ean13",
     "tEcrSharp520",
     "tEcrPrgSharp520PLU",
     "PLU Num",
     kEan13Type,
     "4006381333931",
     "14006381333931",
     {kFixed520, kOnePrice, kOneName}},
    {"Sharp520UpcA",
     "tEcrSharp520",
     "tEcrPrgSharp520PLU",
     "PLU Num",
     kUpcAType,
     "036000291452",
     "50036000291452",
     {kFixed520, kOnePrice, kOneName}},
    {"Sharp520DynamicUpc",
     "tEcrSharp520",
     "tEcrPrgSharp520DynUpc",
     "PLU Num",
     kEan8Type,
     "96385074",
     "20000096385074",
     {kFixed520, kOnePrice, kOneName}},
    {"Sharp530Ean13",
     "tEcrSharp530",
     "tEcrPrgSharp520PLU",
     "PLU Num",
     kEan13Type,
     "4006381333931",
     "14006381333931",
     {kFixed520, kOnePrice, kOneName}},
    {"Sharp450UpcEanLink", "tEcrSharp450", "tEcrPrgSharp450UPCEANLink", "UPC Code", 3, "4006381333931",
     "04006381333931"},
};

// The grid's editor of the field: the longest code goes in whole and is shown without decimals;
// one more digit, or a minus sign, is refused with the range message naming the field in whole
// numbers.
TEST_P(CodeFields, TakeTheLongestCodeWholeAndNothingLonger)
{
    const CodeField& c = GetParam();
    // Qt widgets cannot be created without an application object, and the editor below is a
    // QLineEdit.
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    const std::vector<const TClass*> models = modelsListing(c.family, c.program);
    // Without this check a wrong family or program name would leave the loop with nothing to do,
    // and the test would pass having tried no model.
    ASSERT_FALSE(models.empty()) << "no model of " << c.family << " lists " << c.program;
    for (const TClass* model : models) {
        SCOPED_TRACE(model->Name().constData());
        // The machine is made anew for each model, so the program, its table definition and its
        // bounds are all looked up again inside the loop.
        make(*model);
        const tEcrPrg* prg = m_ecr->FindPrgByClass(c.program);
        ASSERT_NE(prg, nullptr) << c.program;
        const db::TableDef& def = prg->tableDef();
        const int column = def.fieldIndex(QString::fromLatin1(c.field));
        // A negative index has to stop here, because the cast to size_t below would turn it into a
        // huge subscript.
        ASSERT_GE(column, 0) << c.field;
        const std::optional<ui::NumberBounds> bounds = numberBounds(prg, def.fields[std::size_t(column)]);
        ASSERT_TRUE(bounds.has_value());
        EXPECT_EQ(bounds->places, 0);
        EXPECT_EQ(bounds->low, base::Decimal(0, 0));
        EXPECT_EQ(bounds->high, base::Decimal(c.longest, 0));

        // The delegate is driven directly, without a view: a one-cell model takes the place of the
        // grid and receives what the editor commits.
        ui::BoundedNumberDelegate delegate(*bounds);
        QStandardItemModel cells(1, 1);
        const QModelIndex cell = cells.index(0, 0);
        // The editor is created with no parent widget, so nothing in Qt would delete it; the
        // unique_ptr owns it for this pass of the loop.
        const std::unique_ptr<QWidget> editor(delegate.createEditor(nullptr, QStyleOptionViewItem(), cell));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(line, nullptr);
        // setText does not run the line edit's validator, so what is tested here and with the
        // longer code below is the range check made when the value is committed.
        line->setText(QString::number(c.longest));
        delegate.setModelData(line, &cells, cell);
        EXPECT_FALSE(delegate.takeRefusal());
        EXPECT_EQ(cells.data(cell, Qt::EditRole), QVariant(c.longest));
        // The value is passed as a double to show that even fourteen digits come out plain, with
        // no exponent, decimals or group separators.
        EXPECT_EQ(delegate.displayText(QVariant(double(c.longest)), QLocale()), QString::number(c.longest));

        // The script starts after the accepted entry and expects one error message with an Ok
        // button; isDone below confirms that the refusal really showed it.
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Error,
                        QStringLiteral("Value for %1 must be between 0 and %2.")
                            .arg(QString::fromLatin1(c.field))
                            .arg(c.longest),
                        ui::Button::Ok);
        // Appending a digit makes 999999 into 9999999, the shortest kind of overrun a user can
        // type.
        line->setText(QString::number(c.longest) + QStringLiteral("9"));
        delegate.setModelData(line, &cells, cell);
        EXPECT_TRUE(delegate.takeRefusal());
        EXPECT_TRUE(prompter.isDone());

        // validate takes both arguments by reference, hence the named variables. The result must
        // be Invalid, not Intermediate, because a line edit still lets an Intermediate text be
        // typed.
        QString minus = QStringLiteral("-1");
        int at = 0;
        EXPECT_EQ(line->validator()->validate(minus, at), QValidator::Invalid);
    }
}

// The row's name becomes the last part of the test's name, so GoogleTest needs it to be unique
// within the table and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Families, CodeFields, ::testing::ValuesIn(kCodeFields),
                         [](const ::testing::TestParamInfo<CodeField>& info) { return info.param.name; });

// A family registered later is tried too: the PLU table of every model of every family has its
// code in the table above.
TEST(CodeFieldsOfEveryFamily, StateThePluCodeOfEachModel)
{
    for (const modeltest::RegisteredFamily& family : modeltest::registeredFamilies()) {
        for (const TClass* model : family.models) {
            const QByteArray plu =
                tEcrSharp::ProgramClassOf(tEcr::CreateModel(*model).get(), SharpProgram::Plu);
            // A model without a PLU program has no code to state, so it is passed over.
            if (plu.isEmpty())
                continue;
            const bool stated = std::ranges::any_of(kCodeFields, [&](const CodeField& row) {
                return row.family == family.name && plu == row.program;
            });
            // A non-fatal check, so a single run reports every model whose PLU program has no row.
            EXPECT_TRUE(stated) << model->Name().constData() << ": " << plu.constData()
                                << " has no code field in the table above";
        }
    }
}

// A code typed in the grid's editor is stored whole, sent behind its kind's prefix in the
// register's fourteen digits, and read back as the same code of the same kind.
TEST_P(ItemCodes, AreTypedStoredSentWithTheirPrefixAndReadBack)
{
    const ItemCode& c = GetParam();
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    const TClass* model = FindStreamableClass(c.model);
    ASSERT_NE(model, nullptr) << c.model;
    make(*model);
    // Setting widths and coding single records are done through tEcrPrgSharp750, so a program of
    // another type gives null and fails the next assertion.
    auto* prg = dynamic_cast<tEcrPrgSharp750*>(m_ecr->FindPrgByClass(c.program));
    ASSERT_NE(prg, nullptr) << c.program;
    // The widths are set before the record buffer is sized and before anything is encoded. A case
    // that gives none, such as the Sharp450 link, keeps the program's own widths.
    for (const auto& [field, chars] : c.widths)
        prg->SetFieldLen(field, chars);
    const QString codeField = QString::fromLatin1(c.codeField);
    const db::TableDef& def = prg->tableDef();
    const std::optional<ui::NumberBounds> bounds =
        numberBounds(prg, def.fields[std::size_t(def.fieldIndex(codeField))]);
    ASSERT_TRUE(bounds.has_value());
    ui::BoundedNumberDelegate delegate(*bounds);
    QStandardItemModel cells(1, 1);
    QLineEdit editor;
    editor.setText(QString::fromLatin1(c.typed));
    delegate.setModelData(&editor, &cells, cells.index(0, 0));
    // A refusal ends the test here, so a value that was never committed is not carried on into the
    // table.
    ASSERT_FALSE(delegate.takeRefusal());
    const QVariant typed = cells.data(cells.index(0, 0), Qt::EditRole);

    // The table holds the one item (a new table may start with the register's blank rows).
    db::Table& table = prg->OpenTable();
    // Each deletion leaves another row in front, so the loop asks for the first row again until
    // there is none.
    while (table.first())
        table.deleteRecord();
    table.append();
    table.setValue(codeField, typed);
    table.setValue(QStringLiteral("Type"), c.type);
    table.post();
    // At least fourteen characters, so that the comparison below has a full code to look at even
    // if the program states a shorter record.
    QByteArray record(std::max(prg->GetPrgRecSize(), 14), '0');
    int pos = 0;
    ASSERT_TRUE(table.first());
    prg->BufFromRec(record, table, pos, 0);
    EXPECT_EQ(record.left(14), QByteArray(c.sent));

    table.append();
    // Decoding has to start at the front of the record again, wherever encoding left the position.
    pos = 0;
    prg->BufToRec(table, record, pos, 0);
    // The expected text goes through toLongLong, which drops leading zeros just as the stored
    // number does: 036000291452 is compared as 36000291452.
    EXPECT_EQ(qint64(table.value(codeField).toDouble()), QByteArray(c.typed).toLongLong());
    // Comparing as text lets one check serve every kind: the number 3 becomes "3", and a row
    // without a type must come back empty.
    EXPECT_EQ(table.value(QStringLiteral("Type")).toString(), c.type.toString());
    // The decoded row was appended but not posted, so it is dropped before the table is closed.
    table.cancel();
    prg->CloseTable();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemCodes, ::testing::ValuesIn(kItemCodes),
                         [](const ::testing::TestParamInfo<ItemCode>& info) { return info.param.name; });
