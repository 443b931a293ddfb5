/*
 * Builds the 770's parameter record by editing a copy of the 3300's setting list. settings770()
 * walks that list once, swaps the descriptors that differ, appends three more and keeps the result
 * for the life of the program. The settings, the form entries and the record layout are all taken
 * from this one list, so a change to it reaches form and codec together.
 */
#include "models/sharp770/srv_table.h"

#include "models/sharp770/tecr_prg_sharp770.h"

#include <cstring>

using namespace sharp;
using namespace sharp::settings;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp770Srv)

namespace {

constexpr const char* kRecapField = "Item Print Disp Recap";
constexpr int kGluResetAt = 112;

// Appended behind the 3300's settings, so the existing ones keep their order.
constexpr Setting kAdded[] = {
    fixed(constantBits(76, 5, 1, 1)),
    fixed(constantBits(96, 1, 1, 1)),
    check(bit("ServTransResetOpenGLU", kGluResetAt, 0), "920-981", "Serv/Trans reset with open GLU"),
};

bool isRecap(const Setting& setting)
{
    // A descriptor may have no name, and strcmp() must not be given null.
    return setting.record.name != nullptr && std::strcmp(setting.record.name, kRecapField) == 0;
}

// The 3300's constant 1 in bits 0 to 3 at 112.
bool isGluResetConstant(const Setting& setting)
{
    // That constant spans four bits with the value 1. Its replacement holds bits 1 to 3 at 0 and
    // leaves bit 0 to the new option: set gives 1, as on the 3300, and clear gives 0. If this test
    // stopped matching, the old constant and the option would both claim bit 0.
    return setting.record.codec == sharp::Codec::Constant && setting.record.offset == kGluResetAt &&
           setting.record.bit == 0;
}

const std::vector<Setting>& settings770()
{
    // Built on the first call and not at program start, when the 3300's list might not be ready
    // yet.
    static const std::vector<Setting> table = [] {
        std::vector<Setting> settings;
        for (const Setting& setting : tEcrPrgSharp3300Srv::Settings()) {
            if (isRecap(setting))
                // In its place among the fields, without a control and outside the record.
                settings.push_back(fixed(pcColumn(kRecapField, FieldKind::Logical).blankedByReceive()));
            else if (isGluResetConstant(setting))
                settings.push_back(fixed(constantBits(kGluResetAt, 1, 3, 0)));
            else
                settings.push_back(setting);
        }
        settings.insert(settings.end(), std::begin(kAdded), std::end(kAdded));
        return settings;
    }();
    return table;
}

} // namespace

std::span<const tEcrPrgSharp770Srv::Setting> tEcrPrgSharp770Srv::Settings()
{
    return settings770();
}

std::span<const sharp::FormEntry> tEcrPrgSharp770Srv::FormEntries()
{
    // Static because the returned span points into it.
    static const std::vector<sharp::FormEntry> entries = formEntriesOf(settings770());
    return entries;
}

const ProgramSpec& tEcrPrgSharp770Srv::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 193, .name = "Srv Parameters", .recordSize = 124, .form = "TFrmEcrPrgSharp770Srv"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp770Srv::Layout() const
{
    // Static as well, and declared first, since the layout is made from it.
    static const std::vector<sharp::RecordField> records = recordsOf(settings770());
    static const sharp::RecordLayout kLayout(records);
    return kLayout;
}

sharp::FramingPolicy tEcrPrgSharp770Srv::Framing() const
{
    return tEcrPrgSharp770::Policy();
}
