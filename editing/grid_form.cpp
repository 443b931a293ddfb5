#include "editing/grid_form.h"

#include "core/model/polls/printout.h"
#include "core/model/tecr_prg.h"
#include "core/settings/settings_file.h"
#include "editing/grid_listing.h"
#include "editing/program_exports.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/db/table_backup.h"
#include "platform/report/layout.h"
#include "platform/ui/delegates.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/navigator.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace {

const QString kDeleteCurrentRecord = QStringLiteral("Delete Current Record?");
const QString kConfirmImport = QStringLiteral("Are you sure you want to Import from file?");

// The longest number a field holds where the register gives its range, so that a column of
// thirteen-digit codes shows every code whole. Nothing where only the field's kind bounds it:
// fifteen digits of money would make every price column twice as wide as any price.
std::optional<QString> longestNumber(const tEcrPrg* prg, const db::FieldDef& field)
{
    if (prg == nullptr || !prg->GetFieldRange(field.name).has_value())
        return std::nullopt;
    const std::optional<ui::NumberBounds> bounds = numberBounds(prg, field);
    if (!bounds)
        return std::nullopt;
    const QString low = bounds->low.toString();
    const QString high = bounds->high.toString();
    return low.size() > high.size() ? low : high;
}

TdlgExport::Runner& exportRunner()
{
    static TdlgExport::Runner runner;
    return runner;
}

} // namespace

// --- TdlgExport -----------------------------------------------------------------------------------

TdlgExport::TdlgExport(QWidget* parent)
    : QDialog(parent)
    , m_rbOverwrite(new QRadioButton(QStringLiteral("Overwrite existing file"), this))
    , m_rbAppend(new QRadioButton(QStringLiteral("Append to existing file"), this))
    , m_rbAppendUpdate(new QRadioButton(QStringLiteral("Append/Update"), this))
    , m_cbExportChanges(new QCheckBox(QStringLiteral("Export changes only"), this))
{
    setWindowTitle(QStringLiteral("Export"));
    m_rbOverwrite->setObjectName(QStringLiteral("rbOverwrite"));
    m_rbAppend->setObjectName(QStringLiteral("rbAppend"));
    m_rbAppendUpdate->setObjectName(QStringLiteral("rbAppendUpdate"));
    m_cbExportChanges->setObjectName(QStringLiteral("cbExportChanges"));
    auto* layout = new QVBoxLayout(this);
    // Not a button group: the dialog opens with none of them chosen.
    for (QWidget* w : {static_cast<QWidget*>(m_rbOverwrite), static_cast<QWidget*>(m_rbAppend),
                       static_cast<QWidget*>(m_rbAppendUpdate), static_cast<QWidget*>(m_cbExportChanges)})
        layout->addWidget(w);
    m_rbAppendUpdate->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_cbExportChanges, &QCheckBox::toggled, this, &TdlgExport::handleChangesToggled);
}

TdlgExport::~TdlgExport() = default;

void TdlgExport::setImportMode(bool partialOffered)
{
    m_importMode = true;
    setWindowTitle(QStringLiteral("Import PLU File"));
    m_rbOverwrite->setText(QStringLiteral("Overwrite existing PLU file"));
    m_rbAppend->setText(QStringLiteral("Append to existing PLU file"));
    m_cbExportChanges->setText(QStringLiteral("Import partial PLU file"));
    m_cbExportChanges->setEnabled(partialOffered);
    m_rbAppendUpdate->show();
}

void TdlgExport::handleChangesToggled(bool checked)
{
    if (!m_importMode)
        return;
    // A partial file names its fields and cannot update rows: append instead.
    if (checked && m_rbAppendUpdate->isChecked())
        m_rbAppend->setChecked(true);
    m_rbAppendUpdate->setEnabled(!checked);
}

bool TdlgExport::run()
{
    if (const Runner& runner = exportRunner())
        return runner(*this);
    return exec() == QDialog::Accepted;
}

