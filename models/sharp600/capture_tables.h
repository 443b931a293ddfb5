#pragma once

#include "models/sharp600/tecr_prg_sharp600.h"

// "Capture Job Preset": up to four prompts a job, each with its data entry type (0 "Inhibit",
// 1 "Character", 2 "Numeric", the high digit of its byte), whether its text prints (bit 2 set
// when it does not), its maximum and minimum lengths and its text.
class tEcrPrgSharp600CaptureJob : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600CaptureJob, tEcrPrgSharp600)
public:
    static constexpr int kPrompts = 4;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Capture Key Preset": the capture job a key starts, whether it begins or ends enforced data
// capture (0 "No", 1 "End", 2 "Begin"), whether its text prints, and the text.
class tEcrPrgSharp600CaptureKey : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600CaptureKey, tEcrPrgSharp600)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
