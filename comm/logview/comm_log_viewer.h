#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace report {
struct Document;
}
namespace ui {
class Navigator;
class TableGrid;
class TableModel;
} // namespace ui

// "View Comm Log": the communication log "CommLog.DB" of the data folder, one row per session,
// with the progress text of the current row below the grid. The current row's text can be
// printed or written to a text file, and the whole table printed. A window of its own, also when
// given a parent (it stays above it); non-modal; frees itself on close. When the log cannot be
// opened the window stays empty and says nothing: there may simply have been no session yet.
class TfrmViewComLog final : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kCaption = "View Comm Log";
    static constexpr const char* kExportName = "LogExp";
    static constexpr const char* kExportExtension = "TXT";

    explicit TfrmViewComLog(QWidget* parent = nullptr);
    ~TfrmViewComLog() override;

    // Whether the log table is open (false: the window is empty).
    bool isTableOpen() const;
    ui::TableModel* model() const;
    ui::TableGrid* grid() const;
    ui::Navigator* navigator() const;
    QPlainTextEdit* mmoLog() const;
    QPushButton* btnPrint() const;
    QPushButton* btnPrintTable() const;
    QPushButton* btnExport() const;

    // The "LogEntry" lines of the current row; empty without one.
    QStringList LogLines() const;

    // "Print Log": the current row's lines on the default printer, in the memo's font.
    void btnPrintClick();
    // The same on `printer`.
    void PrintLog(QPrinter& printer) const;
    // "Print Table": the log table's printout in the preview.
    void btnPrintTableClick();
    // The log table's printout, laid out.
    report::Document TableDocument() const;
    // "Export Log": asks for a file (default "LogExp.TXT"), then writes the current row's lines.
    void BtnExportClick();
    // Writes the current row's lines as text lines into `path` (rewritten). False after an I/O
    // error, which the user is shown ("File I/O error.").
    bool ExportLog(const QString& path) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void showCurrentEntry();

    struct Impl;
    std::unique_ptr<Impl> m;
};

// Opens a new log viewer (the "Polling Logs" command).
TfrmViewComLog* ShowCommLogViewer(QWidget* parent = nullptr);
