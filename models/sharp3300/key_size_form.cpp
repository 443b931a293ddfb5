/*
 * Edits the two values of the key size record through a list and a number field. The constructor
 * looks the columns up by field name, builds both editors with setFields, and only then can fetch
 * them from the field form to name them and keep the list for cbxKeySize.
 */
#include "models/sharp3300/key_size_form.h"

#include "core/model/tecr_prg.h"
#include "models/common/table_form_fields.h"
#include "platform/ui/table_model.h"

#include <QComboBox>
#include <QFrame>
#include <QVBoxLayout>

namespace keysize3300 {

const QString kKeySize = QStringLiteral("Key Size");
const QString kWindowSize = QStringLiteral("Window Size");

} // namespace keysize3300

const QStringList& TfrmEcrPrgSharp3300KeySize::KeySizeItems()
{
    // The order matches the values false and true that the constructor gives the list: item 0
    // stores false, item 1 stores true.
    static const QStringList kItems = {QStringLiteral("3 x 8"), QStringLiteral("4 x 8")};
    return kItems;
}

TfrmEcrPrgSharp3300KeySize::TfrmEcrPrgSharp3300KeySize(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setObjectName(QStringLiteral("frmEcrPrgSharp3300KeySize"));
    if (Prg != nullptr)
        setWindowTitle(Prg->PrgName());
    const ui::TableModel& model = *dtsToUse();
    const int keySize = model.column(keysize3300::kKeySize);
    const int windowSize = model.column(keysize3300::kWindowSize);
    // The list stores the layout's logical value; with nothing chosen the row keeps its own.
    setFields({ui::comboField(QStringLiteral("Key Size"), keySize, KeySizeItems(), {false, true}),
               ui::numberField(QStringLiteral("Window Size"), windowSize, base::Decimal(0, 0), base::Decimal(255, 0))});
    // The editor is asked for by column number, so this must follow setFields, which creates it.
    m_keySize = qobject_cast<QComboBox*>(fieldForm()->editor(keySize));
    m_keySize->setObjectName(QStringLiteral("cbxKeySize"));
    fieldForm()->editor(windowSize)->setObjectName(QStringLiteral("DBEdit1"));
    fieldForm()->setObjectName(QStringLiteral("Panel1"));
}

void registerSharp3300KeySizeForm()
{
    // The same name stands as the form in the key size table's program spec, so both must change
    // together.
    registerMaintenanceForm<TfrmEcrPrgSharp3300KeySize>(QStringLiteral("TfrmEcrPrgSharp3300KeySize"));
}
