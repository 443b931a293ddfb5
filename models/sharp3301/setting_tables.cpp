/*
 * Defines the 3301's secret code program, whose job list is the common list followed by the CAT#2
 * jobs, shared by the class and the free function.
 */
#include "models/sharp3301/setting_tables.h"

#include "models/common/secret_code_jobs.h"

#include <algorithm>
#include <array>

using namespace sharp;

KV_DEFINE_OBJECT(tEcrPrgSharp3301Preset)
KV_DEFINE_OBJECT(tEcrPrgSharp3301SecretCode)

namespace {

constexpr const char* kCatJobs[] = {
    "CAT#2 Execute Open Batch", "CAT#2 Execute Close Batch", "CAT#2 Execute Clear Batch",
    "CAT#2 Execute Change Batch", "CAT#2 Execute Initialize", "CAT#2 Execute Dial Out",
    "CAT#2 Execute Dial In",
};

// Built once, on first use, and static, so the spans handed out stay valid. The size must match
// both sources: 95 common names fill indexes 0 to 94 and the seven CAT#2 names 95 to 101. A longer
// common list would write past the end.
const std::array<const char*, 102>& jobAreas()
{
    static const std::array<const char*, 102> areas = [] {
        std::array<const char*, 102> all{};
        const std::span<const char* const> first = sharp::SecretCodeJobAreas();
        std::copy(first.begin(), first.end(), all.begin());
        std::copy(std::begin(kCatJobs), std::end(kCatJobs), all.begin() + std::ptrdiff_t(first.size()));
        return all;
    }();
    return areas;
}

} // namespace

std::span<const char* const> sharp3301::JobAreas()
{
    return jobAreas();
}

std::span<const char* const> tEcrPrgSharp3301SecretCode::JobAreas() const
{
    return jobAreas();
}

const ProgramSpec& tEcrPrgSharp3301SecretCode::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 236, .name = "Secret Code", .rje = "4226", .recordSize = 4,
                                       .form = "TfrmEcrPrgSharp3301SecretCode"};
    return kSpec;
}
