// What the link asks of a program or report class beyond the model's rules is stated by the
// class, never read from its name: every class of every registered model answers as the tables
// below say.
#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "models/families.h"
#include "models/sharp750/tecr_sharp750.h"
#include "tests/models/common/registered_models.h"
#include "tests/models/model_machine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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

void expectLinkValues(const TObject& object, const char* where)
{
    const std::string name = object.ClassName().toStdString();
    if (const auto* prg = objectCast<tEcrPrgSharp>(&object)) {
        EXPECT_EQ(prg->SendAddsRows(), kSendAddsRows.contains(name)) << where << ": " << name;
        EXPECT_EQ(prg->RefersToCustomerSales(), kRefersToCustomerSales.contains(name))
            << where << ": " << name;
    } else if (const auto* rpt = objectCast<tEcrRptSharp>(&object)) {
        EXPECT_EQ(rpt->NeedsGrandTotals(), kNeedsGrandTotals.contains(name)) << where << ": " << name;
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