void TdlgExport::setRunner(Runner runner)
{
    exportRunner() = std::move(runner);
}

// --- TFrmEcrPrgMntGrd -----------------------------------------------------------------------------

TFrmEcrPrgMntGrd::TFrmEcrPrgMntGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgMnt(AOwner, Prg, Table, Source)
    , m_pnlCtrl(new QFrame(this))
    , m_navigator(new ui::Navigator(dtsToUse(), nullptr, m_pnlCtrl))
    , m_lblCount(new QLabel(m_pnlCtrl))
    , m_grid(new ui::TableGrid(dtsToUse(), this))
    , m_rgpSearchBy(new QGroupBox(QStringLiteral("Search By"), this))
    , m_searchItems(new QButtonGroup(this))
    , m_edtSearchValue(new QLineEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    m_pnlCtrl->setObjectName(QStringLiteral("PnlCtrl"));
    // With a family's buttons the row is wider than a small screen: it goes on in a second row,
    // every button whole, and the form fits.
    auto* bar = new ui::FlowLayout(m_pnlCtrl);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(m_navigator);
    using Action = ui::Navigator::Action;
    m_navigator->setObjectName(QStringLiteral("DBNavigator"));
    m_navigator->setHint(Action::First, QStringLiteral("First record  Ctrl F"));
    m_navigator->setHint(Action::Prior, QStringLiteral("Previous record  Ctrl P"));
    m_navigator->setHint(Action::Next, QStringLiteral("Next record  Ctrl N"));
    m_navigator->setHint(Action::Last, QStringLiteral("Last record  Ctrl L"));
    m_navigator->setHint(Action::Insert, QStringLiteral("Insert new record Ctrl I"));
    m_navigator->setHint(Action::Delete, QStringLiteral("Delete current record  Ctrl D"));
    m_navigator->setHint(Action::Post, QStringLiteral("Save current record  Ctrl S"));
    m_navigator->setHint(Action::Cancel, QStringLiteral("Cancel changes  Ctrl C"));
    m_navigator->setDeleteConfirmation(kDeleteCurrentRecord);
    m_btnCopy = addPanelButton(m_pnlCtrl, QStringLiteral("btnCopy"), QStringLiteral("Cop&y"));
    m_btnPrint = addPanelButton(m_pnlCtrl, QStringLiteral("btnPrint"), QStringLiteral("P&rint"));
    m_btnDetail = addPanelButton(m_pnlCtrl, QStringLiteral("btnDetail"), QStringLiteral("&Detail"));
    m_btnExport = addPanelButton(m_pnlCtrl, QStringLiteral("btnExport"), QStringLiteral("&Export"));
    m_btnImport = addPanelButton(m_pnlCtrl, QStringLiteral("btnImport"), QStringLiteral("&Import"));
    m_lblCount->setObjectName(QStringLiteral("lblCount"));
    bar->addWidget(m_lblCount);
    layout->addWidget(m_pnlCtrl);

    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(m_grid, 1);
    // A memo is the register's own record, kept whole for the next send: nothing to read or to
    // type into, and far wider than a screen.
    const std::vector<db::FieldDef>& fields = Table.def().fields;
    for (int column = 0; column < int(fields.size()); ++column) {
        if (fields[size_t(column)].kind == db::FieldKind::Memo)
            m_grid->setColumnHidden(column, true);
    }

    auto* pnlBtm = new QFrame(this);
    pnlBtm->setObjectName(QStringLiteral("PnlBtm"));
    auto* bottom = new QHBoxLayout(pnlBtm);
    bottom->setContentsMargins(0, 0, 0, 0);
    m_rgpSearchBy->setObjectName(QStringLiteral("rgpSearchBy"));
    // Side by side, going on in further rows: a table with many indexes leaves the grid its rows.
    new ui::FlowLayout(m_rgpSearchBy);
    bottom->addWidget(m_rgpSearchBy, 1);
    auto* valueBox = new QVBoxLayout;
    auto* valueLabel = new QLabel(QStringLiteral("Value"), pnlBtm);
    valueLabel->setBuddy(m_edtSearchValue);
    m_edtSearchValue->setObjectName(QStringLiteral("edtSearchValue"));
    valueBox->addWidget(valueLabel);
    valueBox->addWidget(m_edtSearchValue);
    m_btnSearch = new QPushButton(QStringLiteral("&Search"), pnlBtm);
    m_btnSearch->setObjectName(QStringLiteral("btnSearch"));
    m_btnSearch->setAutoDefault(false);
    valueBox->addWidget(m_btnSearch);
    valueBox->addStretch();
    bottom->addLayout(valueBox);
    layout->addWidget(pnlBtm);

    connect(m_btnCopy, &QPushButton::clicked, this, &TFrmEcrPrgMntGrd::btnCopyClick);
    connect(m_btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(m_btnDetail, &QPushButton::clicked, this, &TFrmEcrPrgMntGrd::btnDetailClick);
    connect(m_btnExport, &QPushButton::clicked, this, &TFrmEcrPrgMntGrd::btnExportClick);
    connect(m_btnImport, &QPushButton::clicked, this, &TFrmEcrPrgMntGrd::btnImportClick);
    connect(m_btnSearch, &QPushButton::clicked, this, &TFrmEcrPrgMntGrd::btnSearchClick);
    connect(m_edtSearchValue, &QLineEdit::returnPressed, this, &TFrmEcrPrgMntGrd::btnSearchClick);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmEcrPrgMntGrd::DBGrid1TitleClick);

    ui::TableModel* model = dtsToUse();
    connect(model, &ui::TableModel::editingChanged, this, &TFrmEcrPrgMntGrd::tblToUseAfterPost);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TFrmEcrPrgMntGrd::tblToUseAfterPost);
    connect(model, &QAbstractItemModel::modelReset, this, &TFrmEcrPrgMntGrd::tblToUseAfterPost);
    connect(model, &QAbstractItemModel::rowsInserted, this, [this, model](const QModelIndex&, int first) {
        // Only a new row: the rows shown as the grid scrolls are not inserts of the table.
        if (model->isEditing() && tblToUse().state() == db::RowState::Insert && first == model->rowCount() - 1)
            tblToUseAfterInsert();
    });

    // The hidden shortcut menu. The Alt keys are the buttons' mnemonics. Ctrl+C is the cancel
    // key only outside an editor: a cell editor or the search box copies, as editors do.
    auto add = [this](const char* name, QKeyCombination keys, const std::function<void()>& action) {
        auto* item = new QAction(QString::fromLatin1(name), this);
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcut(QKeySequence(keys));
        item->setShortcutContext(Qt::WindowShortcut);
        connect(item, &QAction::triggered, this, [action] { action(); });
        addAction(item);
    };
    add("Edit", Qt::CTRL | Qt::Key_E, [this] { dtsToUse()->edit(); });
    add("Cancel", Qt::CTRL | Qt::Key_C, [this] { m_navigator->cancel(); });
    add("Delete", Qt::CTRL | Qt::Key_D, [this] { deleteWithConfirmation(); });
    add("First", Qt::CTRL | Qt::Key_F, [this] { m_navigator->first(); });
    add("Insert", Qt::CTRL | Qt::Key_I, [this] { m_navigator->insert(); });
    add("Last", Qt::CTRL | Qt::Key_L, [this] { m_navigator->last(); });
    add("Next", Qt::CTRL | Qt::Key_N, [this] { m_navigator->next(); });
    add("Previous", Qt::CTRL | Qt::Key_P, [this] { m_navigator->prior(); });
    add("Save", Qt::CTRL | Qt::Key_S, [this] { m_navigator->post(); });

    resize(760, 520);
}

