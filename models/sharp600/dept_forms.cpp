/*
 * Sets out the 600's department edit form and its block listing as data. The form's constructor
 * pairs labels with columns of the department table, hands the list to the base form, and then
 * gives six combo boxes the object names by which the accessors find them again. The listing is a
 * grid of heading and column pairs turned into positioned cells. registerSharp600DeptForms makes
 * both reachable by class name.
 */
#include "models/sharp600/dept_forms.h"

#include "core/model/tecr_prg.h"
#include "models/common/block_listing.h"
#include "models/common/dept_lists.h"
#include "models/common/table_form_fields.h"
#include "models/sharp600/dept_tables.h"
#include "platform/ui/form_builder.h"

#include <QComboBox>

namespace deptform600 {
namespace {

// Runs parallel to kComboFields: the entry at a position names the editor of the column at the
// same position there, as "cbxSIF" at 3 goes with "SIF". The accessors below use these positions
// as fixed indexes, so a new or moved entry must change in all three places.
const char* const kCombos[] = {"cbxDepartment", "cbxScale", "cbxAmtEntryType", "cbxSIF", "cbxSign", "chkTareTableNum"};
const char* const kComboFields[] = {"Dept Type", "Scale Entry", "Amt Entry Type", "SIF", "Sign", "Tare Table Num"};

QString t(const char* text)
{
    return QString::fromLatin1(text);
}

// Counts from 0 to last inclusive, so an item's place in the list equals the number it shows:
// numbersUpTo(9) gives ten items, and "7" is item 7.
QStringList numbersUpTo(int last)
{
    QStringList items;
    for (int n = 0; n <= last; ++n)
        items << QString::number(n);
    return items;
}

// Five lines of six labelled values a department, the tax flags under "Taxable #".
sharp::BlockListing deptListing()
{
    struct Pair
    {
        const char* head;
        const char* field;
    };
    // The outer index is the line, the inner one the column. A null heading marks an empty place:
    // there are four tax flags, so the fifth line ends after five pairs.
    static constexpr Pair kLines[5][6] = {
        {{"Descriptor Number", "Dept Num"}, {"Output KP 1", "Output KP Num 1"}, {"Department Type", "Dept Type"},
         {"HALO", "HALO"}, {"Group Discount 1", "Grp Disc1"}, {"1", "Taxable1"}},
        {{"Descriptor", "Descriptor"}, {"Output KP 2", "Output KP Num 2"}, {"Scale", "Scale Entry"},
         {"LALO", "LALO"}, {"Group Discount 2", "Grp Disc2"}, {"2", "Taxable2"}},
        {{"Price", "Price"}, {"Output KP 3", "Output KP Num 3"}, {"SIF", "SIF"},
         {"Server Group Number", "Server Grp Num"}, {"Group Discount 3", "Grp Disc3"}, {"3", "Taxable3"}},
        {{"Sign", "Sign"}, {"Key Date Entry Number", "Key Data"}, {"Age Limit", "Age Limit"}, {"Food Stamp", "FS"},
         {"Modified Output", "Modified Output"}, {"4", "Taxable4"}},
        {{"Tare Table Number", "Tare Table Num"}, {"Amount Entry Type", "Amt Entry Type"}, {"Group Number", "Group"},
         {"Item VP", "Item VP"}, {"Printing on Receipt", "Print on Receipt"}, {nullptr, nullptr}},
    };
    // A column's heading and value widths together have to fit before the next column starts:
    // column 0 takes 95 + 100 = 195 of its 200, and column 4 takes 85 + 35 = 120 and ends exactly
    // at 690. Widening one means moving the columns after it.
    static constexpr qreal kColumnX[6] = {0, 200, 320, 440, 570, 690};
    static constexpr qreal kHeadWidth[6] = {95, 75, 80, 95, 85, 12};
    static constexpr qreal kFieldWidth[6] = {100, 40, 35, 30, 35, 35};
    sharp::BlockListing listing{t("Department"), {{0, kColumnX[5], t("Taxable #"), 60, {}}}, true};
    for (int line = 0; line < 5; ++line)
        for (int column = 0; column < 6; ++column) {
            const Pair& pair = kLines[line][column];
            if (pair.head != nullptr)
                listing.cells.push_back({line + 1, kColumnX[column], t(pair.head), kHeadWidth[column], t(pair.field),
                                         kFieldWidth[column]});
        }
    return listing;
}

} // namespace
} // namespace deptform600

// An item's position is the stored type, so the gift items must land at 4 and 5 to match kGiftType
// and kGiftRedeemType. The choice goes by table name, so an append program working on the RAV3B's
// table gets six items as well. A null program gets four.
QStringList TfrmEcrPrgSharp600Dept::DeptTypeItems(const tEcrPrg* Prg)
{
    QStringList items = sharp::DeptTypeItems();
    items << QStringLiteral("GAS");
    if (Prg != nullptr && Prg->GetTableName().contains(QStringLiteral("Dept3B")))
        items << QStringLiteral("Gift") << QStringLiteral("Gift Redeem");
    return items;
}

