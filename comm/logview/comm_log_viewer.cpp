/*
 * Shows the stored communication sessions in a grid, with the current session's progress text in a
 * memo below, and prints or exports either view. FormCreate opens the table and builds model, grid
 * and navigator on it. From then on each change of the model's current row runs showCurrentEntry,
 * which refills the memo through LogLines. Printing and exporting the text call LogLines again
 * rather than reading the memo, while the table printout reads through a second table object. If
 * opening fails, table, model, grid and navigator stay null, so code that uses them has to check
 * first.
 */
#include "comm/logview/comm_log_viewer.h"

#include "comm/logview/log_table_printout.h"
#include "comm/session/comm_log.h"
#include "core/model/polls/all_polls.h"
#include "platform/base/codepage.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/ensure_table.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/preview_window.h"
#include "platform/ui/navigator.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "platform/ui/window_placement.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Read by LogLines for the memo and looked up by FormCreate to hide that column in the grid.
const QString kLogEntry = QStringLiteral("LogEntry");

// The grid's columns in the order shown; the progress text has the memo of its own.
const char* const kShownColumns[] = {"ID",       "Result",    "MachineID", "StoreNumber", "MachineNumber",
                                     "CommType", "StartTime", "EndTime",   "Duration"};

} // namespace

// The window's state. The widgets and the model are children of the window; the table is owned
// here, and the database is borrowed and not deleted by this class. Model, grid and navigator are
// null when the log could not be opened.
struct TfrmViewComLog::Impl
{
    db::Database* database = nullptr;
    std::unique_ptr<db::Table> table;
    ui::TableModel* model = nullptr;
    ui::TableGrid* grid = nullptr;
    ui::Navigator* navigator = nullptr;
    QPlainTextEdit* memo = nullptr;
    QPushButton* print = nullptr;
    QPushButton* printTable = nullptr;
    QPushButton* exportLog = nullptr;
    QVBoxLayout* layout = nullptr;
};

TfrmViewComLog::TfrmViewComLog(QWidget* parent) : QWidget(parent, Qt::Window), m(std::make_unique<Impl>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmViewComLog"));
    setWindowTitle(QString::fromLatin1(kCaption));
    m->layout = new QVBoxLayout(this);

    m->memo = new QPlainTextEdit(this);
    m->memo->setObjectName(QStringLiteral("mmoLog"));
    m->memo->setReadOnly(true);
    m->memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* buttons = new QHBoxLayout;
    m->print = new QPushButton(QStringLiteral("Print Log"), this);
    m->print->setObjectName(QStringLiteral("btnPrint"));
    m->printTable = new QPushButton(QStringLiteral("Print Table"), this);
    m->printTable->setObjectName(QStringLiteral("btnPrintTable"));
    m->exportLog = new QPushButton(QStringLiteral("Export :Log"), this);
    m->exportLog->setObjectName(QStringLiteral("BtnExport"));
    buttons->addWidget(m->print);
    buttons->addWidget(m->printTable);
    buttons->addWidget(m->exportLog);
    buttons->addStretch();
    connect(m->print, &QPushButton::clicked, this, &TfrmViewComLog::btnPrintClick);
    connect(m->printTable, &QPushButton::clicked, this, &TfrmViewComLog::btnPrintTableClick);
    connect(m->exportLog, &QPushButton::clicked, this, &TfrmViewComLog::BtnExportClick);

    // Needs the layout and the memo to exist already, since it adds to the one and fills the
    // other. It runs before the memo is added below, which puts the grid and the navigator above
    // the memo.
    FormCreate();

    m->layout->addWidget(m->memo, 1);
    m->layout->addLayout(buttons);
    resize(760, 520);
    ui::centreOnFirstShow(*this);
}

// Left to QWidget, these children would be deleted only after m, and the table with it, was gone.
// Deleting null pointers is harmless, so an empty window needs no check.
TfrmViewComLog::~TfrmViewComLog()
{
    // The model reads through the table: both go before the table closes.
    delete m->navigator;
    delete m->grid;
    delete m->model;
}

// Each early return leaves m->table null, which isTableOpen reports as closed. The members are set
// only once the table has opened, so a half-opened one is never kept.
void TfrmViewComLog::FormCreate()
{
    try {
        db::Database* database = OpenDataDatabase();
        if (database == nullptr)
            return;
        // An older log is brought to the current layout; a missing one is made, empty.
        if (!db::ensureTable(*database, commlog::CommLogTableDef()).isEmpty())
            return;
        auto table = std::make_unique<db::Table>(*database, QString::fromLatin1(commlog::kTableName));
        table->open();
        m->database = database;
        m->table = std::move(table);
    } catch (const std::exception&) {
        // Nothing to browse: the window stays empty.
        m->table.reset();
        return;
    }

    m->model = new ui::TableModel(*m->database, *m->table, this);
    m->grid = new ui::TableGrid(m->model, this);
    m->grid->setObjectName(QStringLiteral("grdLog"));
    m->grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m->grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    QHeaderView* header = m->grid->horizontalHeader();
    // Sections move on screen only; the model's column numbers stay as they are. The place
    // advances just for columns that exist, so if "Result" were absent, "MachineID" would take
    // place 1 and leave no gap.
    int place = 0;
    for (const char* name : kShownColumns) {
        const int column = m->model->column(QString::fromLatin1(name));
        if (column >= 0)
            header->moveSection(header->visualIndex(column), place++);
    }
    const int entryColumn = m->model->column(kLogEntry);
    if (entryColumn >= 0)
        m->grid->setColumnHidden(entryColumn, true);
    // Whole times and results, not cut at a default width.
    m->grid->resizeColumnsToContents();

    m->navigator = new ui::Navigator(m->model, nullptr, this);
    m->navigator->setObjectName(QStringLiteral("DBNavigator1"));
    m->navigator->setActions({ui::Navigator::Action::First, ui::Navigator::Action::Prior,
                              ui::Navigator::Action::Next, ui::Navigator::Action::Last});
    connect(m->model, &ui::TableModel::currentRowChanged, this, &TfrmViewComLog::showCurrentEntry);

    m->layout->addWidget(m->grid, 2);
    m->layout->addWidget(m->navigator);
    // Called once by hand so that the memo shows the starting row without waiting for a row
    // change.
    showCurrentEntry();
    // The keys go to the list of sessions: a Down moves to the next one.
    m->grid->setFocus();
}