TFrmEcrPrgMntGrd::~TFrmEcrPrgMntGrd() = default;

ui::FlowLayout* TFrmEcrPrgMntGrd::PnlCtrlLayout() const
{
    return static_cast<ui::FlowLayout*>(m_pnlCtrl->layout());
}

QAction* TFrmEcrPrgMntGrd::shortcut(const QString& name) const
{
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void TFrmEcrPrgMntGrd::setColumns(const QStringList& fieldNames)
{
    ui::TableModel* model = dtsToUse();
    QHeaderView* header = m_grid->horizontalHeader();
    for (int column = 0; column < model->columnCount(); ++column)
        m_grid->setColumnHidden(column, true);
    for (int i = 0; i < fieldNames.size(); ++i) {
        const int column = model->column(fieldNames.at(i));
        if (column < 0)
            continue;
        m_grid->setColumnHidden(column, false);
        header->moveSection(header->visualIndex(column), i);
    }
}

QString TFrmEcrPrgMntGrd::detailClass() const
{
    // A class that is named but has no form yet counts as none, so the button never does nothing.
    if (EcrPrg() == nullptr)
        return {};
    const QString name = EcrPrg()->GetDetailForm();
    return findMaintenanceForm(name) != nullptr ? name : QString();
}

void TFrmEcrPrgMntGrd::setVisible(bool visible)
{
    // Set once the form shows, from its activation, the panels would have it laid out and
    // painted a second time; set before, they are laid out with it, and the activation finds
    // them as they are.
    if (visible && !isVisible()) {
        showTableState();
        // Wide enough for every button of the row where the screen has room; placing the form
        // narrows it to a smaller screen.
        if (!std::exchange(m_widened, true))
            resize(std::max(width(), sizeHint().width()), height());
    }
    TFrmEcrPrgMnt::setVisible(visible);
}

void TFrmEcrPrgMntGrd::showEvent(QShowEvent* event)
{
    TFrmEcrPrgMnt::showEvent(event);
    if (!std::exchange(m_keysOrdered, true))
        orderKeys();
    // The keys go to the grid's current cell, as a table window opens: a Down meant for the rows
    // never walks the navigator's buttons, and what is typed goes into a cell. A control the user
    // chose keeps the keys when the form shows again.
    const QWidget* now = focusWidget();
    if (now == nullptr || now == this || m_pnlCtrl->isAncestorOf(now))
        m_grid->takeKeysAtRowStart();
}

void TFrmEcrPrgMntGrd::orderKeys()
{
    QList<QWidget*> above;
    QList<QWidget*> below;
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        if (widget == m_grid || widget->window() != this || !(widget->focusPolicy() & Qt::TabFocus) ||
            m_grid->isAncestorOf(widget))
            continue;
        (m_pnlCtrl->isAncestorOf(widget) ? above : below) << widget;
    }
    QWidget* previous = m_grid;
    for (QWidget* widget : above + below) {
        setTabOrder(previous, widget);
        previous = widget;
    }
}

