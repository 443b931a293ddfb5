/*
 * Shows a laid-out document in a window of its own and lets the user page, zoom, print and export
 * it. The window keeps the document; the preview widget asks for the pages through paintRequested,
 * printDocument() draws them, and previewChanged then refreshes the page label. Printing and
 * exporting work from the same stored document, not from the widget's pages. Failures of type
 * report::Error in those two are shown through the prompter.
 */
#include "platform/report/preview_window.h"

#include "platform/report/errors.h"
#include "platform/report/exporters.h"
#include "platform/report/painter_renderer.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_placement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace report {

struct PreviewWindow::Impl
{
    Document document;
    // Serves the preview only; print() sets up a printer of its own.
    QPrinter printer{QPrinter::HighResolution};
    // The window owns both widgets as their Qt parent; these are plain pointers to them.
    QPrintPreviewWidget* preview = nullptr;
    QLabel* pageLabel = nullptr;
};

PreviewWindow::PreviewWindow(Document document, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m(std::make_unique<Impl>())
{
    m->document = std::move(document);
    // The parameter has been moved from by now, so the page setup and the title are read from the
    // stored copy.
    setUpPrinter(m->printer, m->document.pageSetup);
    setWindowTitle(m->document.title.isEmpty() ? QStringLiteral("Print Preview") : m->document.title);

    auto* buttons = new QHBoxLayout;
    auto* printButton = new QPushButton(QStringLiteral("&Print..."), this);
    auto* exportButton = new QPushButton(QStringLiteral("&Export..."), this);
    auto* zoomInButton = new QPushButton(QStringLiteral("Zoom &In"), this);
    auto* zoomOutButton = new QPushButton(QStringLiteral("Zoom &Out"), this);
    auto* previousButton = new QPushButton(QStringLiteral("<"), this);
    auto* nextButton = new QPushButton(QStringLiteral(">"), this);
    auto* closeButton = new QPushButton(QStringLiteral("&Close"), this);
    m->pageLabel = new QLabel(this);
    printButton->setObjectName(QStringLiteral("print"));
    exportButton->setObjectName(QStringLiteral("export"));
    closeButton->setObjectName(QStringLiteral("close"));
    for (QWidget* w : {static_cast<QWidget*>(printButton), static_cast<QWidget*>(exportButton),
                       static_cast<QWidget*>(zoomInButton), static_cast<QWidget*>(zoomOutButton),
                       static_cast<QWidget*>(previousButton), static_cast<QWidget*>(m->pageLabel),
                       static_cast<QWidget*>(nextButton)})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    // The widget keeps the printer's address, so m->printer must stay in place while pages are
    // generated; living in the heap-allocated Impl, it does.
    m->preview = new QPrintPreviewWidget(&m->printer, this);
    m->preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // Runs each time the widget regenerates its pages. The printer is the preview's own: what is
    // drawn on it is captured for the screen and does not reach paper.
    connect(m->preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        printDocument(m->document, *printer);
    });
    connect(m->preview, &QPrintPreviewWidget::previewChanged, this, [this] {
        m->pageLabel->setText(QStringLiteral("Page %1 of %2").arg(currentPage()).arg(pageCount()));
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m->preview, 1);

    connect(printButton, &QPushButton::clicked, this, &PreviewWindow::print);
    connect(exportButton, &QPushButton::clicked, this, [this] { exportWithPrompt(); });
    connect(zoomInButton, &QPushButton::clicked, this, &PreviewWindow::zoomIn);
    connect(zoomOutButton, &QPushButton::clicked, this, &PreviewWindow::zoomOut);
    // On page 1 this asks for page 0, which setCurrentPage() ignores; the next button relies on
    // the same check at the last page.
    connect(previousButton, &QPushButton::clicked, this, [this] { setCurrentPage(currentPage() - 1); });
    connect(nextButton, &QPushButton::clicked, this, [this] { setCurrentPage(currentPage() + 1); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the preview as it closes a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    // A page and a half high where the screen has room; a smaller screen gets a smaller window.
    resize(900, 1000);
    ui::centreOnFirstShow(*this);
    // This makes the widget emit paintRequested, so it has to follow the connections above;
    // without them the preview would have no pages.
    m->preview->updatePreview();
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
PreviewWindow::~PreviewWindow() = default;

const Document& PreviewWindow::document() const
{
    return m->document;
}

int PreviewWindow::pageCount() const
{
    // Counts the pages the widget has generated, not those of the document.
    return m->preview->pageCount();
}

int PreviewWindow::currentPage() const
{
    return m->preview->currentPage();
}

void PreviewWindow::setCurrentPage(int page)
{
    if (page >= 1 && page <= pageCount())
        m->preview->setCurrentPage(page);
}

void PreviewWindow::zoomIn()
{
    m->preview->zoomIn();
}

void PreviewWindow::zoomOut()
{
    m->preview->zoomOut();
}

bool PreviewWindow::exportTo(const QString& path)
{
    // The format is settled before exportDocument() runs, so an unknown extension ends here with
    // no export begun.
    const std::optional<ExportFormat> format = exportFormatForPath(path);
    if (!format) {
        ui::prompter().error(QStringLiteral("\"%1\" names no file type the report can be exported to.").arg(path));
        return false;
    }
    try {
        exportDocument(m->document, *format, path);
    } catch (const Error& e) {
        ui::prompter().error(QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

bool PreviewWindow::exportWithPrompt()
{
    const std::optional<QString> path =
        ui::prompter().saveFileName(QStringLiteral("Export"), QString(), exportFileFilter());
    if (!path)
        return false;
    return exportTo(*path);
}

void PreviewWindow::print()
{
    // A separate printer keeps what the user picks in the dialog, such as another paper size, from
    // changing the preview.
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, m->document.pageSetup);
    QPrintDialog dialog(&printer, this);
    // A document without pages would give the range 1 to 0; max() makes it 1 to 1.
    dialog.setMinMax(1, std::max(1, m->document.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        printDocument(m->document, printer);
    } catch (const Error& e) {
        ui::prompter().error(QString::fromStdString(e.what()));
    }
}

PreviewWindow* showPreview(Document document, QWidget* parent)
{
    // A preview asked for from deep inside (a report object, a printout) belongs to the window in
    // front of the user: a modal window blocks every window that is not its own, so a preview
    // left without a parent would open behind it and take no clicks until it closed.
    if (parent == nullptr)
        parent = QApplication::activeModalWidget();
    // If no window is active either, parent stays null and the preview stands on its own.
    if (parent == nullptr)
        parent = QApplication::activeWindow();
    auto* window = new PreviewWindow(std::move(document), parent);
    // Closing the window deletes it, and so does destroying its parent, so a caller must not
    // delete the returned pointer or use it after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace report
