#pragma once

#include "editing/record_forms.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// The stack report of the Sharp registers that keep one (450, 410, 520): the list of reports the
// register prints one after the other on one key, in a few bytes of memory written as hex text.
// An entry is the report's code byte alone, or a range entry: the byte 240 + d, the code, and the
// begin and end values as d decimal digits each. The byte 255 ends the list. A family states its
// memory and the reports it offers; the codec and the form are the same for all.
namespace sharp {

// A report of the list: its name, its code and the digits d of its range values (0: no range).
// An entry read back from the register is shown by `readBackName` where the family names it
// otherwise there than in its list; either name chooses the report.
struct StackReportKind
{
    const char* name;
    int code;
    int rangeDigits = 0;
    const char* readBackName = nullptr;

    QString ReadBackName() const
    {
        return QString::fromLatin1(readBackName != nullptr ? readBackName : name);
    }
};

// What a family's stack report is: its memory in register bytes and its reports, in list order.
struct StackListSpec
{
    int memoryBytes = 0;
    std::span<const StackReportKind> reports;

    // The characters of its hex text: the memory and the byte of the end mark after it.
    int dataChars() const { return 2 * (memoryBytes + 1); }
    const StackReportKind* ReportByCode(int code) const;
    const StackReportKind* ReportByName(const QString& name) const;
};

// One entry of the list. A range entry keeps the digits it was stored with.
struct StackEntry
{
    int code = 0;
    int rangeDigits = 0; // 0: a plain entry
    qint64 begin = 0;
    qint64 end = 0;

    // Register bytes it takes: 1, or 2 + d.
    int memory() const { return rangeDigits == 0 ? 1 : 2 + rangeDigits; }
    bool operator==(const StackEntry&) const = default;
};

// A stack report table that names the reports of its list, so that one form serves the
// families whose lists differ only in their names and codes.
class StackListProgram
{
public:
    virtual ~StackListProgram() = default;
    virtual const StackListSpec& StackList() const = 0;
};

// The entries of the hex text, up to the end mark or the end of the memory; an entry that would
// run past the memory is not read. The text ends at its first zero byte (a new row's starting
// bytes hold no list): past it the memory reads "F", the end mark.
std::vector<StackEntry> DecodeStackList(const QByteArray& data, const StackListSpec& spec);
// The entries written onto `data` (cut at its first zero byte and padded with "F" to the
// memory's characters), then the end mark; the characters after it keep what `data` held.
// Nothing when the entries with the end mark do not fit the memory.
std::optional<QByteArray> EncodeStackList(const std::vector<StackEntry>& entries, QByteArray data,
                                          const StackListSpec& spec);

// The edit form of a stack report table: its one field "Data" decoded into a list of entries,
// which the user adds to and deletes from while the form counts the memory left; OK encodes the
// list back. A list received and accepted unchanged stores the row's characters unchanged.
class StackReportForm : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT

public:
    StackReportForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                    const StackListSpec& spec);
    ~StackReportForm() override;

    QLabel* lblMem() const { return m_lblMem; }
    QComboBox* cbxReport() const { return m_cbxReport; }
    QLineEdit* edtBegin() const { return m_edtBegin; }
    QLineEdit* edtEnd() const { return m_edtEnd; }
    QTableWidget* grdItems() const { return m_grdItems; }
    const std::vector<StackEntry>& entries() const { return m_entries; }
    int memoryLeft() const { return m_memoryLeft; }

    void FormActivate() override;
    void btnAddClick();
    void btnDeleteClick();

protected:
    bool AcceptRow() override;

private:
    void cbxReportChange();
    void showEntries();
    std::optional<StackEntry> typedEntry();

    const StackListSpec& m_spec;
    QLabel* m_lblMem;
    QComboBox* m_cbxReport;
    QLabel* m_lblBegin;
    QLineEdit* m_edtBegin;
    QLabel* m_lblEnd;
    QLineEdit* m_edtEnd;
    QTableWidget* m_grdItems;
    std::vector<StackEntry> m_entries;
    // The name each entry shows: a received one its read-back name, an added one the list's.
    std::vector<QString> m_names;
    QByteArray m_loaded;
    int m_memoryLeft = 0;
};

} // namespace sharp
