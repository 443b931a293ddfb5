// What the link asks of a program or report class beyond the model's rules is stated by the
// class, never read from its name: every class of the models the tables below were written for
// answers as they say (a family registered after them as its classes state), and every class of
// every model states what its Part gives by the program's or report's name (the T-LOG and key
// capture requests, the PLU reports' consolidation, the 600's and 700's stand-alone reports, the
// programs exchanged as PLU files).
#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "models/families.h"
#include "models/sharp750/server_report.h"
#include "models/sharp750/tecr_sharp750.h"
#include "tests/models/common/registered_models.h"
#include "tests/models/model_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

namespace {

using LinkValues = ModelMachine<tEcrSharp750RAC1A, &registerSharpFamilies>;

// The programs whose send adds to the register's table ("00"): the append programs, the
// changes-only sends on them, and the 3300's direct keys.
const std::set<std::string> kSendAddsRows{
    "tEcrPrgSharp3300DeptAppend",   "tEcrPrgSharp3300DeptCO",      "tEcrPrgSharp3300DirectKey",
    "tEcrPrgSharp3300PluAppend",    "tEcrPrgSharp3300PluCO",       "tEcrPrgSharp3301DeptAppend",
    "tEcrPrgSharp3301DeptCO",       "tEcrPrgSharp3301PluAppend",   "tEcrPrgSharp3301PluCO",
    "tEcrPrgSharp3301ServerAppend", "tEcrPrgSharp410PLUAppend",    "tEcrPrgSharp410PLUAppend2A",
    "tEcrPrgSharp410PluCO",         "tEcrPrgSharp410PluCO2A",      "tEcrPrgSharp420PLUAppend",
    "tEcrPrgSharp420PLUAppend2A",   "tEcrPrgSharp420PLUCo",        "tEcrPrgSharp420PLUCo2A",
    "tEcrPrgSharp450DeptAppend",    "tEcrPrgSharp450DeptCO",       "tEcrPrgSharp450PLUAppend",
    "tEcrPrgSharp450PluCO",         "tEcrPrgSharp450UPCAppend",    "tEcrPrgSharp450UPCCO",
    "tEcrPrgSharp520DeptAppend",    "tEcrPrgSharp520DeptCO",       "tEcrPrgSharp520PLUAppend",
    "tEcrPrgSharp520PluCO",         "tEcrPrgSharp520ServerAppend", "tEcrPrgSharp550CshrAppend",
    "tEcrPrgSharp550DeptAppend",    "tEcrPrgSharp550DeptCO",       "tEcrPrgSharp550PluAppend",
    "tEcrPrgSharp550PluCO",         "tEcrPrgSharp600DeptAppend",   "tEcrPrgSharp600DeptCO",
    "tEcrPrgSharp600PLUAppend",     "tEcrPrgSharp600PluCO",        "tEcrPrgSharp600ServerAppend",
    "tEcrPrgSharp700PLUAppend",     "tEcrPrgSharp750DeptAppend",   "tEcrPrgSharp750DeptCO",
    "tEcrPrgSharp750PluAppend",     "tEcrPrgSharp750PluCO",        "tEcrPrgSharp750ServerAppend",
    "tEcrPrgSharp770PLUAppend",     "tEcrPrgSharp770PluCO",        "tEcrPrgSharp770ServerAppend",
};

// The programs whose rows refer to the customer sales table.
const std::set<std::string> kRefersToCustomerSales{"tEcrPrgSharp600Customer"};

// The reports whose polls the model's grand totals complete.
const std::set<std::string> kNeedsGrandTotals{
    "tEcrRptSharp3300Trans",      "tEcrRptSharp3301Trans",        "tEcrRptSharp410Transaction",
    "tEcrRptSharp420Transaction", "tEcrRptSharp450Transaction",   "tEcrRptSharp520Trans",
    "tEcrRptSharp550DeptTransZ",  "tEcrRptSharp550TranactnTotal", "tEcrRptSharp600Trans",
    "tEcrRptSharp750Trans",       "tEcrRptSharp770Trans",
};

bool isOneOf(const QString& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == QLatin1String(n); });
}

// What the Parts give by the report's name: the T-LOG's and the key capture log's fixed
// requests; the "PLU" and "PLU/UPC" consolidations gather the model's PLU range; on the 600 and
// 700 the "PLU/UPC" and "Server" reports are the stand-alone register's, as the 750's server
// report (and those derived from it) is on every model.
void expectNamedRules(const tEcrRptSharp& rpt, const char* where)
{
    const QString report = rpt.RptName();
    const SharpReportRequest request = report == QLatin1String("T-LOG") ? SharpReportRequest::TLog
                                       : report == QLatin1String("Key Capture")
                                           ? SharpReportRequest::KeyCapture
                                           : SharpReportRequest::Command;
    EXPECT_EQ(rpt.RequestKind(), request) << where << ": " << rpt.ClassName().constData();
    EXPECT_EQ(rpt.ConsolidatesPluRange(), isOneOf(report, {"PLU", "PLU/UPC"}))
        << where << ": " << rpt.ClassName().constData();
    const QString model = tEcr::CreateModel(*FindStreamableClass(where))->ModelName();
    const bool standAlone = objectCast<tEcrRptSharp750Srvr>(&rpt) != nullptr ||
                            (isOneOf(model, {"600", "700"}) && isOneOf(report, {"PLU/UPC", "Server"}));
    EXPECT_EQ(rpt.AlwaysStandAlone(), standAlone) << where << ": " << rpt.ClassName().constData();
}

void expectLinkValues(const TObject& object, const modeltest::ClassPlace& place)
{
    const std::string name = object.ClassName().toStdString();
    const char* where = place.model;
    if (const auto* prg = objectCast<tEcrPrgSharp>(&object)) {
        if (place.tabled) {
            EXPECT_EQ(prg->SendAddsRows(), kSendAddsRows.contains(name)) << where << ": " << name;
            EXPECT_EQ(prg->RefersToCustomerSales(), kRefersToCustomerSales.contains(name))
                << where << ": " << name;
        }
        EXPECT_EQ(prg->AsksPluFileOptions(),
                  isOneOf(prg->PrgName(), {"PLU", "PLU/UPC", "UPC/EAN", "Dynamic UPC"}))
            << where << ": " << name;
    } else if (const auto* rpt = objectCast<tEcrRptSharp>(&object)) {
        if (place.tabled) {
            EXPECT_EQ(rpt->NeedsGrandTotals(), kNeedsGrandTotals.contains(name)) << where << ": " << name;
        }
        if (std::string_view(where) != "registered")
            expectNamedRules(*rpt, where);
    } else {
        ADD_FAILURE() << where << ": " << name << " is no Sharp program or report";
    }
}

TEST_F(LinkValues, EveryModelsProgramsAndReportsStateWhatTheLinkAsks)
{
    modeltest::forEveryClass(modeltest::ClassLists::ProgramsAndReports,
                             {&kSendAddsRows, &kRefersToCustomerSales, &kNeedsGrandTotals}, expectLinkValues);
}

} // namespace
