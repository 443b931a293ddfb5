#pragma once

#include <QStringList>

#include <memory>

class QWidget;

namespace report {
class Report;
struct Document;
} // namespace report

// "Machine Listing": one line per machine of a list of IDs, in list order, on letter paper in
// landscape. Each machine is fetched with FindMachine when the listing is laid out.
class TQrMachine
{
public:
    static constexpr const char* kTitle = "Machine Listing";

    explicit TQrMachine(QStringList machineIds);
    ~TQrMachine();
    TQrMachine(const TQrMachine&) = delete;
    TQrMachine& operator=(const TQrMachine&) = delete;

    const QStringList& MachineIds() const { return m_ids; }
    report::Report& report() const { return *m_report; }
    // The pages; none when the list is empty.
    report::Document layout();
    // Opens the print preview (nothing when the list is empty).
    void Preview(QWidget* parent = nullptr);

private:
    struct Rows;
    void fillRows();

    QStringList m_ids;
    std::unique_ptr<report::Report> m_report;
    std::unique_ptr<Rows> m_rows;
};
