#pragma once

#include <QPageLayout>
#include <QRect>

#include <memory>

class QPaintDevice;
class QWidget;

// The printed keyboard layout: every key at the register's real size, with its caption or
// picture, optionally the empty cells and a frame around the keyboard, so the sheet can be cut
// into key labels.
namespace keyboard {

class KeyboardLayout;
struct LayoutKey;

struct KeyboardPrintOptions
{
    // Cell frames, the keyboard's frame and black key outlines.
    bool grids = true;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
};

// Where a printout goes: a printer, a PDF file, or a test's recording device.
class KeyboardPrintTarget
{
public:
    virtual ~KeyboardPrintTarget() = default;
    // Starts a job in `orientation`; the device to paint on, or nullptr when nothing is to be
    // printed (the user cancelled, there is no printer).
    virtual QPaintDevice* beginJob(QPageLayout::Orientation orientation) = 0;
    [[nodiscard]] virtual bool newPage() = 0;
    // After the painter has ended: the job is complete.
    virtual void endJob() = 0;
    // After the painter has ended: the job failed and leaves nothing behind.
    virtual void abortJob() = 0;
};

// A PDF file at `dotsPerInch`, on Letter paper without margins, as a printer's page starts at
// its printable corner.
class PdfPrintTarget final : public KeyboardPrintTarget
{
public:
    explicit PdfPrintTarget(const QString& path, int dotsPerInch = 600);
    ~PdfPrintTarget() override;

    QPaintDevice* beginJob(QPageLayout::Orientation orientation) override;
    bool newPage() override;
    void endJob() override;
    void abortJob() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The system's printer, chosen in the print dialog. Without printers it says so and prints
// nothing.
class PrinterPrintTarget final : public KeyboardPrintTarget
{
public:
    explicit PrinterPrintTarget(QWidget* parent = nullptr);
    ~PrinterPrintTarget() override;

    QPaintDevice* beginJob(QPageLayout::Orientation orientation) override;
    bool newPage() override;
    void endJob() override;
    void abortJob() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// A key's rectangle in printer pixels, `gx` and `gy` printer pixels to the unit.
QRect keyPrintRect(const KeyboardLayout& layout, const LayoutKey& key, double gx, double gy, bool grids);

// Prints each area on a page of its own. Throws std::runtime_error when the job cannot be
// painted; the target's job is aborted first.
void printKeyboard(const KeyboardLayout& layout, const KeyboardPrintOptions& options,
                   KeyboardPrintTarget& target);

} // namespace keyboard
