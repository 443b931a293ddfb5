#pragma once

#include "editing/grid_listing.h"

#include <QString>

#include <vector>

// Listings that print each row as a block of labelled values rather than as one line: a label
// and the field after it at a line of the block and a place across the page.
namespace sharp {

struct BlockCell
{
    int line;          // from the block's top
    qreal x;           // points from the left margin
    QString head;      // the label
    qreal headWidth;
    QString field;     // empty: the label alone, a heading
    qreal fieldWidth = 0;
};

struct BlockListing
{
    QString title;
    std::vector<BlockCell> cells;
    bool landscape = false;
};

// The factory of a block listing; a blank line separates the blocks. `listing` must outlive it.
GridListingFactory factoryOf(const BlockListing& listing);

} // namespace sharp
