/*
 * Builds the detail form of one direct key, whose type decides which level fields are shown and
 * stored. Three sets of editors work on the same row: the base form's for position and type, and
 * one in each of two panels, for a department and for PLU levels. FormActivate and the row-change
 * handler load the panels, cbxTypeChange switches them while the user edits, and AcceptRow submits
 * the panel shown and clears the levels its type does not use. The listing's columns and the
 * registration of both classes follow at the end.
 */
#include "models/sharp750/direct_key_form.h"

#include "models/sharp750/direct_key_table.h"
#include "models/common/table_form_fields.h"
#include "platform/db/table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/table_model.h"

#include <QComboBox>
#include <QDataWidgetMapper>
#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kDirectKeyType = QStringLiteral("Key Type");

// The owner deletes the frame. The layout installs itself on the frame given to its constructor,
// which is why its pointer is not kept.
QFrame* directKeyPanel(QWidget* owner, const QString& name)
{
    auto* frame = new QFrame(owner);
    frame->setObjectName(name);
    new QVBoxLayout(frame);
    frame->layout()->setContentsMargins(0, 0, 0, 0);
    return frame;
}

} // namespace

// Spec refers to its layout by reference and exists only during the delegated call. The other
// constructor therefore copies the hint and the level count, which are needed later, and uses the
// rest at once. The empty screenField leaves out the "Screen" field.
TFrmEcrPrgSharp750DirectKey::TFrmEcrPrgSharp750DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgSharp750DirectKey(AOwner, Prg, Table, Source,
                                  Spec{.layout = tEcrPrgSharp750DirectKey().RecordFields(),
                                       .keyPosField = QStringLiteral("Key Pos"),
                                       .screenField = QString(),
                                       .types = tEcrPrgSharp750DirectKey::KeyTypeItems(),
                                       .levels = tEcrPrgSharp750DirectKey::kLevels,
                                       .lowestDepartment = tEcrPrgSharp750DirectKey::kLowestDepartment,
                                       .highestDepartment = tEcrPrgSharp750DirectKey::kHighestDepartment,
                                       .highestPlu = tEcrPrgSharp750DirectKey::kHighestPlu,
                                       .unusedHint = QStringLiteral("UNUSED Key is edit restricted")})
{
}

TFrmEcrPrgSharp750DirectKey::TFrmEcrPrgSharp750DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source, const Spec& spec)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
    , m_pnlDept(directKeyPanel(this, QStringLiteral("pnlDept")))
    , m_pnlPLU(directKeyPanel(this, QStringLiteral("pnlPLU")))
    , m_unusedHint(spec.unusedHint)
    , m_levels(spec.levels)
{
    setWindowTitle(QStringLiteral("Direct Key"));
    const sharp::FormFields f(spec.layout, *dtsToUse());
    ui::FieldDescriptor keyPos = f.number(QStringLiteral("Key Position"), spec.keyPosField);
    // Set before the descriptor is copied into the vector; a later change to keyPos would not
    // reach the form. The same goes for the screen field below.
    keyPos.readOnly = true;
    std::vector<ui::FieldDescriptor> fields{keyPos};
    if (!spec.screenField.isEmpty()) {
        ui::FieldDescriptor screen = f.text(QStringLiteral("Screen"), spec.screenField, 0);
        screen.readOnly = true;
        fields.push_back(screen);
    }
    fields.push_back(f.list(QStringLiteral("Type"), kDirectKeyType, spec.types));
    setFields(std::move(fields));
    fieldForm()->editor(f.column(spec.keyPosField))->setObjectName(QStringLiteral("dbtKeyPos"));
    if (!spec.screenField.isEmpty())
        fieldForm()->editor(f.column(spec.screenField))->setObjectName(QStringLiteral("DBText1"));
    // The cast gives null for any other kind of editor, and the next line uses the result
    // unchecked. cbxTypeChange and AcceptRow go further and treat it as a ui::IndexCombo, so "Key
    // Type" has to remain a list field.
    m_type = qobject_cast<QComboBox*>(fieldForm()->editor(f.column(kDirectKeyType)));
    m_type->setObjectName(QStringLiteral("cbxType"));

    // The register gives a department back as two digits; a PLU level is six.
    m_dept = new ui::Form(dtsToUse(),
                          {f.number(QStringLiteral("Dept. Code"), QStringLiteral("Level1"), spec.lowestDepartment,
                                    spec.highestDepartment)},
                          m_pnlDept);
    m_pnlDept->layout()->addWidget(m_dept);
    std::vector<ui::FieldDescriptor> levels;
    // The lower bound is 0, so a level may be left without a PLU.
    for (int n = 1; n <= spec.levels; ++n)
        levels.push_back(f.number(QStringLiteral("Level %1").arg(n), QStringLiteral("Level%1").arg(n), 0,
                                  spec.highestPlu));
    // "Level1" is bound twice, here with the PLU range and in m_dept with the department range.
    // That is why AcceptRow submits a panel only if it is not hidden: otherwise one editor could
    // overwrite the other's value.
    m_plu = new ui::Form(dtsToUse(), std::move(levels), m_pnlPLU);
    m_pnlPLU->layout()->addWidget(m_plu);
    body()->addWidget(m_pnlDept);
    body()->addWidget(m_pnlPLU);

    // activated is emitted for a choice by the user, not when code sets the index. Paths that load
    // a row therefore call showPanelOf themselves.
    connect(m_type, &QComboBox::activated, this, [this] { cbxTypeChange(); });
    // A grid moving the shared cursor shows its row in the panels too.
    connect(dtsToUse(), &ui::TableModel::currentRowChanged, this, [this](int row) {
        // A form not on screen can skip this, since FormActivate loads the current row when it is
        // activated.
        if (!isVisible())
            return;
        for (ui::Form* form : {m_dept, m_plu}) {
            // The mapper must be on the new row before revert is called, so that the editors are
            // refilled from that row.
            form->mapper()->setCurrentIndex(row);
            form->revert();
        }
        showPanelOf(tblToUse().value(kDirectKeyType).toInt());
    });
}

