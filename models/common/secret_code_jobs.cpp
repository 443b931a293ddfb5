/*
 * Holds one constant list of job area names and hands it out as a read-only view.
 */
#include "models/common/secret_code_jobs.h"

#include <iterator>

namespace {

// The order carries meaning, so a name put in the middle shifts the place of every one after it.
// The "SYS Z1" names can't be made by putting "SYS" before the "Z1" ones: the case differs in
// places ("Z1 Cl-GLU By Server", "SYS Z1 CL-GLU By Server"), and "SYS Z1 Reset" has no
// counterpart.
constexpr const char* kJobAreas[] = {
    "Z1 Department", "Z1 PLU", "Z1 PLU By Dept", "Z1 PLU Hourly Group", "Z1 Transaction", "Z1 All Server",
    "Z1 Ind. Server", "Z1 Hourly", "Z1 GLU", "Z1 GLU By Server", "Z1 Closed GLU", "Z1 Cl-GLU By Server",
    "Z1 Drive Thru", "Z1 D-Thru By Server", "Z1 Closed D-Thru", "Z1 CL-DT By Server", "Z1 Service Time",
    "Z1 Stacked Report", "PGM2 Article", "PGM2 Direct Key", "PGM2 PLU Menu Key", "PGM2 Function", "PGM2 Media",
    "PGM2 Text", "PGM2 Personnel", "PGM2 Register", "PGM2 Date/Time", "PGM2 Optional", "PGM2 Secret Code",
    "PGM2 Report", "PGM2 Logo Text", "PGM2 Printer", "PGM2 GLU Code", "PGM2 Tax", "PGM2 Function Key",
    "PGM2 Training", "PGM2 IR Data Send", "PGM2 IR Data Receive", "SYS Z1 Department", "SYS Z1 PLU",
    "SYS Z1 PLU By Dept", "SYS Z1 PLU Hourly Group", "SYS Z1 Transaction", "SYS Z1 All Server",
    "SYS Z1 Ind. Server", "SYS Z1 Hourly", "SYS Z1 GLU", "SYS Z1 GLU By Server", "SYS Z1 Closed GLU",
    "SYS Z1 CL-GLU By Server", "SYS Z1 Drive Thru", "SYS Z1 D-Thru By Server", "SYS Z1 Closed D-Thru",
    "SYS Z1 CL-DT By Server", "SYS Z1 Service Time", "SYS Z1 Stacked Report", "SYS Z1 Reset",
    "SYS PGM2 KP Setting", "SYS PGM2 Online Setting", "SYS PGM2 CVM Setting", "SYS PGM2 CAT Setting",
    "SYS PGM2 MWS Setting", "SYS PGM2 Inline", "Initial D/L Dept Preset", "Initial D/L Direct Dept/PLU Key",
    "Initial D/L PLU Menu Key", "Initial D/L PLU/Link Preset", "Initial D/L Link PLU Preset",
    "Initial D/L Condiment PLU", "Initial D/L Mix&Match Preset", "Initial D/L Recipe Preset",
    "Initial D/L Ingredient Preset", "Initial D/L Combo Menu Preset", "Initial D/L Transaction Preset",
    "Initial D/L Manager Preset", "Initial D/L Other Preset", "Initial D/L Date, Time", "Initial D/L Logo Text",
    "Initial D/L Function Key Preset", "Initial D/L Tax Preset", "Initial D/L Online Preset",
    "Initial D/L PGM Preset - Inline Ope", "Initial D/L IRC KP Preset", "Initial D/L All PGM Preset",
    "Maint D/L Dept Preset", "Maint D/L Dept Price Preset", "Maint D/L PLU/Link Preset",
    "Maint D/L PLU Price Preset", "Maint D/L Link PLU Preset", "Maint D/L Condiment PLU Preset",
    "Maint D/L Mix&Match Preset", "Maint D/L Recipe Preset", "Maint D/L Ingredient Preset",
    "Maint D/L Combo Meal Preset", "Maint D/L Transaction Preset",
};
// Stops the build when a name is added or dropped, and also when a comma is lost, since two
// neighbouring literals would then join into one and leave 94. Two names in exchanged places pass
// unnoticed.
static_assert(std::size(kJobAreas) == 95);

} // namespace

namespace sharp {

std::span<const char* const> SecretCodeJobAreas()
{
    // The span points at static storage: nothing is copied, and it stays valid for the whole run
    // of the program.
    return kJobAreas;
}

} // namespace sharp