void TFrmEcrPrgMntGrd::FormActivate()
{
    TFrmEcrPrgMnt::FormActivate();
    showTableState();
    // Logical fields are edited by picking one of the two words the grid shows; numbers in the
    // bounded editor of the detail forms, so a cell keeps the field's decimals and refuses what
    // the register cannot hold.
    // Columns edited alike share one delegate: the grid ties each delegate it is given to itself
    // at some cost, and a PLU table has dozens of flags and of numbers in the same range.
    const db::TableDef& def = tblToUse().def();
    ui::ChoiceDelegate* logical = nullptr;
    std::map<int, ui::TextLengthDelegate*> texts; // by length
    // by range and rounding
    std::map<std::tuple<base::Decimal, base::Decimal, int, base::Rounding>, ui::BoundedNumberDelegate*> numbers;
    for (int column = 0; column < int(def.fields.size()); ++column) {
        const db::FieldDef& field = def.fields[size_t(column)];
        if (m_grid->itemDelegateForColumn(column) != nullptr)
            continue;
        if (field.kind == db::FieldKind::Logical) {
            if (logical == nullptr)
                logical = new ui::ChoiceDelegate({QStringLiteral("False"), QStringLiteral("True")}, {false, true}, m_grid);
            m_grid->setItemDelegateForColumn(column, logical);
        }
        if (const std::optional<ui::NumberBounds> bounds = numberBounds(EcrPrg(), field)) {
            ui::BoundedNumberDelegate*& number =
                numbers[{bounds->low, bounds->high, bounds->places, bounds->rounding}];
            if (number == nullptr)
                number = new ui::BoundedNumberDelegate(*bounds, m_grid);
            else
                number->nameColumn(column, bounds->name);
            m_grid->setItemDelegateForColumn(column, number);
        }
        // A text is typed only as long as the register keeps it, or the table where it keeps all.
        const int length = EcrPrg() != nullptr ? EcrPrg()->GetFieldEditLength(field.name) : 0;
        if (field.kind == db::FieldKind::Alpha && (length > 0 || field.size > 0)) {
            ui::TextLengthDelegate*& text = texts[length > 0 ? length : field.size];
            if (text == nullptr)
                text = new ui::TextLengthDelegate(length > 0 ? length : field.size, m_grid);
            m_grid->setItemDelegateForColumn(column, text);
        }
    }
    // Every column as wide as its title ("Amount Entry Type" is wider than a column starts), the
    // rows first shown and the longest number the register holds in it, once: later activations
    // keep the widths the user gave.
    if (!std::exchange(m_columnsFitted, true)) {
        QHash<int, QString> longest;
        for (int column = 0; column < int(def.fields.size()); ++column) {
            if (const std::optional<QString> number = longestNumber(EcrPrg(), def.fields[size_t(column)]))
                longest.insert(column, *number);
        }
        m_grid->fitColumnsToContents(longest);
    }
}

