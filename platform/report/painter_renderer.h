#pragma once

#include <QString>

class QPainter;
class QPrinter;

// Drawing laid-out pages with QPainter: on a printer, in the print preview, into a PDF file.
namespace report {

struct Document;
struct PageSetup;

// Draws page `pageIndex` on the painter's device, the device being the whole sheet of paper
// (a printer in full-page mode, a PDF page, an image of the page's size at any resolution).
void paintPage(QPainter& painter, const Document& document, int pageIndex);

// Gives `printer` the paper, orientation and zero margins of `setup` (full-page mode), so that
// page coordinates start at the paper's corner.
void setUpPrinter(QPrinter& printer, const PageSetup& setup);

// Prints every page on `printer`, which setUpPrinter() has prepared. Throws report::Error when
// the printer cannot be started.
void printDocument(const Document& document, QPrinter& printer);

// Writes the pages into a PDF file. Throws report::Error when the file cannot be written.
void writePdf(const Document& document, const QString& path);

} // namespace report
