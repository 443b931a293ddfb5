/*
 * Provides the base dialog for editing a row of a programming table, and a registry that opens
 * such dialogs by class name. Showing the dialog puts the row into edit; OK runs AcceptRow and
 * then PostRow and closes only when both succeed, while Cancel drops the edit through the table
 * model. The model is either passed in or made by the form, and only in the second case does the
 * form install new-row defaults on the table, which its destructor takes back. Registered forms
 * run modally through the shared form registry.
 */
#include "editing/program_form.h"

#include "core/model/form_registry.h"
#include "core/model/polls/printout.h"
#include "core/model/tecr_prg.h"
#include "editing/program_exports.h"
#include "platform/base/clock.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "platform/ui/delegates.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"
#include "platform/ui/window_placement.h"

#include <QFrame>
#include <QHash>
#include <QImage>
#include <QLayout>
#include <QPushButton>

#include <utility>

namespace {

QHash<QString, MaintenanceFormFactory>& maintenanceFormFactories()
{
    static QHash<QString, MaintenanceFormFactory> registry;
    return registry;
}

// The image of `form` on one letter page, scaled to fit inside the margins.
report::Document formImage(QWidget& form)
{
    report::Report printout;
    printout.setTitle(form.windowTitle());
    const QImage image = form.grab().toImage();
    const report::PageSetup& page = printout.pageSetup();
    const QSizeF area = page.pageSize().shrunkBy(page.margins);
    QSizeF size = image.size().toSizeF();
    // An 800 x 400 image in a 600 x 700 area becomes 600 x 300; the band takes the scaled height.
    if (!size.isEmpty())
        size.scale(area, Qt::KeepAspectRatio);
    printout.addBand(report::BandKind::Title, size.height()).addPicture({QPointF(0, 0), size}, image);
    return report::layout(printout);
}

} // namespace

std::optional<ui::NumberBounds> numberBounds(const tEcrPrg* prg, const db::FieldDef& field)
{
    std::optional<ui::NumberBounds> bounds = ui::fieldKindBounds(field);
    // A field whose kind has no number bounds stays without them; the program is not asked for a
    // range.
    if (!bounds || prg == nullptr)
        return bounds;
    // The program's range replaces the bounds of the field's kind entirely; the two are not
    // intersected.
    if (const std::optional<tEcrFieldRange> range = prg->GetFieldRange(field.name))
        bounds = ui::NumberBounds{field.name, base::Decimal(range->low, range->places),
                                  base::Decimal(range->high, range->places), range->places, range->rounding};
    return bounds;
}