void TFrmEcrPrgMntGrd::showTableState()
{
    if (!m_searchItemsBuilt) {
        m_searchItemsBuilt = true;
        int id = 0;
        for (const db::IndexDef& index : tblToUse().def().indexes) {
            auto* item = new QRadioButton(index.fields.join(QLatin1Char(';')), m_rgpSearchBy);
            // Before what a family put beside them.
            static_cast<ui::FlowLayout*>(m_rgpSearchBy->layout())->insertWidget(id, item);
            m_searchItems->addButton(item, id++);
        }
        if (QAbstractButton* first = m_searchItems->button(0))
            first->setChecked(true);
    }
    tblToUseAfterPost();
    m_btnDetail->setVisible(!detailClass().isEmpty());
}

void TFrmEcrPrgMntGrd::tblToUseAfterPost()
{
    m_lblCount->setText(QString::number(dtsToUse()->totalRows()));
}

void TFrmEcrPrgMntGrd::tblToUseAfterInsert()
{
    const QModelIndex current = m_grid->currentIndex();
    int row = dtsToUse()->currentRow();
    if (current.isValid())
        row = current.row();
    int firstColumn = 0;
    while (firstColumn < dtsToUse()->columnCount() && m_grid->isColumnHidden(m_grid->horizontalHeader()->logicalIndex(firstColumn)))
        ++firstColumn;
    m_grid->setCurrentIndex(dtsToUse()->index(row, m_grid->horizontalHeader()->logicalIndex(firstColumn)));
}

void TFrmEcrPrgMntGrd::DBGrid1TitleClick(int column)
{
    const db::TableDef& def = tblToUse().def();
    if (column < 0 || column >= int(def.fields.size()))
        return;
    const QString& field = def.fields[size_t(column)].name;
    for (const db::IndexDef& index : def.indexes) {
        if (!index.fields.isEmpty() && index.fields.first() == field) {
            try {
                dtsToUse()->setIndexName(index.name);
            } catch (const db::Error& e) {
                ui::prompter().error(e.text());
            }
            return;
        }
    }
}

