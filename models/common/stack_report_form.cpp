/*
 * Turns the hex text of a stack report list into entries and back, and lets a user edit those
 * entries in a form. FormActivate reads and decodes the row's text, the Add and Delete buttons
 * change only the entries in memory, and AcceptRow encodes them onto the text first read and puts
 * the result in the row. The entries and the names shown beside them are two vectors with the same
 * indexes, so both must change together. After a change showEntries has to run, since it also
 * recounts the free memory that Add checks.
 */
#include "models/common/stack_report_form.h"

#include "editing/hex_text_fields.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <utility>

namespace sharp {

using editing::DecNumFromTxt;
using editing::DecNumToTxt;
using editing::HexNumFromTxt;
using editing::HexNumToTxt;

namespace {

const QString kStackData = QStringLiteral("Data");
const QString kStackNotApplicable = QStringLiteral("N/A");

// A first byte of 241 to 254 opens a range entry, its distance from 240 being the digit count: 244
// (F4) means four digits. 255 lies in the same span, so the decoder must test for the end mark
// first.
constexpr int kStackEndMark = 255;
constexpr int kStackRangeMark = 240;

// The largest value `digits` decimal digits can hold: 4 gives 9, 99, 999, then 9999.
qint64 stackHighest(int digits)
{
    qint64 highest = 0;
    for (int i = 0; i < digits; ++i)
        highest = highest * 10 + 9;
    return highest;
}

// A whole number typed into a range box; nothing for another text.
std::optional<qint64> stackTypedNumber(const QLineEdit& edit)
{
    bool ok = false;
    const qint64 value = edit.text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The list's characters as the register's memory holds them: what the row stores up to its first
// zero byte, then "F", the memory's empty state. A zero byte is no hex digit: the bytes a new
// row starts with are no list, and reading them as code 0 would show reports nobody chose.
QByteArray stackMemoryText(const QByteArray& data, const StackListSpec& spec)
{
    const qsizetype zero = data.indexOf('\0');
    // The cut comes before the padding because leftJustified shortens nothing here. With 22
    // characters and a zero byte at 4, four characters stay and 18 "F" follow.
    return data.left(zero >= 0 ? std::min<qsizetype>(zero, spec.dataChars()) : spec.dataChars())
        .leftJustified(spec.dataChars(), 'F');
}

} // namespace

// Gives the first report with this code as a pointer into the spec's list, or null for a code the
// family does not list.
const StackReportKind* StackListSpec::ReportByCode(int code) const
{
    for (const StackReportKind& report : reports)
        if (report.code == code)
            return &report;
    return nullptr;
}

// A combo box without a choice has an empty text, which matches no report that has a name, so the
// form gets null for it.
const StackReportKind* StackListSpec::ReportByName(const QString& name) const
{
    for (const StackReportKind& report : reports)
        if (name == QLatin1String(report.name) || name == report.ReadBackName())
            return &report;
    return nullptr;
}

// Walks the text two characters to a register byte. In "05F40701000200FF" the first entry is code
// 5, the second has four digits, code 7, begin 100 and end 200, and the FF at position 14 stops
// the walk.
std::vector<StackEntry> DecodeStackList(const QByteArray& data, const StackListSpec& spec)
{
    // Past the stored characters the memory reads as "F", the end mark.
    const QByteArray text = stackMemoryText(data, spec);
    std::vector<StackEntry> entries;
    int pos = 0;
    while (pos + 2 <= text.size()) {
        const int first = int(HexNumFromTxt(text, pos, 2));
        if (first == kStackEndMark)
            break;
        StackEntry entry;
        if (first >= kStackRangeMark) {
            entry.rangeDigits = first - kStackRangeMark;
            // A range entry cut off by the end of the text is dropped, so the reads below stay
            // within the text.
            if (pos + 2 * entry.memory() > text.size())
                break;
            entry.code = int(HexNumFromTxt(text, pos + 2, 2));
            entry.begin = DecNumFromTxt(text, pos + 4, entry.rangeDigits, false);
            entry.end = DecNumFromTxt(text, pos + 4 + entry.rangeDigits, entry.rangeDigits, false);
        } else {
            entry.code = first;
        }
        entries.push_back(entry);
        pos += 2 * entry.memory();
    }
    return entries;
}

// Works on its own copy of the text, so a list that does not fit leaves the caller's characters as
// they were.
std::optional<QByteArray> EncodeStackList(const std::vector<StackEntry>& entries, QByteArray data,
                                          const StackListSpec& spec)
{
    data = stackMemoryText(data, spec);
    int pos = 0;
    for (const StackEntry& entry : entries) {
        // Two characters beyond the entry are kept for the end mark. Ten bytes of memory make 22
        // characters: one four-digit range takes 12, and a second would need 12 + 12 + 2 = 26 and
        // is refused.
        if (pos + 2 * entry.memory() + 2 > data.size())
            return std::nullopt;
        if (entry.rangeDigits == 0) {
            HexNumToTxt(data, pos, 2, entry.code);
        } else {
            HexNumToTxt(data, pos, 2, kStackRangeMark + entry.rangeDigits);
            HexNumToTxt(data, pos + 2, 2, entry.code);
            DecNumToTxt(data, pos + 4, entry.rangeDigits, false, entry.begin);
            DecNumToTxt(data, pos + 4 + entry.rangeDigits, entry.rangeDigits, false, entry.end);
        }
        pos += 2 * entry.memory();
    }
    if (pos + 2 > data.size())
        return std::nullopt;
    HexNumToTxt(data, pos, 2, kStackEndMark);
    return data;
}

// --- StackReportForm --------------------------------------------------------------------------------

StackReportForm::StackReportForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                 const StackListSpec& spec)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source), m_spec(spec), m_lblMem(new QLabel(this)),
      m_cbxReport(new QComboBox(this)), m_lblBegin(new QLabel(QStringLiteral("Begin Range"), this)),
      m_edtBegin(new QLineEdit(this)), m_lblEnd(new QLabel(QStringLiteral("End Range"), this)),
      m_edtEnd(new QLineEdit(this)), m_grdItems(new QTableWidget(0, 4, this))
{
    m_lblMem->setObjectName(QStringLiteral("lblMem"));
    m_cbxReport->setObjectName(QStringLiteral("cbxReport"));
    m_edtBegin->setObjectName(QStringLiteral("edtBegin"));
    m_edtEnd->setObjectName(QStringLiteral("edtEnd"));
    m_grdItems->setObjectName(QStringLiteral("grdItems"));
    // The spec is held by reference, not copied, so it must outlive the form.
    for (const StackReportKind& report : m_spec.reports)
        m_cbxReport->addItem(QString::fromLatin1(report.name));
    // Adding the first item to an empty combo box makes it current; -1 undoes that, so the user
    // has to choose a report.
    m_cbxReport->setCurrentIndex(-1);

    auto* memory = new QHBoxLayout;
    memory->addWidget(new QLabel(QStringLiteral("Memory Left: "), this));
    memory->addWidget(m_lblMem);
    memory->addStretch();
    body()->addLayout(memory);

    auto* entry = new QFormLayout;
    entry->addRow(new QLabel(QStringLiteral("New Entry:"), this));
    entry->addRow(QStringLiteral("Report"), m_cbxReport);
    entry->addRow(m_lblBegin, m_edtBegin);
    entry->addRow(m_lblEnd, m_edtEnd);
    body()->addLayout(entry);

    auto* buttons = new QHBoxLayout;
    auto* btnAdd = new QPushButton(QStringLiteral("Add"), this);
    auto* btnDelete = new QPushButton(QStringLiteral("Delete"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnAdd->setAutoDefault(false);
    btnDelete->setAutoDefault(false);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnDelete);
    buttons->addStretch();
    body()->addLayout(buttons);

    m_grdItems->setHorizontalHeaderLabels({QStringLiteral("Report Name"), QStringLiteral("Begin Range"),
                                           QStringLiteral("End Range"), QStringLiteral("Mem Used")});
    m_grdItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdItems->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdItems->verticalHeader()->hide();
    body()->addWidget(m_grdItems);

    connect(btnAdd, &QPushButton::clicked, this, &StackReportForm::btnAddClick);
    connect(btnDelete, &QPushButton::clicked, this, &StackReportForm::btnDeleteClick);
    connect(m_cbxReport, &QComboBox::currentIndexChanged, this, [this] { cbxReportChange(); });
    // The index was set before the signal was connected, so this first call is made by hand to
    // hide the range boxes.
    cbxReportChange();
}

StackReportForm::~StackReportForm() = default;

void StackReportForm::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    m_loaded = tblToUse().value(kStackData).toByteArray();
    m_entries = DecodeStackList(m_loaded, m_spec);
    m_names.clear();
    for (const StackEntry& entry : m_entries) {
        const StackReportKind* report = m_spec.ReportByCode(entry.code);
        // An unlisted code gets an empty name, but its entry stays in the list, takes memory and
        // is written back by AcceptRow.
        m_names.push_back(report == nullptr ? QString() : report->ReadBackName());
    }
    showEntries();
}

