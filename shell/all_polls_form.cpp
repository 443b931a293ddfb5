/*
 * Lists the stored polls in a grid and previews, prints, exports, consolidates and deletes them.
 * Two cursors stand on the same table: the grid's model reads one owned by the dialog, while
 * reports and deletes search the shared data module's, so commands hand over poll IDs rather than
 * row numbers. The constructor opens the data, builds the grid and then loads it, in that order.
 * Selection changes feed m_selected, which keeps the order of picking. Whatever reloads or
 * reorders the rows has to hide the filtered ones again and empty the selection.
 */
#include "shell/all_polls_form.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/export_traits.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/settings_file.h"
#include "platform/base/latin1.h"
#include "platform/base/locale_profile.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/navigator.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "shell/consolidation.h"
#include "shell/poll_caveat_mark.h"
#include "shell/poll_export.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using base::str;

// Deletes the poll at the data module's current row, and, for the first part of a six-part
// financial report, the five parts after it in poll order.
void deleteDataModuleRow(db::Table& polls)
{
    if (!pollexport::IsSixPartFinancialFirstPart(polls.value(str(allpolls::kEcrRptClass)).toString())) {
        polls.deleteRecord();
        return;
    }
    const QStringList partNames = pollexport::SixPartFinancialPartNames();
    // The loop counts on a delete leaving the cursor on the row that followed, so it has no step
    // forward of its own. The empty and end tests come before the name is read, and the number of
    // part names caps how many rows can go.
    for (qsizetype part = 0; part < partNames.size() && !polls.isEmpty() && !polls.isEof(); ++part) {
        if (!partNames.contains(polls.value(str(allpolls::kReportName)).toString(), Qt::CaseSensitive))
            break;
        polls.deleteRecord();
    }
}

} // namespace

// Built on the first call and kept, so the returned reference stays valid. buildGrid takes both
// the visible columns and their order from it.
const QStringList& TfrmAllPolls::GridColumns()
{
    static const QStringList columns{
        str(allpolls::kPollId),     str(allpolls::kMachineId),   str(allpolls::kReportName),
        str(allpolls::kPollDate),   str(allpolls::kEcrDate),     str(allpolls::kPollType),
        str(allpolls::kPolledArea), str(allpolls::kZCounter),    str(allpolls::kDataType),
        str(allpolls::kFromDate),   str(allpolls::kToDate),      str(allpolls::kStoreNumber),
        str(allpolls::kMachineNumber), str(allpolls::kRom)};
    return columns;
}