void TFrmEcrPrgMntGrd::btnSearchClick()
{
    const QString value = m_edtSearchValue->text();
    const int item = m_searchItems->checkedId();
    const std::vector<db::IndexDef>& indexes = tblToUse().def().indexes;
    if (value.isEmpty() || item < 0 || item >= int(indexes.size()) || indexes[size_t(item)].fields.isEmpty())
        return;
    // The value is sought in the index's first field, from its start, in any letter case.
    try {
        dtsToUse()->locate({indexes[size_t(item)].fields.first()}, {value}, {.partial = true, .caseInsensitive = true});
    } catch (const db::Error& e) {
        ui::prompter().error(e.text());
    }
}

void TFrmEcrPrgMntGrd::btnCopyClick()
{
    ui::TableModel* model = dtsToUse();
    const int row = model->currentRow();
    if (row < 0)
        return;
    QVariantList values;
    for (int column = 0; column < model->columnCount(); ++column)
        values.append(m_grid->isColumnHidden(column) ? QVariant() : model->index(row, column).data(Qt::EditRole));
    if (!m_navigator->insert())
        return;
    const int copy = model->currentRow();
    for (int column = 0; column < values.size(); ++column) {
        // A blank field keeps the new row's default.
        const QVariant& value = values.at(column);
        if (!value.isNull() && !(value.typeId() == QMetaType::QString && value.toString().isEmpty()))
            model->setData(model->index(copy, column), value);
    }
    tblToUseAfterInsert();
    m_grid->setFocus();
    m_grid->edit(m_grid->currentIndex());
}

void TFrmEcrPrgMntGrd::btnDetailClick()
{
    const QString name = detailClass();
    if (name.isEmpty())
        return;
    if (m_detail == nullptr) {
        m_detail = (*findMaintenanceForm(name))(this, EcrPrg(), tblToUse(), dtsToUse());
        m_detail->setWindowFlag(Qt::Window);
    }
    m_detail->show();
    m_detail->raise();
    m_detail->activateWindow();
}

void TFrmEcrPrgMntGrd::btnPrintClick()
{
    const GridListingFactory* listing = EcrPrg() != nullptr ? findGridListing(EcrPrg()->GetGrdRptForm()) : nullptr;
    if (listing == nullptr) {
        TFrmEcrPrgMnt::btnPrintClick();
        return;
    }
    // The listing reads what is stored: the row being edited is written first.
    if (!PostRow())
        return;
    const std::unique_ptr<TFrmEcrPrgMntGrdQr> printout =
        (*listing)(dtsToUse()->database(), tblToUse().name(), tblToUse().indexName());
    // A listing with a title of its own keeps it; the others carry the form's caption.
    if (printout->QuickRep().title().isEmpty())
        printout->QuickRep().setTitle(windowTitle());
    const report::Document document = printout->Layout();
    if (document.pageCount() > 0)
        OutputPrintout(document, false);
}

void TFrmEcrPrgMntGrd::btnExportClick()
{
    const QString name = tblToUse().name();
    if (!editing::checkTableName(name) || !PostRow())
        return;
    const std::unique_ptr<db::TTableBackup> backup = editing::ProgramTableBackup(dtsToUse()->database());
    if (EcrPrg() != nullptr && EcrPrg()->AsksPluFileOptions()) {
        TdlgExport dialog(this);
        if (!dialog.run())
            return;
        backup->SetEmptyTables(dialog.rbOverwrite()->isChecked());
        backup->SetExportChanges(dialog.cbExportChanges()->isChecked());
        backup->SetDateLastSent(EcrPrg()->LastSnt());
    }
    backup->ExportTable(name, name);
    ui::prompter().information(QStringLiteral("Data exported to ") +
                               QDir::toNativeSeparators(QDir(backup->WorkDir()).filePath(name + QStringLiteral(".txt"))));
    FormActivate();
}

