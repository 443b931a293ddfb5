#pragma once

#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/settings/databases.h"
#include "core/storage/stream_registry.h"
#include "models/sharp750/tecr_prg_sharp750.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "tests/models/sharp3300/setting_record.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <memory>

// A new 770 in a temporary data root, whose programs are found (or, for a registered class in
// no list, added as a stored machine would hold it) by class name.
class Sharp770RecordTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp770Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp770>();
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }
    tEcrPrgSharp750& program(const char* className)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        if (prg == nullptr) {
            prg = m_ecr->AddPrg(std::unique_ptr<tEcrPrg>(
                static_cast<tEcrPrg*>(GetStreamableClass(className)->CreateBlank().release())));
        }
        return *objectCast<tEcrPrgSharp750>(prg);
    }
    static QString s(const char* text) { return QString::fromLatin1(text); }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};