TfrmAllPolls::TfrmAllPolls(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAllPolls"));
    setWindowTitle(QStringLiteral("All Polls"));

    const auto reports = settings::OpenSettingsFile(QStringLiteral("Reports"));
    const bool zeroSkip = reports->readBool(QStringLiteral("Zero Skip"), true);
    reports->setSection(QStringLiteral("Reporting"));
    m_filterCrsParts = reports->readBool(QStringLiteral("CRS3000Fncl"), false);

    // The index exists, checked, before the browser's own cursor opens it.
    TdmAllPolls& polls = dmAllPolls();
    polls.OpenAllPolls();
    // The model made below is given this cursor by reference, so the cursor must outlive it. The
    // class declares the cursor first and members are destroyed in reverse order, which keeps that
    // true.
    m_tblLocalAllPolls = std::make_unique<db::Table>(polls.Database(), str(allpolls::kTableName));
    TdmAllPolls::InstallDeleteCascade(*m_tblLocalAllPolls);
    m_tblLocalAllPolls->open();
    m_model = std::make_unique<ui::TableModel>(polls.Database(), *m_tblLocalAllPolls);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_navigator = new ui::Navigator(m_model.get(), nullptr, this);
    m_navigator->setObjectName(QStringLiteral("DBNavigator"));
    m_navigator->setActions({ui::Navigator::Action::First, ui::Navigator::Action::Prior, ui::Navigator::Action::Next,
                             ui::Navigator::Action::Last});
    top->addWidget(m_navigator);
    m_delete = new QPushButton(QStringLiteral("Delete"), this);
    m_delete->setObjectName(QStringLiteral("DBNavigatorDelete"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // this one.
    m_delete->setAutoDefault(false);
    top->addWidget(m_delete);
    top->addStretch(1);
    auto button = [this, top](const char* name, const char* caption) {
        auto* b = new QPushButton(str(caption), this);
        b->setObjectName(str(name));
        b->setAutoDefault(false);
        top->addWidget(b);
        return b;
    };
    m_print = button("btnPrint", "&Print");
    m_preview = button("BtnPreview", "Pre&view");
    m_export = button("btnExport", "&Export");
    m_cons = button("btnCons", "&Consolidate");
    m_zeroSkip = new QCheckBox(QStringLiteral("Zero Skip"), this);
    m_zeroSkip->setObjectName(QStringLiteral("cbxZeroSkip"));
    m_zeroSkip->setChecked(zeroSkip);
    top->addWidget(m_zeroSkip);
    layout->addLayout(top);

    buildGrid();
    layout->addWidget(m_grid, 1);
    resize(980, 560);

    connect(m_print, &QPushButton::clicked, this, &TfrmAllPolls::btnPrintClick);
    connect(m_preview, &QPushButton::clicked, this, &TfrmAllPolls::BtnPreviewClick);
    connect(m_export, &QPushButton::clicked, this, &TfrmAllPolls::btnExportClick);
    connect(m_cons, &QPushButton::clicked, this, &TfrmAllPolls::btnConsClick);
    connect(m_delete, &QPushButton::clicked, this, &TfrmAllPolls::DeleteClick);
    connect(m_zeroSkip, &QCheckBox::clicked, this, &TfrmAllPolls::cbxZeroSkipClick);

    reloadGrid();
    sizeColumns();
    // The keys go to the list, where the eyes are: a Down moves to the next poll, never along the
    // navigator's buttons, and no key meant for the list presses Delete. The poll it opens on
    // stays the one chosen.
    m_grid->setFocus();
}

// Members, the model among them, are destroyed before the base class deletes the child widgets.
// The grid is therefore taken off the model while both still exist.
TfrmAllPolls::~TfrmAllPolls()
{
    m_grid->setModel(nullptr);
}

void TfrmAllPolls::buildGrid()
{
    m_grid = new ui::TableGrid(m_model.get(), this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    const QStringList& columns = GridColumns();
    // Hidden, not removed: valueAt still reads the report class, which is not a listed column,
    // from the model.
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const QString field = m_model->headerData(column, Qt::Horizontal).toString();
        if (!columns.contains(field, Qt::CaseInsensitive))
            m_grid->hideColumn(column);
    }
    // Sections are placed from left to right, each taken from where it stands now. If the field
    // wanted at 0 stands at 5, it moves to 0 and those at 0 to 4 shift to 1 to 5. Only the visual
    // order changes; column numbers elsewhere stay logical ones.
    for (int visual = 0; visual < columns.size(); ++visual) {
        const int logical = m_model->column(columns[visual]);
        if (logical >= 0)
            header->moveSection(header->visualIndex(logical), visual);
    }
    // A poll whose figures carry a caveat (quantities left unscaled) is marked at its report's
    // name; the caveat's own column is not among the list's.
    const int caveat = m_model->column(allpolls::MiscData(allpolls::kCaveatMiscData));
    const int reportName = m_model->column(str(allpolls::kReportName));
    if (caveat >= 0 && reportName >= 0)
        m_grid->setItemDelegateForColumn(reportName, new PollCaveatMark(caveat, m_grid));
    connect(m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        DBGrid1CellClick(index.row(), QApplication::keyboardModifiers());
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { BtnPreviewClick(); });
    connect(header, &QHeaderView::sectionClicked, this, &TfrmAllPolls::DBGrid1TitleClick);
    // The selection model comes with the model set on the grid. A later setModel would bring a new
    // one without this connection.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmAllPolls::handleSelectionChanged);
}

void TfrmAllPolls::sizeColumns()
{
    m_grid->fitColumnsToTitles();
    const QFontMetrics metrics(m_grid->font());
    // The widest moment: a two-digit month, day and hour.
    const QString moment =
        base::localeProfile().dateTimeText(QDateTime(QDate(2024, 12, 28), QTime(22, 48, 59)));
    const int padding = 2 * m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 12;
    for (const char* field : {allpolls::kPollDate, allpolls::kEcrDate, allpolls::kFromDate, allpolls::kToDate}) {
        const int column = m_model->column(str(field));
        if (column >= 0)
            m_grid->setColumnWidth(column, std::max(m_grid->columnWidth(column), metrics.horizontalAdvance(moment) + padding));
    }
    for (const char* field : {allpolls::kMachineId, allpolls::kReportName, allpolls::kDataType}) {
        const int column = m_model->column(str(field));
        if (column < 0)
            continue;
        // resizeColumnToContents overwrites the width, so the title's width is kept here first. A
        // column 90 wide whose contents need 70 ends at 90.
        const int before = m_grid->columnWidth(column);
        m_grid->resizeColumnToContents(column);
        m_grid->setColumnWidth(column, std::max(before, m_grid->columnWidth(column)));
    }
}

// Reads the table again after opening and after a delete. All rows are fetched before filtering,
// because the filter and the last row number depend on the full count: 120 rows give 119, and none
// gives -1, which leaves the current row unset.
void TfrmAllPolls::reloadGrid()
{
    m_model->reload();
    m_model->fetchAll();
    applyFilter();
    const int last = m_model->rowCount() - 1;
    if (last >= 0) {
        m_model->setCurrentRow(last);
        m_grid->scrollTo(m_model->index(last, 0));
    }
    // The grid opens standing on the newest poll with nothing selected yet.
    m_grid->clearSelection();
    // Emptied by hand: clearing a selection that is already empty sends no change signal, and old
    // IDs would stay.
    m_selected.clear();
}

// The hidden flag belongs to a row number, not to a poll, so this must run after each reload or
// change of order. It sets the flag both ways, which also shows a row again when another poll has
// moved into it.
void TfrmAllPolls::applyFilter()
{
    if (!m_filterCrsParts)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        m_grid->setRowHidden(row,
                             pollexport::IsFilteredSixPartFinancialPart(valueAt(row, allpolls::kEcrRptClass),
                                                                        valueAt(row, allpolls::kReportName)));
    }
}

// Gives an empty string for a field the table does not have, so callers need no check of their
// own.
QString TfrmAllPolls::valueAt(int row, const char* field) const
{
    const int column = m_model->column(str(field));
    return column < 0 ? QString() : m_model->data(m_model->index(row, column), Qt::EditRole).toString();
}

qint32 TfrmAllPolls::pollIdAt(int row) const
{
    const int column = m_model->column(str(allpolls::kPollId));
    return qint32(m_model->data(m_model->index(row, column), Qt::EditRole).toLongLong());
}

// Searches the rows the model has fetched, from the top. Gives -1 for a poll that is not there,
// which callers must test before using the result as a row.
int TfrmAllPolls::rowOfPoll(qint32 pollId) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (pollIdAt(row) == pollId)
            return row;
    }
    return -1;
}

