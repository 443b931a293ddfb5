#pragma once

#include "platform/report/document.h"

#include <QWidget>

#include <memory>

// The print preview of a laid-out report: the pages, zoom, "Print..." (the printer dialog, then
// the printer) and "Export..." (a file name whose extension picks the filter: PDF, RTF, Excel,
// HTML, WMF). Non-modal; export errors are shown through the prompter. Escape closes it.
namespace report {

class PreviewWindow : public QWidget
{
public:
    explicit PreviewWindow(Document document, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    const Document& document() const;
    // Pages the preview shows, and the one in view (from 1).
    int pageCount() const;
    int currentPage() const;
    void setCurrentPage(int page);
    void zoomIn();
    void zoomOut();

    // Writes the report to `path` in the format its extension names; false (and the error
    // shown) when it cannot.
    bool exportTo(const QString& path);
    // Asks for a file name and exports to it; false when cancelled or failed.
    bool exportWithPrompt();
    // Opens the printer dialog and prints.
    void print();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Opens a preview window of `document` that deletes itself when closed, in front and active,
// fitted to the screen's free area. Without `parent` it belongs to the modal window in front, or
// else to the active window.
PreviewWindow* showPreview(Document document, QWidget* parent = nullptr);

} // namespace report
