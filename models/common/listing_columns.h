#pragma once

#include "editing/grid_listing.h"

#include <QtGlobal>

#include <span>

// Listings declared as their columns, for the 750 tables and the later families' alike.
namespace sharp {

// One column of a listing, or a run of numbered ones: with `repeat` above 1 the field pattern's
// "#" (or "##") becomes the number, as the record layouts name repeated fields, and each column
// is titled with its number ("1" to "25", or with `twoDigits` "00" to "47") under the heading.
struct Column
{
    const char* title;
    const char* field;
    qreal width;
    int repeat = 1;
    int first = 1;
    const char* heading = nullptr;
    bool twoDigits = false;
};

constexpr Column run(const char* heading, const char* field, qreal width, int count, int first = 1,
                     bool twoDigits = false)
{
    return {nullptr, field, width, count, first, heading, twoDigits};
}

// A listing class: its name, its title (nullptr: the form's caption, as the grid sets it) and
// its columns.
struct Listing
{
    const char* className;
    const char* title;
    std::span<const Column> columns;
};

void addColumns(TFrmEcrPrgMntGrdQr& listing, std::span<const Column> columns);
// The factory of a listing; `listing` must outlive it.
GridListingFactory factoryOf(const Listing& listing);

} // namespace sharp