// Rebuilds the grid and counts the memory from the full amount each time. With ten bytes, a plain
// entry and a four-digit range leave 10 - 1 - 6 = 3. The end mark is not counted, because
// dataChars adds a byte for it.
void StackReportForm::showEntries()
{
    m_memoryLeft = m_spec.memoryBytes;
    // The list always shows one row, empty while there are no entries.
    m_grdItems->setRowCount(std::max<int>(1, int(m_entries.size())));
    // Blank cells for an empty list; when there are entries the loop below replaces them, and the
    // table deletes the replaced items.
    for (int column = 0; column < 4; ++column)
        m_grdItems->setItem(0, column, new QTableWidgetItem);
    for (std::size_t row = 0; row < m_entries.size(); ++row) {
        const StackEntry& entry = m_entries[row];
        const bool range = entry.rangeDigits > 0;
        const QStringList cells{m_names[row], range ? QString::number(entry.begin) : kStackNotApplicable,
                                range ? QString::number(entry.end) : kStackNotApplicable,
                                QString::number(entry.memory())};
        for (int column = 0; column < 4; ++column)
            m_grdItems->setItem(int(row), column, new QTableWidgetItem(cells[column]));
        m_memoryLeft -= entry.memory();
    }
    m_lblMem->setText(QString::number(m_memoryLeft));
}