TfrmEcrPrgSharp600Dept::TfrmEcrPrgSharp600Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                               ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    using deptform600::t;
    setWindowTitle(t("Department"));
    // A plain 600 department program supplies the record fields for the RAV3B too, whose class
    // changes just the table name.
    const sharp::FormFields f(tEcrPrgSharp600Dept().RecordFields(), *dtsToUse());
    std::vector<ui::FieldDescriptor> fields = {
        f.number(t("Department Number"), t("Dept Num")),
        f.text(t("Descriptor"), t("Descriptor"), 16),
        f.list(t("Tare Table No."), t("Tare Table Num"), deptform600::numbersUpTo(9)),
        f.list(t("Scale"), t("Scale Entry"), sharp::DeptScaleItems()),
        f.list(t("Department Type"), t("Dept Type"), DeptTypeItems(Prg)),
        f.list(t("Amount Entry Type"), t("Amt Entry Type"), sharp::DeptAmtEntryItems()),
        f.list(t("SIF"), t("SIF"), {t("Normal"), t("SICS"), t("SIF")}),
        f.number(t("Price"), t("Price")),
        ui::comboField(t("Sign"), f.column(t("Sign")), sharp::DeptSignItems(), {false, true}),
    };
    for (int n = 1; n <= 3; ++n)
        fields.push_back(f.number(QStringLiteral("Output KP %1").arg(n), QStringLiteral("Output KP Num %1").arg(n)));
    // The first element spells out std::pair so that the braced list has an element type for the
    // others to convert to.
    for (const auto& [label, field] : {std::pair{"Age Limit", "Age Limit"}, {"Key Data Entry No.", "Key Data"},
                                       {"HALO", "HALO"}, {"LALO", "LALO"}, {"Server Grp Num", "Server Grp Num"},
                                       {"Group Num", "Group"}})
        fields.push_back(f.number(t(label), t(field)));
    for (int n = 1; n <= 4; ++n)
        fields.push_back(f.check(QStringLiteral("Taxable %1").arg(n), QStringLiteral("Taxable%1").arg(n)));
    fields.push_back(f.check(t("Food Stamp"), t("FS")));
    fields.push_back(f.check(t("Item VP"), t("Item VP")));
    for (int n = 1; n <= 3; ++n)
        fields.push_back(f.check(QStringLiteral("Group Discount %1").arg(n), QStringLiteral("Grp Disc%1").arg(n)));
    fields.push_back(f.check(t("Modified Output"), t("Modified Output")));
    fields.push_back(f.check(t("CHIT Receipt"), t("Print on Receipt")));
    setFields(std::move(fields));
    // Naming has to follow setFields, which supplies the editors looked up here by column.
    for (std::size_t i = 0; i < std::size(deptform600::kCombos); ++i)
        fieldForm()->editor(f.column(t(deptform600::kComboFields[i])))->setObjectName(t(deptform600::kCombos[i]));
}

// findChild searches by type and object name and gives null when there is no such child, so this
// relies on the constructor's naming loop.
QComboBox* TfrmEcrPrgSharp600Dept::cbxDepartment() const
{
    return findChild<QComboBox*>(deptform600::t(deptform600::kCombos[0]));
}
QComboBox* TfrmEcrPrgSharp600Dept::cbxScale() const
{
    return findChild<QComboBox*>(deptform600::t(deptform600::kCombos[1]));
}
QComboBox* TfrmEcrPrgSharp600Dept::cbxAmtEntryType() const
{
    return findChild<QComboBox*>(deptform600::t(deptform600::kCombos[2]));
}
QComboBox* TfrmEcrPrgSharp600Dept::cbxSIF() const
{
    return findChild<QComboBox*>(deptform600::t(deptform600::kCombos[3]));
}
QComboBox* TfrmEcrPrgSharp600Dept::cbxSign() const
{
    return findChild<QComboBox*>(deptform600::t(deptform600::kCombos[4]));
}
QComboBox* TfrmEcrPrgSharp600Dept::chkTareTableNum() const
{
    return findChild<QComboBox*>(deptform600::t(deptform600::kCombos[5]));
}

void registerSharp600DeptForms()
{
    // The names registered here must match the detail and listing names in spec600 of the
    // department tables, down to the case of "Tfrm" and "TFrm".
    registerMaintenanceForm<TfrmEcrPrgSharp600Dept>(QStringLiteral("TfrmEcrPrgSharp600Dept"));
    static const sharp::BlockListing kListing = deptform600::deptListing();
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp600DeptQr"), sharp::factoryOf(kListing));
}
