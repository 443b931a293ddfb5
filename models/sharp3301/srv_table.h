#pragma once

#include "models/sharp3300/srv_table.h"

// "Srv Parameters" of the 3301: the 3300's table without the two SRN line settings (the byte
// at 86 is 0) and with five options more. Saved and edited, never offered for sending.
class tEcrPrgSharp3301Srv : public tEcrPrgSharp3300Srv
{
    KV_OBJECT(tEcrPrgSharp3301Srv, tEcrPrgSharp3300Srv)
public:
    static std::span<const Setting> Settings();
    static std::span<const sharp::FormEntry> FormEntries();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
