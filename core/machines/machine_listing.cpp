/*
 * Lays out and previews a printed table of machines. The constructor sets up the page and its
 * bands once, and one column table drives the header labels, the detail fields and the field names
 * of the row source. Each layout then fills a new row source by looking up the IDs one by one, and
 * the report engine turns its rows into detail lines. Values are matched to columns by position,
 * so the column table and lineOf must change together.
 */
#include "core/machines/machine_listing.h"

#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr.h"
#include "platform/report/data_source.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "platform/report/preview_window.h"
#include "platform/report/report.h"

#include <array>

namespace {

// Columns sit edge to edge: left plus width gives the next left, as 110 + 40 = 150 for Store and
// Machine. The last one ends at 665 + 55 = 720, the full line, so widening one means shifting or
// narrowing others.
struct Column
{
    const char* caption; // as the header shows it
    const char* field;
    qreal left;          // points from the left margin
    qreal width;
};

// Letter landscape with half-inch margins leaves ten inches (720 points) for the line.
constexpr std::array<Column, 11> kColumns{{
    {"Id", "MachineId", 0, 110},
    {"Store", "StoreNumber", 110, 40},
    {"Machine", "MachineNumber", 150, 45},
    {"ROM ", "ProgramRom", 195, 80},
    {"Prog Id", "ProgramID", 275, 70},
    {"Mfg.", "Mfg", 345, 80},
    {"Model", "Model", 425, 70},
    {"Port", "CommPort", 495, 95},
    {"Baud", "BaudRate", 590, 40},
    {"Switch", "SwitchNumber", 630, 35},
    {"Switch Type", "SwitchType", 665, 55},
}};

// The listing's ROM column shows the model's ROM name; "ProgramRom" keeps it apart from the
// machine's own ROMVersion, which nothing shows.
QStringList fieldNames()
{
    QStringList names;
    for (const Column& column : kColumns)
        names.append(QString::fromLatin1(column.field));
    return names;
}

// The values stand in kColumns order. A machine without a register model still gets a line, with
// its ROM, manufacturer and model left blank.
QVariantList lineOf(const tMachine& machine)
{
    const tEcr* ecr = machine.Ecr();
    return {machine.MachineId(),
            QString::number(machine.StoreNumber()),
            QString::number(machine.MachineNumber()),
            ecr != nullptr ? ecr->RomName() : QString(),
            machine.ProgramID(),
            ecr != nullptr ? ecr->MfgName() : QString(),
            ecr != nullptr ? ecr->ModelName() : QString(),
            machine.CommPort(),
            QString::number(machine.BaudRate()),
            QString::number(machine.SwitchNumber()),
            machine.SwitchType()};
}

} // namespace

struct TQrMachine::Rows
{
    report::RowListSource source{fieldNames()};
};

TQrMachine::TQrMachine(QStringList machineIds)
    : m_ids(std::move(machineIds)), m_report(std::make_unique<report::Report>()), m_rows(std::make_unique<Rows>())
{
    report::Report& r = *m_report;
    r.setTitle(QString::fromLatin1(kTitle));
    r.pageSetup().paper = report::PaperSize::Letter;
    r.pageSetup().orientation = report::Orientation::Landscape;
    const qreal half = report::inch(0.5);
    r.pageSetup().margins = QMarginsF(half, half, half, half);
    r.pageSetup().font.size = 9;
    // This also covers a list whose machines have all been deleted: the list has IDs, but no row
    // is added.
    r.setPrintIfEmpty(false);
    r.setDataSource(&m_rows->source);

    report::Band& title = r.addBand(report::BandKind::Title, 40);
    title.addLabel(QRectF(0, 0, 720, 20), QString::fromLatin1(kTitle)).setAlignment(Qt::AlignHCenter | Qt::AlignTop).setFontSize(14).setBold();
    title.addSystemData(QRectF(0, 22, 200, 14), report::SystemDataKind::DateTime);
    title.addSystemData(QRectF(520, 22, 200, 14), report::SystemDataKind::PageNumber, QStringLiteral("Page "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);

    report::Band& header = r.addBand(report::BandKind::ColumnHeader, 16);
    // A 13 point band around 12 point fields leaves one point between lines.
    report::Band& detail = r.addBand(report::BandKind::Detail, 13);
    for (const Column& column : kColumns) {
        header.addLabel(QRectF(column.left, 0, column.width, 14), QString::fromLatin1(column.caption)).setBold();
        detail.addField(QRectF(column.left, 0, column.width, 12), QString::fromLatin1(column.field));
    }
}

// Defaulted here because the unique_ptr members need the complete Rows and Report types to delete
// them.
TQrMachine::~TQrMachine() = default;

void TQrMachine::fillRows()
{
    // A new source keeps a second layout from repeating the rows of the first. The old source is
    // freed here, so the report must be pointed at the new one before it is laid out.
    m_rows = std::make_unique<Rows>();
    m_report->setDataSource(&m_rows->source);
    for (const QString& id : m_ids) {
        // A machine deleted since the list was filled has no line.
        if (std::unique_ptr<tMachine> machine = FindMachine(id))
            m_rows->source.addRow(lineOf(*machine));
    }
}

report::Document TQrMachine::layout()
{
    fillRows();
    return report::layout(*m_report);
}

void TQrMachine::Preview(QWidget* parent)
{
    if (m_ids.isEmpty())
        return;
    report::showPreview(layout(), parent);
}
