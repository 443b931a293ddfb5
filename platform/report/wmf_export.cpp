/*
 * Renders one laid-out report page as the bytes of a Windows metafile and saves a document as one
 * such file per page. wmfPage picks a scale, then turns the page's placed items, in their stored
 * order, into drawing records through MetafileWriter. The writer appends them to a body buffer
 * while tracking the largest record and the object table size. The headers need those totals, so
 * metafile() builds them last, after finish() has closed the body.
 */
#include "platform/report/exporters.h"

#include "platform/base/codepage.h"
#include "platform/report/document.h"
#include "platform/report/export_common.h"

#include <QFileInfo>
#include <QDir>

#include <cmath>
#include <vector>

// Placeable Windows metafiles: the 22-byte placeable header (key, bounding box, units per inch,
// checksum), the 18-byte metafile header, then records of 16-bit words. Coordinates are logical
// units of MM_ANISOTROPIC with the window set to the page, so every viewer scales the page to
// its real size.
namespace report {

namespace {

enum : quint16 {
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetTextAlign = 0x012E,
    kSelectObject = 0x012D,
    kDeleteObject = 0x01F0,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kRoundRect = 0x061C,
    kExtTextOut = 0x0A32,
    kStretchDib = 0x0F43,
    kEof = 0x0000,
};

constexpr quint16 kMapModeAnisotropic = 8;
constexpr quint16 kTransparent = 1;
constexpr quint16 kTextAlignLeft = 0;
constexpr quint16 kTextAlignRight = 2;
constexpr quint16 kTextAlignCenter = 6;
constexpr quint16 kPenSolid = 0;
constexpr quint16 kPenNull = 5;
constexpr quint16 kBrushSolid = 0;
constexpr quint16 kBrushNull = 1;
constexpr quint32 kSrcCopy = 0x00CC0020;

quint32 colorRef(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// Keeps a copy of the state a player will have at this point of the record stream: the object
// table, the selected pen, brush and font, the text colour and alignment. The select and set
// methods compare against it and write nothing when the value is already current.
class MetafileWriter
{
public:
    explicit MetafileWriter(qreal unitsPerPoint)
        : m_k(unitsPerPoint)
    {
    }

    // Points to logical units, rounded and held within 16 bits. At 20 units per point 0.5 becomes
    // 10, while 2000 would be 40000 and is clamped to 32767 instead of wrapping to a negative
    // coordinate.
    qint16 u(qreal points) const { return qint16(std::clamp<long>(std::lround(points * m_k), -32768, 32767)); }

    void record(quint16 function, const QByteArray& params)
    {
        // The size counts 16-bit words and includes its own two words plus the function word. Five
        // parameter bytes give 3 + 6 / 2 = 6 words, which is why an odd length gets a padding byte
        // below.
        const quint32 words = 3 + quint32(params.size() + 1) / 2;
        put32(m_body, words);
        put16(m_body, function);
        m_body += params;
        if (params.size() % 2)
            m_body += '\0';
        m_maxRecord = std::max(m_maxRecord, words);
    }

    // Takes qint32 so that signed coordinates and unsigned constants can share one list; the cast
    // keeps the low 16 bits, so -5 is stored as 0xFFFB.
    void record(quint16 function, std::initializer_list<qint32> words)
    {
        QByteArray params;
        for (qint32 w : words)
            put16(params, quint16(w));
        record(function, params);
    }

    // GDI objects sit in a table; a new one takes the lowest free slot, a deleted one frees it.
    quint16 createObject(quint16 function, const QByteArray& params)
    {
        // The record carries no slot number. The player assigns one itself, so this search has to
        // follow the same rule or later select and delete records would hit the wrong object.
        record(function, params);
        quint16 slot = 0;
        while (slot < m_slots.size() && m_slots[slot])
            ++slot;
        if (slot == m_slots.size())
            m_slots.push_back(false);
        m_slots[slot] = true;
        // The table never shrinks, so its size is the peak number of slots. With pen, brush and
        // font in 0 to 2, a new pen takes 3 before 0 is freed, and the next new object reuses 0.
        m_maxObjects = std::max<quint16>(m_maxObjects, quint16(m_slots.size()));
        return slot;
    }

    void deleteObject(quint16 slot)
    {
        record(kDeleteObject, {slot});
        m_slots[slot] = false;
    }

    // Selects a new object in place of `current` (deleting that one).
    void replace(std::optional<quint16>& current, quint16 function, const QByteArray& params)
    {
        // Create, select, delete, in this order: the old object is no longer selected when its
        // delete record is played.
        const quint16 slot = createObject(function, params);
        record(kSelectObject, {slot});
        if (current)
            deleteObject(*current);
        current = slot;
    }

    void selectPen(const QColor& color, qreal width)
    {
        // A width of zero or less means no outline, whatever the colour, so all such requests
        // share one key and one null pen.
        const QString key = width > 0 ? color.name() + QString::number(width) : QStringLiteral("none");
        if (m_pen && key == m_penKey)
            return;
        m_penKey = key;
        QByteArray p;
        put16(p, width > 0 ? kPenSolid : kPenNull);
        // A thin but visible line keeps at least one unit: 0.01 points at 20 units per point would
        // round to 0.
        put16(p, quint16(std::max<qint16>(1, u(width))));
        put16(p, 0);
        put32(p, colorRef(color));
        replace(m_pen, kCreatePenIndirect, p);
    }

    void selectBrush(const QColor& fill)
    {
        // An invalid colour stands for no fill and selects the null brush. The white passed along
        // with it below is only a filler value.
        const QString key = fill.isValid() ? fill.name() : QStringLiteral("none");
        if (m_brush && key == m_brushKey)
            return;
        m_brushKey = key;
        QByteArray p;
        put16(p, fill.isValid() ? kBrushSolid : kBrushNull);
        put32(p, colorRef(fill.isValid() ? fill : QColor(Qt::white)));
        put16(p, 0);
        replace(m_brush, kCreateBrushIndirect, p);
    }

    void selectFont(const FontSpec& font)
    {
        if (m_font && font == m_fontSpec)
            return;
        m_fontSpec = font;
        QByteArray p;
        put16(p, quint16(-u(font.size))); // negative: the character height without leading
        put16(p, 0);                       // width: as designed
        put16(p, 0);                       // escapement
        put16(p, 0);                       // orientation
        put16(p, font.bold ? 700 : 400);
        p += char(font.italic ? 1 : 0);
        p += char(font.underline ? 1 : 0);
        p += char(0); // strike-out
        p += char(0); // ANSI_CHARSET
        p += char(0); // OUT_DEFAULT_PRECIS
        p += char(0); // CLIP_DEFAULT_PRECIS
        p += char(2); // PROOF_QUALITY
        p += char(0x22); // VARIABLE_PITCH | FF_SWISS
        // The face name is a fixed field of 32 bytes with at least one terminating zero, hence the
        // cut at 31. "Arial" is 5 bytes followed by 27 zeros.
        QByteArray face = base::toWin1252(detail::portableFamily(font.family)).left(31);
        face.append(QByteArray(32 - face.size(), '\0'));
        p += face;
        replace(m_font, kCreateFontIndirect, p);
    }

    void setTextColor(const QColor& color)
    {
        // The remembered colour starts out invalid, so the first valid colour is written even if
        // it is black.
        if (m_textColor == color)
            return;
        m_textColor = color;
        QByteArray p;
        put32(p, colorRef(color));
        record(kSetTextColor, p);
    }

    void setTextAlign(quint16 align)
    {
        if (m_textAlign == align)
            return;
        m_textAlign = align;
        record(kSetTextAlign, {align, 0});
    }

    void textOut(qreal x, qreal y, const QString& text)
    {
        // Windows-1252 uses one byte per character, so the byte count doubles as the character
        // count in the record. It is taken before padding, so the pad byte is not drawn.
        const QByteArray bytes = base::toWin1252(text).left(8000);
        QByteArray p;
        // Parameters are stored in the reverse order of the GDI call, so y precedes x here and in
        // the other drawing records.
        put16(p, quint16(u(y)));
        put16(p, quint16(u(x)));
        put16(p, quint16(bytes.size()));
        put16(p, 0); // no clipping or opaque rectangle
        p += bytes;
        if (bytes.size() % 2)
            p += '\0';
        record(kExtTextOut, p);
    }

    void stretchDib(const QRectF& rect, const QImage& picture)
    {
        const QImage image = picture.convertToFormat(QImage::Format_RGB888);
        const int w = image.width();
        const int h = image.height();
        // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride
        // of 16.
        const int stride = (w * 3 + 3) & ~3;
        QByteArray p;
        put32(p, kSrcCopy);
        put16(p, 0); // DIB_RGB_COLORS
        put16(p, quint16(h));
        put16(p, quint16(w));
        put16(p, 0);
        put16(p, 0);
        put16(p, quint16(u(rect.height())));
        put16(p, quint16(u(rect.width())));
        put16(p, quint16(u(rect.top())));
        put16(p, quint16(u(rect.left())));
        // BITMAPINFOHEADER, rows bottom-up in BGR order.
        put32(p, 40);
        put32(p, quint32(w));
        put32(p, quint32(h));
        put16(p, 1);
        put16(p, 24);
        put32(p, 0);
        put32(p, quint32(stride * h));
        put32(p, 0);
        put32(p, 0);
        put32(p, 0);
        put32(p, 0);
        // A positive height in the bitmap header means the last row comes first.
        for (int y = h - 1; y >= 0; --y) {
            const uchar* line = image.constScanLine(y);
            QByteArray row(stride, '\0');
            for (int x = 0; x < w; ++x) {
                row[x * 3] = char(line[x * 3 + 2]);
                row[x * 3 + 1] = char(line[x * 3 + 1]);
                row[x * 3 + 2] = char(line[x * 3]);
            }
            p += row;
        }
        record(kStretchDib, p);
    }

    // Call once, after the last drawing record and before metafile(): it frees what is still
    // selected and writes the end record.
    void finish()
    {
        if (m_pen)
            deleteObject(*m_pen);
        if (m_brush)
            deleteObject(*m_brush);
        if (m_font)
            deleteObject(*m_font);
        m_pen.reset();
        m_brush.reset();
        m_font.reset();
        record(kEof, QByteArray());
    }

    QByteArray metafile(qint16 width, qint16 height, quint16 unitsPerInch) const
    {
        QByteArray out;
        // Placeable header.
        QByteArray placeable;
        put32(placeable, 0x9AC6CDD7);
        put16(placeable, 0); // handle
        put16(placeable, 0);
        put16(placeable, 0);
        put16(placeable, quint16(width));
        put16(placeable, quint16(height));
        put16(placeable, unitsPerInch);
        put32(placeable, 0);
        // XOR of the ten words before it, so every other field of the placeable header must
        // already be in place.
        quint16 checksum = 0;
        for (int i = 0; i < 20; i += 2)
            checksum ^= quint16(quint8(placeable[i]) | (quint8(placeable[i + 1]) << 8));
        put16(placeable, checksum);
        out += placeable;
        // Metafile header.
        put16(out, 1);      // in memory
        put16(out, 9);      // header words
        put16(out, 0x0300); // version
        // Length in words, without the placeable header. The division is exact because record()
        // pads every record to whole words.
        put32(out, quint32(9 + m_body.size() / 2));
        put16(out, m_maxObjects);
        put32(out, m_maxRecord);
        put16(out, 0);
        out += m_body;
        return out;
    }

    // Writes the low byte first whatever the host's byte order.
    static void put16(QByteArray& out, quint16 v)
    {
        out += char(v & 0xFF);
        out += char(v >> 8);
    }
    static void put32(QByteArray& out, quint32 v)
    {
        put16(out, quint16(v & 0xFFFF));
        put16(out, quint16(v >> 16));
    }

private:
    qreal m_k;
    QByteArray m_body;
    // Three words is the smallest possible record, one without parameters.
    quint32 m_maxRecord = 3;
    quint16 m_maxObjects = 0;
    // True while the object in that slot is alive.
    std::vector<bool> m_slots;
    std::optional<quint16> m_pen;
    std::optional<quint16> m_brush;
    std::optional<quint16> m_font;
    // Describes the selected pen and counts only while m_pen is set; m_brushKey and m_fontSpec
    // work the same way with their objects.
    QString m_penKey;
    QString m_brushKey;
    FontSpec m_fontSpec;
    QColor m_textColor;
    std::optional<quint16> m_textAlign;
};

} // namespace

// An index outside the document gives a valid metafile of an empty page; writeWmf relies on this
// for a document without pages.
QByteArray wmfPage(const Document& document, int pageIndex)
{
    const QSizeF size = document.pageSetup.pageSize();
    // Twips where the page fits into 16-bit coordinates, coarser units for very large paper.
    const qreal longest = std::max(size.width(), size.height());
    // The full 1440 holds up to a longest side of 1600 points. A side of 3000 gives 2304000 / 3000
    // = 768 units per inch, which makes it 32000 units long, still inside the signed 16-bit range.
    const quint16 unitsPerInch = quint16(std::min<qreal>(1440, std::floor(32000 * 72 / longest)));
    MetafileWriter w(unitsPerInch / 72.0);
    const qint16 width = w.u(size.width());
    const qint16 height = w.u(size.height());

    // The mapping mode goes first, since the window extent has an effect only in a scalable mode.
    w.record(kSetMapMode, {kMapModeAnisotropic});
    w.record(kSetWindowOrg, {0, 0});
    w.record(kSetWindowExt, {height, width});
    // Keeps text from painting a background box over what lies beneath it.
    w.record(kSetBkMode, {kTransparent});
    w.selectPen(Qt::black, 0.5);
    w.selectBrush(QColor());

    if (pageIndex >= 0 && pageIndex < document.pageCount()) {
        for (const PlacedItem& item : document.pages[size_t(pageIndex)].items) {
            const QRectF& r = item.rect;
            switch (item.kind) {
            case PlacedKind::Text: {
                w.selectFont(item.font);
                w.setTextColor(item.color);
                quint16 align = kTextAlignLeft;
                if (item.alignment & Qt::AlignRight)
                    align = kTextAlignRight;
                else if (item.alignment & Qt::AlignHCenter)
                    align = kTextAlignCenter;
                w.setTextAlign(align);
                for (int l = 0; l < item.lines.size(); ++l) {
                    // Skipping an empty line does not move the others, because each takes its
                    // position from lineRect().
                    if (item.lines.at(l).isEmpty())
                        continue;
                    const QRectF line = item.lineRect(l);
                    // The reference point must match the alignment set above: the right edge, the
                    // centre or the left edge of the line.
                    const qreal x = align == kTextAlignRight    ? line.right()
                                    : align == kTextAlignCenter ? line.center().x()
                                                                : line.left();
                    w.textOut(x, line.top(), item.lines.at(l));
                }
                break;
            }
            case PlacedKind::Line:
                w.selectPen(item.color, item.penWidth);
                // LineTo starts at the position MoveTo leaves, so the two records belong together.
                w.record(kMoveTo, {w.u(item.line.y1()), w.u(item.line.x1())});
                w.record(kLineTo, {w.u(item.line.y2()), w.u(item.line.x2())});
                break;
            case PlacedKind::Rectangle:
            case PlacedKind::RoundedRectangle:
            case PlacedKind::Ellipse:
                w.selectPen(item.color, item.penWidth);
                w.selectBrush(item.fill);
                // Edges go out as bottom, right, top, left. The rounded form puts the corner
                // ellipse first, a fifth of each side: a box 100 by 50 points gets corners 20 wide
                // and 10 high.
                if (item.kind == PlacedKind::Rectangle)
                    w.record(kRectangle, {w.u(r.bottom()), w.u(r.right()), w.u(r.top()), w.u(r.left())});
                else if (item.kind == PlacedKind::Ellipse)
                    w.record(kEllipse, {w.u(r.bottom()), w.u(r.right()), w.u(r.top()), w.u(r.left())});
                else
                    w.record(kRoundRect, {w.u(r.height() / 5), w.u(r.width() / 5), w.u(r.bottom()), w.u(r.right()),
                                          w.u(r.top()), w.u(r.left())});
                break;
            case PlacedKind::Picture:
                w.stretchDib(r, item.picture);
                break;
            }
        }
    }
    // Has to precede metafile(), whose headers count the delete and end records too.
    w.finish();
    return w.metafile(width, height, unitsPerInch);
}

QStringList writeWmf(const Document& document, const QString& path)
{
    QStringList written;
    // With at most one page the caller's path is used unchanged.
    if (document.pageCount() <= 1) {
        detail::writeFileOrThrow(path, wmfPage(document, 0));
        written << path;
        return written;
    }
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("wmf") : info.suffix();
    for (int p = 0; p < document.pageCount(); ++p) {
        // Several pages are numbered from 1 before the suffix, and the given path itself is not
        // written: "a.b.wmf" becomes "a.b1.wmf", "a.b2.wmf" in the same directory.
        const QString file = info.dir().filePath(info.completeBaseName() + QString::number(p + 1) + u'.' + suffix);
        detail::writeFileOrThrow(file, wmfPage(document, p));
        written << file;
    }
    return written;
}

} // namespace report
