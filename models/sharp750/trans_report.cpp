/*
 * Sets up the 750's transaction report by handing the shared TransReport base a constant spec and
 * code table.
 */
#include "models/sharp750/trans_report.h"

KV_DEFINE_OBJECT(tEcrRptSharp750Trans)

namespace {

constexpr sharp::TransSpec kTr750Spec{
    "tEcrPrgSharp750FunctionText",
    {"tEcrPrgSharp750Srv", "tEcrPrgSharp750GTCnsldt", "tEcrPrgSharp750GTCurnt", 3},
    6};

} // namespace

tEcrRptSharp750Trans::tEcrRptSharp750Trans() : TransReport(kTr750Spec, sharp::kTransCodes) {}
