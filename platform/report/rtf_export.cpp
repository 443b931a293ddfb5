/*
 * Laid-out pages become RTF text in two passes. The first goes over the text items to number fonts
 * and colours, because both tables must stand in the header before any text refers to them. The
 * second turns each line of text on a page into one paragraph, rebuilding the vertical position
 * with spacing and the horizontal one with tab stops. The result is built whole in memory, then
 * handed over to be written to disk.
 */
#include "platform/report/exporters.h"

#include "platform/base/codepage.h"
#include "platform/report/document.h"
#include "platform/report/export_common.h"

#include <cmath>
#include <map>

namespace report {

namespace {

// RTF measures in twips, twenty to the point: a 36 pt margin gives 720.
int twips(qreal points)
{
    return int(std::lround(points * 20.0));
}

// Control characters other than tab are dropped. The Unicode escape takes a signed 16-bit number,
// so U+FF01 (65281) is written as -255; a character beyond 16 bits gives two escapes, one per
// surrogate.
QByteArray escape(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out.append('\\').append(char(u));
        } else if (u == u'\t') {
            out.append("\\tab ");
        } else if (u >= 0x20 && u < 0x80) {
            out.append(char(u));
        } else if (const std::optional<unsigned char> b = base::unicodeToWin1252(u); b && u >= 0x80) {
            // Always two hex digits, as the escape requires: é becomes \'e9.
            out.append("\\'").append(QByteArray::number(*b, 16).rightJustified(2, '0'));
        } else if (u >= 0x20) {
            // Outside the code page: the Unicode escape, with "?" for readers without it.
            out.append("\\u").append(QByteArray::number(qint16(u))).append('?');
        }
    }
    return out;
}

} // namespace

QByteArray rtfText(const Document& document)
{
    const PageSetup& setup = document.pageSetup;
    const QSizeF page = setup.pageSize();

    // Font and colour tables from what the pages use.
    std::map<QString, int> fonts;
    std::vector<QColor> colors{Qt::black};
    // Indexes start at 1, since the colour table opens with an empty entry 0, the reader's
    // automatic colour. Alpha is ignored in the comparison.
    const auto colorIndex = [&](const QColor& c) {
        for (size_t i = 0; i < colors.size(); ++i)
            if (colors[i].rgb() == c.rgb())
                return int(i) + 1;
        colors.push_back(c);
        return int(colors.size());
    };
    // The page font takes index 0, which \deff0 names as the default.
    fonts.emplace(detail::portableFamily(setup.font.family), 0);
    for (const Page& p : document.pages)
        for (const PlacedItem& item : p.items)
            if (item.kind == PlacedKind::Text) {
                // A family already present keeps its number, so the indexes run without gaps.
                fonts.emplace(detail::portableFamily(item.font.family), int(fonts.size()));
                colorIndex(item.color);
            }

    QByteArray out;
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    for (const auto& [family, index] : fonts)
        out += "{\\f" + QByteArray::number(index) + "\\fswiss\\fcharset0 " + escape(family) + ";}";
    out += "}\n{\\colortbl;";
    for (const QColor& c : colors)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
               + QByteArray::number(c.blue()) + ";";
    out += "}\n";
    if (!document.title.isEmpty())
        out += "{\\info{\\title " + escape(document.title) + "}}\n";
    out += "\\paperw" + QByteArray::number(twips(page.width())) + "\\paperh" + QByteArray::number(twips(page.height()));
    out += "\\margl" + QByteArray::number(twips(setup.margins.left())) + "\\margr"
           + QByteArray::number(twips(setup.margins.right())) + "\\margt" + QByteArray::number(twips(setup.margins.top()))
           + "\\margb" + QByteArray::number(twips(setup.margins.bottom()));
    if (setup.orientation == Orientation::Landscape)
        out += "\\landscape";
    out += "\n";

    for (int pageIndex = 0; pageIndex < document.pageCount(); ++pageIndex) {
        if (pageIndex > 0)
            out += "\\page\n";
        // Spacing is measured from the end of the line before; the first line on a page counts
        // from the top margin. With a 36 pt margin, a line at 50 pt gets \sb280.
        qreal previousBottom = setup.margins.top();
        for (const auto& line : textLines(document.pages[size_t(pageIndex)])) {
            const QRectF first = line.front()->lineRect(0);
            // Lines that touch or overlap get no space, never a negative one.
            int spaceBefore = std::max(0, twips(first.top() - previousBottom));
            qreal bottom = previousBottom;
            for (const PlacedItem* item : line)
                bottom = std::max(bottom, item->lineRect(int(item->lines.size()) - 1).bottom());
            previousBottom = bottom;

            // \pard clears the tab stops of the previous paragraph. The minus sign makes the line
            // height exact; a positive value would be only a minimum.
            out += "\\pard\\plain\\sb" + QByteArray::number(spaceBefore) + "\\sl-"
                   + QByteArray::number(twips(first.height()));
            // One tab stop per text: left-aligned texts at their left edge, right-aligned at
            // their right edge, centred ones at their middle.
            struct Stop
            {
                int position;
                // Alignment prefix for \tx; empty means a left tab, RTF's default.
                const char* kind;
                const PlacedItem* item;
            };
            std::vector<Stop> stops;
            for (const PlacedItem* item : line) {
                // Tab stops count from the left margin, item rectangles from the paper's edge.
                // With a 36 pt margin, a right-aligned item at 100 pt, 80 pt wide, stops at 144
                // pt, or 2880 twips.
                const qreal left = item->rect.left() - setup.margins.left();
                if (item->alignment & Qt::AlignRight)
                    stops.push_back({twips(left + item->rect.width()), "\\tqr", item});
                else if (item->alignment & Qt::AlignHCenter)
                    stops.push_back({twips(left + item->rect.width() / 2), "\\tqc", item});
                else
                    stops.push_back({twips(left), "", item});
            }
            // Each \tab moves on to the next stop to the right, so texts must follow in order of
            // position.
            std::stable_sort(stops.begin(), stops.end(),
                             [](const Stop& a, const Stop& b) { return a.position < b.position; });
            for (const Stop& stop : stops)
                if (stop.position > 0)
                    out += QByteArray(stop.kind) + "\\tx" + QByteArray::number(stop.position);
            out += ' ';
            for (const Stop& stop : stops) {
                const PlacedItem& item = *stop.item;
                // Text at or left of the margin has no stop, hence no tab either.
                if (stop.position > 0)
                    out += "\\tab";
                // The braces keep font, style and colour from reaching the next text. \fs counts
                // half points: 10 pt is \fs20.
                out += "{\\f" + QByteArray::number(fonts[detail::portableFamily(item.font.family)]) + "\\fs"
                       + QByteArray::number(int(std::lround(item.font.size * 2)));
                if (item.font.bold)
                    out += "\\b";
                if (item.font.italic)
                    out += "\\i";
                if (item.font.underline)
                    out += "\\ul";
                out += "\\cf" + QByteArray::number(colorIndex(item.color)) + ' ';
                for (int l = 0; l < item.lines.size(); ++l) {
                    if (l > 0)
                        out += "\\line ";
                    out += escape(item.lines.at(l));
                }
                out += '}';
            }
            out += "\\par\n";
        }
    }
    // Closes the group opened by {\rtf1; a document without pages still ends well-formed.
    out += "}\n";
    return out;
}

void writeRtf(const Document& document, const QString& path)
{
    detail::writeFileOrThrow(path, rtfText(document));
}

} // namespace report
