#pragma once

#include "core/model/tecr_prg.h"
#include "editing/grid_listing.h"

#include <gtest/gtest.h>

// The listing a program names, laid out over the program's table as "Print" lays it out; an
// empty document, and a failure, when no listing of that name is registered.
inline report::Document programListing(tEcrPrg& prg)
{
    const GridListingFactory* factory = findGridListing(prg.GetGrdRptForm());
    EXPECT_NE(factory, nullptr) << prg.GetGrdRptForm().toStdString();
    if (factory == nullptr)
        return {};
    return (*factory)(*tEcrPrg::ProgDatabase(), prg.ProgramTableName(), QString())->Layout();
}
