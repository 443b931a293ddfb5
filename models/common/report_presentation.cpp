/*
 * Builds a report's printout from a form class name, lets the caller adjust it, and runs it for
 * one poll.
 */
#include "models/common/report_presentation.h"

#include "core/model/polls/printout.h"
#include "core/model/tecr_rpt.h"
#include "platform/report/report.h"
#include "platform/ui/prompter.h"

#include <memory>

namespace sharp {

void PresentPrintout(tEcrRpt& report, const QString& formClass, bool titled, bool print, qint32 pollId,
                     const std::function<void(TQrEcrRpt&)>& prepare)
{
    std::unique_ptr<TQrEcrRpt> printout;
    try {
        // A throw and a null result end the same way: one message, and nothing runs.
        printout = MakePrintout(formClass, report);
    } catch (const std::exception&) {
        printout.reset();
    }
    if (printout == nullptr) {
        ui::prompter().information(QStringLiteral("Report Undefined!  Call for assistance."));
        return;
    }
    if (titled)
        printout->Printout().setTitle(report.RptName());
    // Comes after the title, so the callback can still replace it.
    if (prepare)
        prepare(*printout);
    printout->Run(pollId, print);
}

} // namespace sharp