QLineEdit* TFrmEcrPrgSharp750DirectKey::dbtKeyPos() const
{
    return findChild<QLineEdit*>(QStringLiteral("dbtKeyPos"));
}

// An unused key hides both panels, a department shows only the first, and PLU or any higher type
// shows only the second. AcceptRow relies on these hidden flags to know what to submit.
void TFrmEcrPrgSharp750DirectKey::showPanelOf(int type)
{
    m_pnlDept->setHidden(type != tEcrPrgSharp750DirectKey::Department);
    m_pnlPLU->setHidden(type < tEcrPrgSharp750DirectKey::Plu);
}

void TFrmEcrPrgSharp750DirectKey::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    for (ui::Form* form : {m_dept, m_plu}) {
        form->mapper()->setCurrentIndex(dtsToUse()->currentRow());
        form->revert();
    }
    // Undoes the lock that an unused key may have left at an earlier activation.
    m_type->setEnabled(true);
    m_type->setToolTip(QString());
    const QVariant type = tblToUse().value(kDirectKeyType);
    showPanelOf(type.toInt());
    // An empty type also converts to 0, the number of "UNUSED", and so shows no panel. The null
    // check keeps its list enabled, so that a row without a type can still be given one.
    if (!type.isNull() && type.toInt() == tEcrPrgSharp750DirectKey::Unused) {
        m_type->setEnabled(false);
        m_type->setToolTip(m_unusedHint);
    }
}

void TFrmEcrPrgSharp750DirectKey::cbxTypeChange()
{
    const auto* type = static_cast<ui::IndexCombo*>(m_type);
    const std::optional<QVariant> chosen = type->storedValue();
    // Without a stored value to go by, both panels are hidden, as for an unused key.
    showPanelOf(chosen.has_value() ? chosen->toInt() : tEcrPrgSharp750DirectKey::Unused);
}

bool TFrmEcrPrgSharp750DirectKey::AcceptRow()
{
    // The base form goes first, then the panel shown. A refusal at any step returns before the
    // levels are cleared below.
    if (!TFrmEcrPrgMntCtrlDtl::AcceptRow())
        return false;
    // isHidden() reads the flag set by showPanelOf, whereas isVisible() would also be false
    // whenever the form itself is not shown.
    if (!m_pnlDept->isHidden() && !m_dept->submit())
        return false;
    if (!m_pnlPLU->isHidden() && !m_plu->submit())
        return false;
    // A type kept from outside the list changes no level.
    const std::optional<QVariant> chosen = static_cast<ui::IndexCombo*>(m_type)->storedValue();
    const int type = chosen.has_value() ? chosen->toInt() : -1;
    // The first level to clear. With five levels, an unused key clears 1 to 5 and a department
    // keeps Level1 and clears 2 to 5. Other types, including the -1 above, start at 6, so the loop
    // does not run.
    const int firstHidden = type == tEcrPrgSharp750DirectKey::Unused       ? 1
                            : type == tEcrPrgSharp750DirectKey::Department ? 2
                                                                           : m_levels + 1;
    ui::TableModel* model = dtsToUse();
    for (int n = firstHidden; n <= m_levels; ++n)
        model->setData(model->index(model->currentRow(), model->column(QStringLiteral("Level%1").arg(n))), 0);
    return true;
}

TfrmEcrPrgSharp750DirectKeyQr::TfrmEcrPrgSharp750DirectKeyQr(db::Database& database, const QString& tableName,
                                                             const QString& indexName)
    : TFrmEcrPrgMntGrdQr(database, tableName, indexName)
{
    addColumn(QStringLiteral("Number"), QStringLiteral("Number"), 50, Qt::AlignRight);
    addColumn(QStringLiteral("Key Pos"), QStringLiteral("Key Pos"), 50, Qt::AlignRight);
    addColumn(QStringLiteral("Key Type"), QStringLiteral("Key Type"), 50, Qt::AlignRight);
    // The count comes from the 750's own table class, so the listing follows if its number of
    // levels changes.
    for (int n = 1; n <= tEcrPrgSharp750DirectKey::kLevels; ++n)
        addColumn(QStringLiteral("Level%1").arg(n), QStringLiteral("Level%1").arg(n), 60, Qt::AlignRight);
}

void registerSharp750DirectKeyForms()
{
    // Both names must match the detail and listing names in the direct key spec. The grid named
    // there is kGridForm, which is not registered here.
    registerMaintenanceForm<TFrmEcrPrgSharp750DirectKey>(QStringLiteral("TFrmEcrPrgSharp750DirectKey"));
    sharp::registerListingClass<TfrmEcrPrgSharp750DirectKeyQr>("TfrmEcrPrgSharp750DirectKeyQr");
}