qint32 TfrmAllPolls::CurrentPollId() const
{
    const int row = m_model->currentRow();
    return row < 0 ? 0 : pollIdAt(row);
}

// Works with poll IDs, since row numbers change with the order. With 9 and 4 picked earlier and 4,
// 5 and 6 selected now, 9 drops out, 4 keeps its place, and 5 and 6 follow in grid order. Printing
// uses this order and deleting its reverse.
void TfrmAllPolls::handleSelectionChanged()
{
    QList<qint32> now;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        now.append(pollIdAt(index.row()));
    // Kept in the order the user picked them: the ones still selected, then the new ones.
    m_selected.erase(std::remove_if(m_selected.begin(), m_selected.end(),
                                    [&](qint32 id) { return !now.contains(id); }),
                     m_selected.end());
    std::sort(now.begin(), now.end(), [this](qint32 a, qint32 b) { return rowOfPoll(a) < rowOfPoll(b); });
    for (const qint32 id : now) {
        if (!m_selected.contains(id))
            m_selected.append(id);
    }
}

void TfrmAllPolls::moveDataModuleTo(qint32 pollId)
{
    TdmAllPolls& polls = dmAllPolls();
    const shell::PollIndexOrderKeeper keeper;
    polls.FindPoll(pollId);
}

// A Shift click selects by poll ID, not by position: after a click on poll 12, a Shift click on 7
// adds the visible polls with IDs 7 to 12, wherever they stand in the present order. It adds to
// the selection and takes nothing away. An m_lastClicked of 0 means no row was clicked yet.
void TfrmAllPolls::DBGrid1CellClick(int row, Qt::KeyboardModifiers modifiers)
{
    const qint32 pollId = pollIdAt(row);
    moveDataModuleTo(pollId);
    if (modifiers.testFlag(Qt::ShiftModifier) && m_lastClicked != 0 && !m_selected.isEmpty()) {
        const qint32 low = std::min(m_lastClicked, pollId);
        const qint32 high = std::max(m_lastClicked, pollId);
        QItemSelection range;
        for (int r = 0; r < m_model->rowCount(); ++r) {
            const qint32 id = pollIdAt(r);
            if (id >= low && id <= high && !m_grid->isRowHidden(r))
                range.select(m_model->index(r, 0), m_model->index(r, m_model->columnCount() - 1));
        }
        m_grid->selectionModel()->select(range, QItemSelectionModel::Select);
    }
    m_lastClicked = pollId;
}