bool TfrmViewComLog::isTableOpen() const
{
    return m->table != nullptr && m->table->isOpen();
}

ui::TableModel* TfrmViewComLog::model() const
{
    return m->model;
}

ui::TableGrid* TfrmViewComLog::grid() const
{
    return m->grid;
}

ui::Navigator* TfrmViewComLog::navigator() const
{
    return m->navigator;
}

QPlainTextEdit* TfrmViewComLog::mmoLog() const
{
    return m->memo;
}

QPushButton* TfrmViewComLog::btnPrint() const
{
    return m->print;
}

QPushButton* TfrmViewComLog::btnPrintTable() const
{
    return m->printTable;
}

QPushButton* TfrmViewComLog::btnExport() const
{
    return m->exportLog;
}

// The row is read through the table itself, so the text is that of the table's current record. No
// open table, no current row and an empty entry all give an empty list.
QStringList TfrmViewComLog::LogLines() const
{
    if (!isTableOpen() || m->model == nullptr || m->model->currentRow() < 0)
        return {};
    const QString text = m->table->value(kLogEntry).toString();
    // Splitting an empty text would give one empty line, which an export would write as a blank
    // line.
    if (text.isEmpty())
        return {};
    // The pair comes first so that CR LF counts as one break: "A\r\nB" gives two lines, not three.
    // A break at the very end still yields a last, empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineBreak);
}

// An empty list clears the memo, so no text of an earlier row stays behind.
void TfrmViewComLog::showCurrentEntry()
{
    m->memo->setPlainText(LogLines().join(u'\n'));
}

void TfrmViewComLog::btnPrintClick()
{
    QPrinter printer;
    PrintLog(printer);
}

// The document has no page size of its own, so QTextDocument::print lays the text out for the
// printer's pages.
void TfrmViewComLog::PrintLog(QPrinter& printer) const
{
    QTextDocument document;
    document.setDefaultFont(m->memo->font());
    document.setPlainText(LogLines().join(u'\n'));
    document.print(&printer);
}

// Empty when the table is closed. Otherwise m->database is set too, because FormCreate assigns
// both together.
report::Document TfrmViewComLog::TableDocument() const
{
    if (!isTableOpen())
        return {};
    // A cursor of its own, so printing leaves the grid's row where it is.
    db::Table rows(*m->database, QString::fromLatin1(commlog::kTableName));
    rows.open();
    TQrLogTable printout(rows);
    return printout.Layout();
}

void TfrmViewComLog::btnPrintTableClick()
{
    if (!isTableOpen())
        return;
    report::showPreview(TableDocument(), this);
}

void TfrmViewComLog::BtnExportClick()
{
    const QString defaultName =
        QString::fromLatin1(kExportName) + u'.' + QString::fromLatin1(kExportExtension);
    const std::optional<QString> chosen = ui::prompter().saveFileName(
        QStringLiteral("Export Log"), QDir(base::paths().root()).filePath(defaultName),
        QStringLiteral("Text files (*.TXT);;All files (*)"));
    // Cancelled, or no name given: nothing is written.
    if (!chosen || chosen->isEmpty())
        return;
    QString path = *chosen;
    // "week" becomes "week.TXT", while "week.log" keeps its own ending.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + QString::fromLatin1(kExportExtension);
    (void)ExportLog(path);
}

// Each line ends in CR LF, the last one too: "A" and "B" become "A\r\nB\r\n". Without a current
// entry the result is an empty file and still true.
bool TfrmViewComLog::ExportLog(const QString& path) const
{
    QByteArray bytes;
    for (const QString& line : LogLines())
        bytes += base::toWin1252(line) + "\r\n";
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed open or
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ui::prompter().error(QStringLiteral("File I/O error."));
        return false;
    }
    return true;
}

// A row edit still pending is dropped, not stored, before the base class accepts the close.
void TfrmViewComLog::closeEvent(QCloseEvent* event)
{
    if (m->table != nullptr && m->model != nullptr && m->model->isEditing())
        m->model->cancel();
    QWidget::closeEvent(event);
}

// Each call makes another window. It deletes itself on close, so the caller must not delete it
// afterwards or keep the pointer beyond that.
TfrmViewComLog* ShowCommLogViewer(QWidget* parent)
{
    auto* viewer = new TfrmViewComLog(parent);
    viewer->show();
    viewer->raise();
    return viewer;
}