void TFrmEcrPrgMntGrd::btnImportClick()
{
    const QString name = tblToUse().name();
    if (!editing::checkTableName(name))
        return;
    const std::unique_ptr<settings::SettingsFile> options = settings::OpenSettingsFile(QStringLiteral("ImportOptions"));
    const bool csv = options->readBool(QStringLiteral("CSV"), false);
    const bool stripFields = options->readBool(QStringLiteral("Fields"), false);
    const std::unique_ptr<db::TTableBackup> backup = editing::ProgramTableBackup(dtsToUse()->database());
    // A program that asks no questions replaces its rows, as its text import does.
    backup->SetEmptyTables(true);
    std::optional<QString> partialFile;
    if (EcrPrg() != nullptr && EcrPrg()->AsksPluFileOptions()) {
        TdlgExport dialog(this);
        dialog.setImportMode(!csv && !stripFields);
        if (!dialog.run())
            return;
        backup->SetEmptyTables(dialog.rbOverwrite()->isChecked());
        backup->SetUpdate(dialog.rbAppendUpdate()->isChecked() && dialog.rbAppendUpdate()->isEnabled());
        if (!csv && dialog.cbExportChanges()->isChecked() && dialog.cbExportChanges()->isEnabled()) {
            partialFile = ui::prompter().openFileName(QStringLiteral("Select Import File"), backup->WorkDir(),
                                                      QStringLiteral("Text files (*.txt);;All files (*)"));
            if (!partialFile)
                return;
        }
    } else if (!ui::prompter().confirm(kConfirmImport)) {
        return;
    }
    if (!PostRow())
        return;
    const QString file = csv ? QDir(base::paths().programExports()).filePath(name + QStringLiteral(".csv"))
                         : partialFile ? *partialFile
                                       : QDir(backup->WorkDir()).filePath(name + QStringLiteral(".txt"));
    try {
        importRows(file, [&] {
            if (csv)
                backup->ImportCsv(name, file, stripFields, tblToUse().indexName(), &TFrmEcrPrgMnt::tblToUseNewRecord);
            else if (partialFile)
                backup->ImportPartial(name, *partialFile);
            else
                backup->ImportTable(name, name);
        });
    } catch (const ui::CancelledByUser&) {
        // The user stopped it at a question; the table is as it was.
    } catch (const std::exception& e) {
        // The import left the table as it was; the user is told which line stopped it.
        ui::prompter().error(QString::fromUtf8(e.what()));
    }
    tblToUse().first();
    dtsToUse()->reload();
    FormActivate();
}

void TFrmEcrPrgMntGrd::deleteWithConfirmation()
{
    if (ui::prompter().message(ui::MessageKind::Confirmation, kDeleteCurrentRecord, ui::Button::Ok | ui::Button::Cancel,
                               ui::Button::Cancel) != ui::Button::Ok)
        return;
    ui::TableModel* model = dtsToUse();
    try {
        if (model->isEditing() && tblToUse().state() == db::RowState::Insert)
            model->cancel();
        else
            model->deleteRow(model->currentRow());
    } catch (const db::Error& e) {
        ui::prompter().error(e.text());
    }
}

bool TFrmEcrPrgMntGrd::PostRow()
{
    return LeaveRow();
}

void TFrmEcrPrgMntGrd::reject()
{
    // A number the cell refuses keeps the form open, with the range message shown.
    auto* check = qobject_cast<ui::CheckingDelegate*>(m_grid->itemDelegateForColumn(m_grid->currentIndex().column()));
    if (check != nullptr)
        (void)check->takeRefusal();
    m_grid->commitCellEditor();
    if ((check != nullptr && check->takeRefusal()) || !PostRow())
        return;
    if (m_detail != nullptr)
        m_detail->close();
    done(QDialog::Rejected);
}

void registerMaintenanceForms()
{
    registerMaintenanceForm<TFrmEcrPrgMntGrd>(QStringLiteral("TFrmEcrPrgMntGrd"));
}
