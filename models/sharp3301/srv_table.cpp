/*
 * Describes the 3301's parameter table as a set of differences from the 3300's: settings taken
 * out, captions replaced and settings added. The merged list in settings3301() is the one source
 * for the settings, the form entries and the record layout, so a change to the arrays here reaches
 * all three. Each result is built on first use and then kept.
 */
#include "models/sharp3301/srv_table.h"

using namespace sharp;
using namespace sharp::settings;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3301Srv)

namespace {

constexpr const char* kDropped[] = {"SRN Trans Speed", "SRN Carrier Off Wait"};

constexpr Caption kCaptions[] = {
    {"Printing Of Date", "Prt Date"},
    {"Printing Of Consec Num", "Prt Consec Num"},
    {"Tax 4 Subttl Print On XZ", "Prt Tax 4 Sbtl On XZ"},
    {"Gross Refund Tax 4 Prn XZ", "Prt Gross Tax 4 On XZ"},
    {"Net Tax 4 Print On XZ", "Prt Net Tax 4 On XZ"},
    {"Tax Print When 0 Taxable", "Prt Tax If 0 Taxable"},
    {"Tax Print When GST is VAT", "Prt Tax If GST Is VAT"},
    {"Tax Print When Tax Is 0", "Prt Tax If Tax Is 0"},
    {"GST EXPT On XZ", "Prt GST EXPT On XZ"},
};

// The numbers after a name are the byte in the record and the bit in it, so each byte has to stay
// below the recordSize of 124 in Spec(). "Daily TTL Method" is one bit wide, enough for its two
// choices.
constexpr Setting kAdded[] = {
    check(bit("Past Voids", 0, 6), "901-912", "Server can do Past Voids"),
    check(bit("Percent Entry", 0, 4), "901-912", "% Entry Prohibited at Reg Mode"),
    check(invertedBit("Send AT", 6, 5), "901-912", "Send AT && U16 Cmd"),
    check(invertedBit("Clear Reset Mem", 96, 5), "920-981", "Clr Memory at Consolidation"),
    list(listIndex("Daily TTL Method", 96, 6, 1), "920-981", "Consolidate Method",
         "Individually reset & current|Individually reset only"),
    // The 3301 has no line code: its byte is 0.
    fixed(constantBits(86, 0, 8, 0)),
};

const std::vector<Setting>& settings3301()
{
    static const std::vector<Setting> table =
        withDelta(tEcrPrgSharp3300Srv::Settings(), kDropped, kCaptions, kAdded);
    return table;
}

} // namespace

std::span<const tEcrPrgSharp3301Srv::Setting> tEcrPrgSharp3301Srv::Settings()
{
    return settings3301();
}

std::span<const sharp::FormEntry> tEcrPrgSharp3301Srv::FormEntries()
{
    static const std::vector<sharp::FormEntry> entries = formEntriesOf(settings3301());
    return entries;
}

const ProgramSpec& tEcrPrgSharp3301Srv::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 193, .name = "Srv Parameters", .recordSize = 124,
                                       .caps = 6, .form = "TFrmEcrPrgSharp3301Srv"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp3301Srv::Layout() const
{
    // Declared before kLayout, which is built from it, and static so that it lasts as long as the
    // layout.
    static const std::vector<sharp::RecordField> records = recordsOf(settings3301());
    static const sharp::RecordLayout kLayout(records);
    return kLayout;
}