// Sorts only by columns that have an index of their own. An empty index name stands for the
// primary index, which serves both the poll and the machine ID; an index over several fields does
// not count, and a column without a match leaves the order alone. The grid's cursor and the data
// module's are switched together so that both keep one order.
void TfrmAllPolls::DBGrid1TitleClick(int column)
{
    const QString field = m_model->headerData(column, Qt::Horizontal).toString();
    TdmAllPolls& polls = dmAllPolls();
    db::Table& table = polls.tblAllPolls();
    QString indexName;
    bool found = false;
    if (db::sameName(field, str(allpolls::kPollId)) || db::sameName(field, str(allpolls::kMachineId))) {
        found = true; // the primary index
    } else {
        for (const db::IndexDef& index : table.def().indexes) {
            if (index.fields.size() == 1 && db::sameName(index.fields.front(), field)) {
                indexName = index.primary ? QString() : index.name;
                found = true;
                break;
            }
        }
    }
    if (!found)
        return;
    // Remembered by ID, because the new order gives the poll another row number.
    const qint32 current = CurrentPollId();
    table.setIndexName(indexName);
    m_model->setIndexName(indexName);
    m_model->fetchAll();
    applyFilter();
    if (const int row = rowOfPoll(current); row >= 0)
        m_model->setCurrentRow(row);
    m_grid->clearSelection();
    m_selected.clear();
}

// Places the data module's cursor on the poll, then picks the printout from the row's machine,
// report class and register class. A poll that is no longer found ends the call without a message.
// Whether the report can be previewed matters only for a preview.
void TfrmAllPolls::DoAReport(bool print, qint32 pollId)
{
    TdmAllPolls& polls = dmAllPolls();
    const shell::PollIndexOrderKeeper keeper;
    if (!polls.FindPoll(pollId))
        return;
    db::Table& row = polls.tblAllPolls();
    const QString rptClass = row.value(str(allpolls::kEcrRptClass)).toString();
    const PollReport found = FindPollReport(row.value(str(allpolls::kMachineId)).toString(), rptClass,
                                            row.value(str(allpolls::kEcrClass)).toString());
    if (found.report == nullptr) {
        ui::prompter().error(QStringLiteral("Class not registered: ") + rptClass);
        return;
    }
    if (!print && !found.report->Previewable()) {
        ui::prompter().information(QStringLiteral("Not a valid report."));
        return;
    }
    // Set for each report, so the printout follows the box as it stands now.
    RptZeroSkip = m_zeroSkip->isChecked();
    Present(*found.report, print, pollId);
}

