/*
 * Sets up the shared financial report for the 770 by naming the programs it draws on.
 */
#include "models/sharp770/trans_report.h"

KV_DEFINE_OBJECT(tEcrRptSharp770Trans)

namespace {

constexpr sharp::TransSpec kTr770Spec{
    "tEcrPrgSharp750FunctionText",
    {"tEcrPrgSharp770Srv", "tEcrPrgSharp770GTCnsldt", "tEcrPrgSharp770GTCurnt", 4},
    8};

} // namespace

tEcrRptSharp770Trans::tEcrRptSharp770Trans() : TransReport(kTr770Spec) {}