TFrmEcrPrgMnt::TFrmEcrPrgMnt(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : QDialog(AOwner)
    , m_prg(Prg)
    , m_table(Table)
    , m_model(Source)
{
    if (m_model == nullptr) {
        db::Database* database = tEcrPrg::ProgDatabase();
        if (database == nullptr)
            throw db::TableNotFound(QStringLiteral("The program database is not available.\nTable: ") + Table.name());
        // Made before the hook is swapped: a constructor that throws runs no destructor, so
        // nothing would put the former handler back.
        m_model = new ui::TableModel(*database, Table, this);
        // The form that made the model owns the table's new-row defaults while it lives; the
        // program's own appends (a receive) must not get them afterwards.
        m_previousNewRecord = std::exchange(m_table.hooks().onNewRecord, &TFrmEcrPrgMnt::tblToUseNewRecord);
        m_ownsNewRecord = true;
    }
    if (m_prg != nullptr)
        setWindowTitle(m_prg->PrgName());
    ui::centreOnFirstShow(*this);
}

TFrmEcrPrgMnt::~TFrmEcrPrgMnt()
{
    // Hands back the handler found at construction, so forms that made their own models on one
    // table must be destroyed in the reverse order of their creation.
    if (m_ownsNewRecord)
        m_table.hooks().onNewRecord = std::move(m_previousNewRecord);
}

void TFrmEcrPrgMnt::FormActivate()
{
    m_model->edit();
}

bool TFrmEcrPrgMnt::AcceptRow()
{
    // btnOKClick() asks this before posting; false keeps the dialog open with nothing posted.
    return true;
}

bool TFrmEcrPrgMnt::PostRow()
{
    return onModel(&ui::TableModel::post);
}

bool TFrmEcrPrgMnt::LeaveRow()
{
    return onModel(&ui::TableModel::leaveRow);
}

// Runs one model step and turns a db::Error into a message and false, so callers can stay on the
// row. Other exceptions pass through.
bool TFrmEcrPrgMnt::onModel(void (ui::TableModel::*step)())
{
    try {
        (m_model->*step)();
        return true;
    } catch (const db::Error& e) {
        ui::prompter().error(e.text());
        return false;
    }
}

void TFrmEcrPrgMnt::importRows(const QString& file, const std::function<void()>& import)
{
    // The message appears only after the import has been committed; an exception from it passes to
    // the caller.
    ui::prompter().information(editing::importProgramRows(m_model->database(), m_prg, m_table, file, import));
}

bool TFrmEcrPrgMnt::btnOKClick()
{
    // The order matters: a row that is not accepted never reaches the post.
    if (!AcceptRow() || !PostRow())
        return false;
    done(QDialog::Accepted);
    return true;
}

void TFrmEcrPrgMnt::btnCancelClick()
{
    m_model->cancel();
    done(QDialog::Rejected);
}

// QDialog calls this for Escape and the window's close button, so both cancel the row's edit as
// the Cancel button does. done() does not call reject(), so there is no recursion.
void TFrmEcrPrgMnt::reject()
{
    btnCancelClick();
}

void TFrmEcrPrgMnt::btnPrintClick()
{
    OutputPrintout(formImage(*this), true);
}

// Fills a new row by field kind, so that most kinds start with a definite value instead of null.
void TFrmEcrPrgMnt::tblToUseNewRecord(db::Table& Table)
{
    const db::TableDef& def = Table.def();
    for (int i = 0; i < int(def.fields.size()); ++i) {
        QVariant value;
        switch (def.fields[size_t(i)].kind) {
        case db::FieldKind::Alpha:
            value = QString();
            break;
        case db::FieldKind::Logical:
            value = false;
            break;
        case db::FieldKind::Date:
            value = QDate(1999, 1, 1);
            break;
        case db::FieldKind::Time:
            value = QTime(1, 0, 0);
            break;
        case db::FieldKind::Timestamp:
            value = base::clock().now();
            break;
        case db::FieldKind::Bytes:
            value = QByteArray(4, '\0');
            break;
        case db::FieldKind::Short:
        case db::FieldKind::LongInt:
        case db::FieldKind::Number:
        case db::FieldKind::Money:
            value = 0;
            break;
        case db::FieldKind::Memo:
        case db::FieldKind::Binary:
        case db::FieldKind::AutoInc:
            // Continues the for loop, not just the switch, so setValue() is skipped: memo and
            // binary fields stay as they are, and the database numbers the AutoInc field.
            continue;
        }
        Table.field(i).setValue(value);
    }
}

int TFrmEcrPrgMnt::execModal()
{
    // The flag is set only while exec() runs its event loop, so code called from the dialog can
    // tell a modal run from a plain show.
    m_runModally = true;
    const int result = exec();
    m_runModally = false;
    return result;
}

void TFrmEcrPrgMnt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Comes with each show event, so the row is in edit before the user can type.
    FormActivate();
}

bool registerMaintenanceForm(const QString& className, MaintenanceFormFactory factory)
{
    // Refused before either registry is touched, so a second registration leaves the first one
    // working.
    if (className.isEmpty() || !factory || maintenanceFormFactories().contains(className))
        return false;
    // The lambda keeps its own copy of the factory; the move into the map below does not empty it.
    const bool registered = registerForm(className, [factory](const FormRequest& request) {
        auto* prg = objectCast<tEcrPrg>(&request.owner);
        if (request.table == nullptr)
            return false;
        // The form is destroyed when this lambda returns, which also gives the table its former
        // new-row handler back if the form had replaced it.
        std::unique_ptr<TFrmEcrPrgMnt> form(factory(nullptr, prg, *request.table, nullptr));
        // Set after construction, so the request's caption wins over the program name the
        // constructor puts in the title.
        if (!request.caption.isEmpty())
            form->setWindowTitle(request.caption);
        return form->execModal() == QDialog::Accepted;
    });
    if (!registered)
        return false;
    // Added only once the shared registry has accepted the name, so a refusal there leaves no
    // entry here.
    maintenanceFormFactories().insert(className, std::move(factory));
    return true;
}

bool unregisterMaintenanceForm(const QString& className)
{
    unregisterForm(className);
    return maintenanceFormFactories().remove(className) > 0;
}

const MaintenanceFormFactory* findMaintenanceForm(const QString& className)
{
    if (className.isEmpty())
        return nullptr;
    const auto it = maintenanceFormFactories().constFind(className);
    // The pointer leads into the hash, so use it at once: registering or unregistering a form can
    // invalidate it.
    return it == maintenanceFormFactories().constEnd() ? nullptr : &it.value();
}

QPushButton* TFrmEcrPrgMnt::addPanelButton(QFrame* panel, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, panel);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so without this Enter could press the panel
    // button.
    button->setAutoDefault(false);
    // The panel must already have a layout; the pointer is used without a check.
    panel->layout()->addWidget(button);
    return button;
}
