/*
 * Builds the department grid, the single-department form and the department listing, and registers
 * them by name. The grid adds date stamping to the shared grid form. The detail form turns the
 * program's record layout into field descriptors, hands them to the base form, and then names the
 * five combo box editors so that its accessors can find them. The listing sets a title and its
 * columns. The registered names are the ones the department programs give in their specs, so the
 * two places have to agree.
 */
#include "models/sharp750/dept_forms.h"

#include "models/common/date_stamps.h"
#include "models/common/dept_lists.h"
#include "models/sharp750/dept_table.h"
#include "models/common/table_form_fields.h"
#include "platform/report/report.h"
#include "platform/ui/form_builder.h"

#include <QComboBox>

// The stamps are made after the base form because dtsToUse() is a member of that base and needs it
// constructed.
TFrmEcrPrgSharp750DeptGrd::TFrmEcrPrgSharp750DeptGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TFrmEcrPrgMntGrd(AOwner, Prg, Table, Source)
    , m_stamps(std::make_unique<sharp::DateStamps>(Table, *dtsToUse(), &TFrmEcrPrgMnt::tblToUseNewRecord,
                                                      sharp::DateStamps::Deleted::Never))
{
}

// Defined here because the header only forward-declares DateStamps, and deleting it through the
// unique_ptr needs the complete type.
TFrmEcrPrgSharp750DeptGrd::~TFrmEcrPrgSharp750DeptGrd() = default;

namespace {

// Positions matter: entry i names the editor of comboFields[i] in the constructor, and each
// accessor uses a fixed index. A change of order has to be made in all three places.
const char* const kCombos[] = {"cbxDepartment", "cbxScale", "cbxAmtEntryType", "cbxSign", "chkTareTableNum"};

} // namespace

TfrmEcrPrgSharp750Dept::TfrmEcrPrgSharp750Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                               ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Department"));
    // The program object is a temporary, made only to reach its record layout, and is gone after
    // this statement. The layout itself is a function static in Layout(), so it outlives the
    // object.
    const sharp::FormFields f(tEcrPrgSharp750Dept().RecordFields(), *dtsToUse());
    // The item's position is the number stored, so the texts "0" to "9" have to stay in this order
    // without gaps.
    QStringList tares;
    for (int n = 0; n <= 9; ++n)
        tares << QString::number(n);
    // Each entry pairs a caption with a table column, and the two may differ: "Department" edits
    // "Dept Type" and "Scale" edits "Scale Entry". "Sign" is a single bit in the layout, so it is
    // given the stored values false and true instead of an item number.
    std::vector<ui::FieldDescriptor> fields = {
        f.number(QStringLiteral("Dept Num"), QStringLiteral("Dept Num")),
        f.text(QStringLiteral("Descriptor"), QStringLiteral("Descriptor"), 16),
        f.number(QStringLiteral("Price"), QStringLiteral("Price")),
        f.list(QStringLiteral("Department"), QStringLiteral("Dept Type"), sharp::DeptTypeItems()),
        f.list(QStringLiteral("Scale"), QStringLiteral("Scale Entry"), sharp::DeptScaleItems()),
        f.list(QStringLiteral("Amt Entry Type"), QStringLiteral("Amt Entry Type"),
               sharp::DeptAmtEntryItems()),
        ui::comboField(QStringLiteral("Sign"), f.column(QStringLiteral("Sign")), sharp::DeptSignItems(),
                       {false, true}),
        f.list(QStringLiteral("Tare Table Num"), QStringLiteral("Tare Table Num"), tares),
        f.number(QStringLiteral("Output KP Num 1"), QStringLiteral("Output KP Num 1")),
        f.number(QStringLiteral("Output KP Num 2"), QStringLiteral("Output KP Num 2")),
        f.number(QStringLiteral("CVM CTRL CHAR"), QStringLiteral("CVM CTRL CHAR")),
        f.number(QStringLiteral("HALO"), QStringLiteral("HALO")),
        f.number(QStringLiteral("LALO"), QStringLiteral("LALO")),
        f.number(QStringLiteral("Server Grp Num"), QStringLiteral("Server Grp Num")),
        f.number(QStringLiteral("Group"), QStringLiteral("Group")),
        f.check(QStringLiteral("Item VP"), QStringLiteral("Item VP")),
        f.check(QStringLiteral("Modified Output"), QStringLiteral("Modified Output")),
        f.check(QStringLiteral("CHIT Receipt"), QStringLiteral("CHIT Receipt")),
    };
    for (int n = 1; n <= 4; ++n)
        fields.push_back(f.check(QStringLiteral("Taxable %1").arg(n), QStringLiteral("Taxable%1").arg(n)));
    // The captions say "Disable" while the columns are called "Enabled", and no inversion is asked
    // for here. Check both names before using these columns elsewhere.
    for (int n = 1; n <= 9; ++n)
        fields.push_back(f.check(QStringLiteral("Disable Item (-)%1").arg(n), QStringLiteral("Enabled Item%1").arg(n)));
    fields.push_back(f.check(QStringLiteral("Disable Item (-)/%"), QStringLiteral("Enabled Item Percent")));
    // The editors are looked up below, so the fields must be set first. The vector is moved from
    // and must not be used afterwards.
    setFields(std::move(fields));
    const QStringList comboFields = {QStringLiteral("Dept Type"), QStringLiteral("Scale Entry"),
                                     QStringLiteral("Amt Entry Type"), QStringLiteral("Sign"),
                                     QStringLiteral("Tare Table Num")};
    // For example, i = 2 takes the editor of "Amt Entry Type" and names it "cbxAmtEntryType".
    // kCombos needs at least as many entries as comboFields, since the loop runs over the latter.
    for (int i = 0; i < comboFields.size(); ++i)
        fieldForm()->editor(f.column(comboFields.at(i)))->setObjectName(QString::fromLatin1(kCombos[i]));
}

