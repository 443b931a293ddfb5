#pragma once

#include "tests/sim/sharp750_tables.h"

#include <QByteArray>

#include <array>
#include <map>
#include <vector>

// What a simulated Sharp 750 adds for the reports that lean on its tables: its grand totals
// (current, 196, and consolidated, 198), an in-line set-up in its system parameters, its Z
// counters counting each resetting report job, and the server report built run by run. Records
// are written with the register's arithmetic, as in Sharp750Tables.
namespace sim {

class SharpRegisterResponder;

class Sharp750ReportRegister
{
public:
    static constexpr int kCurrentGrandTotalsCode = 196;
    static constexpr int kConsolidatedGrandTotalsCode = 198;
    // The Z counters in the register's order.
    enum class ZCounter {
        TransactionZ1,
        ConsTransZ1,
        Server,
        Hourly,
        Plu,
        Glu,
        DriveThru,
        TransactionZ2,
        ConsTransZ2,
        Daily,
        DepartmentZ1,
        DepartmentZ2,
    };

    // The register's tables go to `reg` now and whenever they change; a resetting job (a "32"
    // whose sub-command ends in "1") after a report read of a code given to countResets adds 1
    // to that report's counter. The responder's command hook is this object's from now on.
    Sharp750ReportRegister(SharpRegisterResponder& reg, Sharp750Tables tables);
    ~Sharp750ReportRegister();
    Sharp750ReportRegister(const Sharp750ReportRegister&) = delete;
    Sharp750ReportRegister& operator=(const Sharp750ReportRegister&) = delete;

    void setZCounters(const std::array<int, 12>& counters);
    const std::array<int, 12>& zCounters() const { return m_counters; }
    void countResets(int reportCode, ZCounter counter);
    // Totals in cents.
    void setGrandTotals(bool consolidated, qint64 gt1, qint64 gt2, qint64 gt3);
    // The "InLine System" option of the system parameters.
    void setInLine(bool inLine);

    // One grand-total record: three totals of thirteen digits and a sign character ("D"
    // negative), then 28 unused characters.
    static QByteArray grandTotalRecord(qint64 gt1, qint64 gt2, qint64 gt3);

    // One server's run of the server report: its functions, the first the run's start (4097).
    struct ServerFunction
    {
        int code = 0;
        qint64 amountCents = 0;
        qint64 quantity = 0;
    };
    // The server report's blocks: a header, then records of 20 characters, as many a block as
    // fit; `leading` are records sent before the first run starts.
    static std::vector<QByteArray> serverReport(const std::vector<std::vector<ServerFunction>>& runs,
                                                const std::vector<ServerFunction>& leading = {});
    static ServerFunction runStart(qint64 amountCents = 0, qint64 quantity = 0);

private:
    void install();

    SharpRegisterResponder& m_reg;
    Sharp750Tables m_tables;
    std::array<int, 12> m_counters{};
    std::map<int, ZCounter> m_resetCounters;
    int m_lastReportCode = -1;
};

} // namespace sim