void TfrmAllPolls::BtnPreviewClick()
{
    // A second click while the first preview is being built is ignored.
    if (m_previewing)
        return;
    const int row = m_model->currentRow();
    if (row < 0)
        return;
    m_previewing = true;
    // A report that throws must still clear the flag, or every later preview would be ignored.
    try {
        DoAReport(false, pollIdAt(row));
    } catch (...) {
        m_previewing = false;
        throw;
    }
    m_previewing = false;
}

void TfrmAllPolls::btnPrintClick()
{
    // Runs over a copy, so a selection that changes while a report is printing cannot disturb the
    // loop. With nothing selected, nothing is printed.
    for (const qint32 pollId : QList<qint32>(m_selected))
        DoAReport(true, pollId);
}

void TfrmAllPolls::btnExportClick()
{
    if (m_model->currentRow() < 0)
        return;
    shell::PollExporter exporter;
    exporter.Export(shell::ExportSender::User, CurrentPollId(), m_selected);
}

void TfrmAllPolls::btnConsClick()
{
    shell::Consolidate(this, CurrentPollId(), m_selected, m_zeroSkip->isChecked());
}

void TfrmAllPolls::cbxZeroSkipClick()
{
    settings::OpenSettingsFile(QStringLiteral("Reports"))->writeBool(QStringLiteral("Zero Skip"), m_zeroSkip->isChecked());
}

void TfrmAllPolls::DeleteClick()
{
    const int currentRow = m_model->currentRow();
    if (currentRow < 0)
        return;
    const qint32 current = pollIdAt(currentRow);
    // The polls that go: the selected ones from the last to the first, else the current one.
    QList<qint32> doomed;
    if (m_selected.size() > 1) {
        for (auto it = m_selected.crbegin(); it != m_selected.crend(); ++it)
            doomed.append(*it);
    } else {
        doomed.append(current);
    }
    // All polls are checked before the question is asked, so one later part among them refuses the
    // whole delete and no row is touched.
    for (const qint32 pollId : doomed) {
        if (pollexport::IsSixPartFinancialLaterPart(valueAt(rowOfPoll(pollId), allpolls::kEcrRptClass))) {
            ui::prompter().information(
                QStringLiteral("You can not delete the individual parts of the \r\nfinancial report separately.  "
                               "If you wish to delete these \r\nrecords please delete the financial report record."));
            return;
        }
    }
    if (ui::prompter().message(ui::MessageKind::Confirmation, QStringLiteral("Confirm Delete"),
                               ui::Button::Ok | ui::Button::Cancel, ui::Button::Cancel) != ui::Button::Ok)
        return;

    TdmAllPolls& polls = dmAllPolls();
    {
        // The inner block ends the transaction first and the keeper after it, both before
        // reloadGrid reads the table through the other cursor. An exception from a delete skips
        // the commit.
        const shell::PollIndexOrderKeeper keeper;
        db::Transaction transaction(polls.Database());
        for (const qint32 pollId : doomed) {
            if (polls.FindPoll(pollId))
                deleteDataModuleRow(polls.tblAllPolls());
        }
        transaction.commit();
    }
    reloadGrid();
}

// The data module outlives this dialog, so the order chosen by a title click is put back to the
// primary index here. Accepting and rejecting the dialog both pass through this method.
void TfrmAllPolls::done(int result)
{
    TdmAllPolls& polls = dmAllPolls();
    if (polls.IsOpen())
        polls.tblAllPolls().setIndexName(QString());
    QDialog::done(result);
}
