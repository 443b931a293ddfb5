#include "models/common/block_listing.h"

#include "platform/report/report.h"

#include <algorithm>
#include <memory>

namespace {

constexpr qreal kBlockLine = 13;

} // namespace

namespace sharp {

GridListingFactory factoryOf(const BlockListing& listing)
{
    return [&listing](db::Database& database, const QString& tableName, const QString& indexName) {
        auto printout = std::make_unique<TFrmEcrPrgMntGrdQr>(database, tableName, indexName);
        printout->QuickRep().setTitle(listing.title);
        if (listing.landscape)
            printout->QuickRep().pageSetup().orientation = report::Orientation::Landscape;
        report::Band& detail = printout->DetailBand();
        int lines = 0;
        for (const BlockCell& cell : listing.cells) {
            lines = std::max(lines, cell.line + 1);
            const qreal y = cell.line * kBlockLine;
            detail.addLabel({cell.x, y, cell.headWidth - 2, kBlockLine}, cell.head);
            if (!cell.field.isEmpty())
                detail.addField({cell.x + cell.headWidth, y, cell.fieldWidth - 2, kBlockLine}, cell.field);
        }
        detail.setHeight((lines + 1) * kBlockLine);
        return printout;
    };
}

} // namespace sharp
