/*
 * Looks up text on laid-out pages and groups it into the lines a reader sees. lineRect() works out
 * where each line of an item falls, and textLines() compares those positions rather than the item
 * frames. The pointers handed out point into the page's items, so they hold only while those items
 * stay in place.
 */
#include "platform/report/document.h"

#include <algorithm>

namespace report {

QRectF PlacedItem::lineRect(int index) const
{
    // With top 100, height 50 and two lines of 12, block is 24: the first line starts at 126 when
    // bottom-aligned, at 113 when centred, otherwise at 100.
    const qreal block = lineHeight * qreal(lines.size());
    qreal top = rect.top();
    if (alignment & Qt::AlignBottom)
        top = rect.bottom() - block;
    else if (alignment & Qt::AlignVCenter)
        top = rect.top() + (rect.height() - block) / 2;
    return QRectF(rect.left(), top + lineHeight * index, rect.width(), lineHeight);
}

QStringList Document::texts(int page) const
{
    QStringList out;
    if (page < 0 || page >= pageCount())
        return out;
    for (const PlacedItem& item : pages[size_t(page)].items)
        if (item.kind == PlacedKind::Text)
            out.append(item.text());
    return out;
}

const PlacedItem* Document::findText(int page, const QString& text) const
{
    if (page < 0 || page >= pageCount())
        return nullptr;
    for (const PlacedItem& item : pages[size_t(page)].items)
        if (item.kind == PlacedKind::Text && item.text() == text)
            return &item;
    return nullptr;
}

std::vector<std::vector<const PlacedItem*>> textLines(const Page& page)
{
    std::vector<const PlacedItem*> texts;
    for (const PlacedItem& item : page.items)
        if (item.kind == PlacedKind::Text && !item.lines.isEmpty())
            texts.push_back(&item);
    std::stable_sort(texts.begin(), texts.end(), [](const PlacedItem* a, const PlacedItem* b) {
        return a->lineRect(0).top() < b->lineRect(0).top();
    });

    std::vector<std::vector<const PlacedItem*>> lines;
    qreal lineTop = 0;
    qreal lineBottom = 0;
    for (const PlacedItem* item : texts) {
        const QRectF first = item->lineRect(0);
        // An item joins the line when at least half its first line overlaps it. For a line from 10
        // to 20, an item from 14 to 24 overlaps by 6 of 10 and joins, stretching the line to 24;
        // one from 20 to 30 then overlaps by 4 and starts a new line. This relies on the sort by
        // top.
        const qreal overlap = std::min(lineBottom, first.bottom()) - std::max(lineTop, first.top());
        if (lines.empty() || overlap < first.height() / 2) {
            lines.emplace_back();
            lineTop = first.top();
            lineBottom = first.bottom();
        } else {
            lineBottom = std::max(lineBottom, first.bottom());
        }
        lines.back().push_back(item);
    }
    for (auto& line : lines)
        std::stable_sort(line.begin(), line.end(),
                         [](const PlacedItem* a, const PlacedItem* b) { return a->rect.left() < b->rect.left(); });
    return lines;
}

} // namespace report