// Shows the range boxes only for a report that takes a range. Hiding a box does not clear it, so
// text typed for another report is still read by typedEntry.
void StackReportForm::cbxReportChange()
{
    const StackReportKind* report = m_spec.ReportByName(m_cbxReport->currentText());
    const bool range = report != nullptr && report->rangeDigits > 0;
    for (QWidget* widget : {static_cast<QWidget*>(m_lblBegin), static_cast<QWidget*>(m_edtBegin),
                            static_cast<QWidget*>(m_lblEnd), static_cast<QWidget*>(m_edtEnd)})
        widget->setVisible(range);
}

std::optional<StackEntry> StackReportForm::typedEntry()
{
    const StackReportKind* report = m_spec.ReportByName(m_cbxReport->currentText());
    if (report == nullptr) {
        ui::prompter().information(QStringLiteral("You must select a report before you can add this item."));
        return std::nullopt;
    }
    StackEntry entry{.code = report->code};
    // Two empty boxes mean an entry without a range, also for a report that could take one. With a
    // single box filled, the checks below refuse the empty one as no number.
    if (m_edtBegin->text().trimmed().isEmpty() && m_edtEnd->text().trimmed().isEmpty())
        return entry;
    if (report->rangeDigits == 0) {
        ui::prompter().information(QStringLiteral("This report can not take a range."));
        return std::nullopt;
    }
    const std::optional<qint64> begin = stackTypedNumber(*m_edtBegin);
    const std::optional<qint64> end = stackTypedNumber(*m_edtEnd);
    // Begin must lie below end, so 5 to 5 is refused. As begin is at least 0, end needs no lower
    // test of its own.
    if (!begin || !end || *begin >= *end || *begin < 0) {
        ui::prompter().information(QStringLiteral("Invalid range data."));
        return std::nullopt;
    }
    // A value wider than the register's digits is refused, never cut.
    const qint64 highest = stackHighest(report->rangeDigits);
    for (const auto& [name, value] :
         {std::pair{QStringLiteral("Begin Range"), *begin}, std::pair{QStringLiteral("End Range"), *end}}) {
        if (value > highest) {
            ui::prompter().information(
                QStringLiteral("Value for %1 must be between 0 and %2.").arg(name).arg(highest));
            return std::nullopt;
        }
    }
    entry.rangeDigits = report->rangeDigits;
    entry.begin = *begin;
    entry.end = *end;
    return entry;
}

void StackReportForm::btnAddClick()
{
    const std::optional<StackEntry> entry = typedEntry();
    if (!entry)
        return;
    if (m_memoryLeft < entry->memory()) {
        ui::prompter().information(QStringLiteral("Not enough memory to add this item."));
        return;
    }
    m_entries.push_back(*entry);
    m_names.push_back(m_cbxReport->currentText());
    showEntries();
    // Dropping the choice also runs cbxReportChange through the signal, which hides the range
    // boxes again.
    m_cbxReport->setCurrentIndex(-1);
    m_edtBegin->clear();
    m_edtEnd->clear();
}

void StackReportForm::btnDeleteClick()
{
    const int row = m_grdItems->currentRow();
    // The blank row of an empty list can be selected though no entry stands behind it, and
    // currentRow is -1 when no cell is current.
    if (row < 0 || row >= int(m_entries.size()))
        return;
    m_entries.erase(m_entries.begin() + row);
    m_names.erase(m_names.begin() + row);
    showEntries();
}

bool StackReportForm::AcceptRow()
{
    // The entries go onto the characters received, so an unchanged list stores them unchanged.
    const std::optional<QByteArray> data = EncodeStackList(m_entries, m_loaded, m_spec);
    // btnAddClick keeps added entries within the memory, so this is met by a received list that
    // also fills the byte meant for the end mark.
    if (!data) {
        ui::prompter().information(QStringLiteral("Not enough memory to add this item."));
        return false;
    }
    ui::TableModel& model = *dtsToUse();
    model.edit();
    model.setData(model.index(model.currentRow(), model.column(kStackData)), *data);
    return !model.takeRefusal();
}

} // namespace sharp
