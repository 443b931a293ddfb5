/*
 * Carries table rows to and from a register file held as one run of text units. A send builds the
 * whole file in memory with StartSend; NextBlock or NextChars then hands it out in slices, with
 * m_sentChars marking how far it has got. StartSend must come before the first slice, since an
 * empty buffer reads as a file all sent. A receive gathers blocks through Take, and WriteRows cuts
 * the text into units before it touches the table.
 */
#include "models/common/row_file.h"

#include "core/model/sharp/block_framing.h"
#include "core/model/sharp/row_naming.h"
#include "core/model/tecr_fnct.h"
#include "models/common/file_gathering.h"
#include "models/common/numbered_rows.h"
#include "platform/db/table.h"

#include <algorithm>
#include <utility>

namespace sharp {

// m_file is a reference, so the RowFile must outlive the stream. It is declared ahead of
// m_received, which lets fileName() read it in this initializer list.
RowFileStream::RowFileStream(const RowFile& file, UnitChars unitChars)
    : m_file(file), m_unitChars(std::move(unitChars)),
      m_received(file.fileChars, file.blockChars, file.fixedShares, fileName(), QString::fromLatin1(file.rows))
{
}

QString RowFileStream::fileName() const
{
    return *m_file.file != '\0' ? QString::fromLatin1(m_file.file) : QStringLiteral("the ") + QString::fromLatin1(m_file.rows);
}

int RowFileStream::unitChars(int number) const
{
    return m_unitChars ? m_unitChars(number) : m_file.rowChars;
}

void RowFileStream::StartSend(db::Table& Table, const RowText& rowText, const QString& failure)
{
    m_sending.clear();
    m_sentChars = 0;
    try {
        if (m_file.fillsGaps()) {
            fillGaps(Table, rowText);
        } else {
            if (*m_file.numberField != '\0')
                CheckRowsNumbered(Table, QString::fromLatin1(m_file.numberField),
                                  QString::fromLatin1(m_file.rows));
            for (bool more = Table.first(); more; more = Table.next())
                EncodeNamingRow(Table, [&] { m_sending += rowText(Table); });
        }
    } catch (const std::exception& e) {
        // Rows encoded before the failure are dropped, so NextChars answers 0 rather than sending
        // part of a table.
        m_sending.clear();
        if (failure.isEmpty())
            throw;
        throw EFieldLayout(failure + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

QByteArray RowFileStream::missingUnitText() const
{
    if (*m_file.missingUnit == '\0')
        return QByteArray(m_file.rowChars, m_file.missingUnitFill);
    const QByteArray pattern(m_file.missingUnit);
    // One copy more than fits, then cut back: rowChars 10 with a pattern of 4 gives 3 copies, 12
    // characters, cut to 10.
    return pattern.repeated(m_file.rowChars / pattern.size() + 1).left(m_file.rowChars);
}

void RowFileStream::fillGaps(db::Table& Table, const RowText& rowText)
{
    const QString number = QString::fromLatin1(m_file.numberField);
    qint64 next = 1;
    // `next` is the number expected. Rows 2 and 4 send an empty unit for 1, row 2, an empty unit
    // for 3, then row 4.
    for (bool more = Table.first(); more; more = Table.next(), ++next) {
        const qint64 row = Table.value(number).toLongLong();
        // Catches a number below 1, a duplicate and a row out of order: a second row 2 meets next
        // = 3 and is said to follow 2.
        if (row < next)
            throw EFieldLayout(QStringLiteral("The %1 must be numbered from 1, one row each: %2 %3 %4")
                                   .arg(QString::fromLatin1(m_file.rows), number)
                                   .arg(row)
                                   .arg(next == 1 ? QStringLiteral("comes first")
                                                  : QStringLiteral("follows %1").arg(next - 1)));
        for (; next < row; ++next)
            m_sending += missingUnitText();
        EncodeNamingRow(Table, [&] { m_sending += rowText(Table); });
    }
}

int RowFileStream::NextBlock(tEcrPrgSharp& prg, const FramingPolicy& policy, QByteArray& Buf, int start)
{
    qint64 byteOffset = 0;
    int bytes = 0;
    bool last = false;
    const int chars = NextChars(Buf, start, byteOffset, bytes, last);
    if (chars == 0)
        return 0;
    // The head is written after the characters are placed, because it needs their offset, their
    // count and whether they end the file.
    BlockFraming::WriteSettingHead(prg, policy, Buf, byteOffset, bytes, last);
    return start + chars;
}

int RowFileStream::NextChars(QByteArray& Buf, int start, qint64& byteOffset, int& bytes, bool& last)
{
    if (m_sentChars >= m_sending.size())
        return 0;
    // With blockChars 200 and 450 characters to send, the slices are 200, 200 and 50, and the
    // third sets `last`.
    const int chars = int(std::min<qint64>(m_file.blockChars, m_sending.size() - m_sentChars));
    CheckSpan(Buf, start, chars);
    std::copy_n(m_sending.cbegin() + m_sentChars, chars, Buf.begin() + start);
    // Two characters stand for one byte, so the slice starting at character 200 has byte offset
    // 100.
    byteOffset = m_sentChars / 2;
    bytes = chars / 2;
    last = m_sentChars + chars >= m_sending.size();
    m_sentChars += chars;
    return chars;
}

void RowFileStream::Take(int index, const QByteArray& Buf, int Pos, int chars)
{
    m_received.Take(index, Buf, Pos, chars);
}

void RowFileStream::WriteRows(db::Table& Table, const StoreRow& storeRow)
{
    const QByteArray file = m_received.TakeWhole();
    // The units are cut first: a file the stream refuses writes no row.
    std::vector<QByteArray> units;
    qint64 at = 0;
    // Asks for the length of the unit after those already cut. Lengths 4, 6, 0 on a file of 10
    // characters cut two units and stop at the 0; a unit that would run past the end stops the
    // loop too.
    for (int length = unitChars(1); length > 0 && at + length <= file.size(); length = unitChars(int(units.size()) + 1)) {
        units.push_back(file.mid(at, length));
        at += length;
    }
    const int next = unitChars(int(units.size()) + 1);
    // Leftover characters fail the receive only where another unit was due; behind the file's last
    // unit (next is 0) they are dropped even with partOfUnitFails.
    if (m_file.partOfUnitFails && next > 0 && at < file.size())
        throw ERecMismatch(QStringLiteral("The register's %1 ended %2 characters into a unit of %3; the table keeps "
                                          "the %4 it had.")
                               .arg(fileName())
                               .arg(file.size() - at)
                               .arg(next)
                               .arg(QString::fromLatin1(m_file.rows)));
    const QString number = QString::fromLatin1(m_file.numberField);
    for (int row = 0; row < int(units.size()); ++row) {
        Table.append();
        if (!number.isEmpty())
            Table.setValue(number, row + 1);
        storeRow(Table, units[row]);
        Table.post();
    }
}

} // namespace sharp
