#pragma once

#include <QString>

#include <functional>

class TQrEcrRpt;
class tEcrRpt;

namespace sharp {

// The presentation the drive-thru, GLU and PLU-by-department reports share: the printout
// `formClass` made for `report` (when it cannot be made: "Report Undefined!  Call for
// assistance."), titled with the report's name when `titled` (else the printout keeps its
// own title), handed to `prepare`, then run on the poll: nothing for a poll the index does not
// hold, "No Data Available" for a poll without rows, else printed or previewed.
void PresentPrintout(tEcrRpt& report, const QString& formClass, bool titled, bool print, qint32 pollId,
                     const std::function<void(TQrEcrRpt&)>& prepare = {});

} // namespace sharp