// This accessor and the four below search the form's children by object name on each call. They
// give null if no combo box has that name, so the names set in the constructor must stay in step.
QComboBox* TfrmEcrPrgSharp750Dept::cbxDepartment() const
{
    return findChild<QComboBox*>(QString::fromLatin1(kCombos[0]));
}
QComboBox* TfrmEcrPrgSharp750Dept::cbxScale() const
{
    return findChild<QComboBox*>(QString::fromLatin1(kCombos[1]));
}
QComboBox* TfrmEcrPrgSharp750Dept::cbxAmtEntryType() const
{
    return findChild<QComboBox*>(QString::fromLatin1(kCombos[2]));
}
QComboBox* TfrmEcrPrgSharp750Dept::cbxSign() const
{
    return findChild<QComboBox*>(QString::fromLatin1(kCombos[3]));
}
// Despite its prefix this is a combo box, the one listing tare tables 0 to 9.
QComboBox* TfrmEcrPrgSharp750Dept::chkTareTableNum() const
{
    return findChild<QComboBox*>(QString::fromLatin1(kCombos[4]));
}

TfrmEcrPrgSharp750DeptQr::TfrmEcrPrgSharp750DeptQr(db::Database& database, const QString& tableName,
                                                   const QString& indexName)
    : TFrmEcrPrgMntGrdQr(database, tableName, indexName)
{
    // In the calls below the first text is the heading and the second the table column, which must
    // match a name in the department layout.
    QuickRep().setTitle(QStringLiteral("Departments"));
    addColumn(QStringLiteral("Dept"), QStringLiteral("Dept Num"), 28, Qt::AlignRight);
    addColumn(QStringLiteral("Descriptor"), QStringLiteral("Descriptor"), 90);
    addColumn(QStringLiteral("Price"), QStringLiteral("Price"), 50, Qt::AlignRight);
    addColumn(QStringLiteral("Sign"), QStringLiteral("Sign"), 34);
    addColumn(QStringLiteral("Tare"), QStringLiteral("Tare Table Num"), 28, Qt::AlignRight);
    addColumn(QStringLiteral("Scale"), QStringLiteral("Scale Entry"), 30, Qt::AlignRight);
    addColumn(QStringLiteral("Type"), QStringLiteral("Dept Type"), 28, Qt::AlignRight);
    addColumn(QStringLiteral("Item VP"), QStringLiteral("Item VP"), 38);
    addColumn(QStringLiteral("Amt Entry"), QStringLiteral("Amt Entry Type"), 44, Qt::AlignRight);
    // These are the same columns that the detail form captions "Disable Item (-)1" to "(-)9".
    for (int n = 1; n <= 9; ++n)
        addColumn(QStringLiteral("Item%1").arg(n), QStringLiteral("Enabled Item%1").arg(n), 34);
    addColumn(QStringLiteral("Item %"), QStringLiteral("Enabled Item Percent"), 34);
    addColumn(QStringLiteral("Mod Out"), QStringLiteral("Modified Output"), 38);
    addColumn(QStringLiteral("CHIT"), QStringLiteral("CHIT Receipt"), 34);
    addColumn(QStringLiteral("KP 1"), QStringLiteral("Output KP Num 1"), 28, Qt::AlignRight);
    addColumn(QStringLiteral("KP 2"), QStringLiteral("Output KP Num 2"), 28, Qt::AlignRight);
}

// The strings must equal the form, detail and listing names in the specs of dept_table.cpp. The
// compiler cannot notice a difference, as both sides are plain text.
void registerSharp750DeptForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp750DeptGrd>(QStringLiteral("TFrmEcrPrgSharp750DeptGrd"));
    registerMaintenanceForm<TfrmEcrPrgSharp750Dept>(QStringLiteral("TfrmEcrPrgSharp750Dept"));
    sharp::registerListingClass<TfrmEcrPrgSharp750DeptQr>("TfrmEcrPrgSharp750DeptQr");
}
