#include "models/common/block_listing.h"

#include "platform/report/layout.h"
#include "platform/report/report.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr qreal kBlockLine = 13;
// Between a label's text and its value.
constexpr qreal kGap = 4;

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
        const report::FontSpec& font = printout->QuickRep().pageSetup().font;
        int lines = 0;
        // Where each line's last value ends: a label longer than its declared room pushes its
        // value, and the cells after it on the line, to the right rather than over one another.
        std::map<int, qreal> lineEnds;
        for (const BlockCell& cell : listing.cells) {
            lines = std::max(lines, cell.line + 1);
            const qreal y = cell.line * kBlockLine;
            const qreal x = std::max(cell.x, lineEnds[cell.line]);
            const qreal head = std::max(cell.headWidth, report::textWidth(font, cell.head) + kGap);
            detail.addLabel({x, y, head - 2, kBlockLine}, cell.head);
            lineEnds[cell.line] = x + head;
            if (!cell.field.isEmpty()) {
                detail.addField({x + head, y, cell.fieldWidth - 2, kBlockLine}, cell.field);
                lineEnds[cell.line] = x + head + cell.fieldWidth;
            }
        }
        detail.setHeight((lines + 1) * kBlockLine);
        return printout;
    };
}

} // namespace sharp
