#include "models/common/row_file.h"

#include "core/model/sharp/block_framing.h"
#include "core/model/tecr_fnct.h"
#include "models/common/file_gathering.h"
#include "platform/db/table.h"

#include <algorithm>
#include <utility>

namespace sharp {

void RowFileStream::StartSend(db::Table& Table, const RowText& rowText, const QString& failure)
{
    m_sending.clear();
    m_sentChars = 0;
    try {
        checkNumbering(Table);
        for (bool more = Table.first(); more; more = Table.next())
            m_sending += rowText(Table);
    } catch (const std::exception& e) {
        m_sending.clear();
        if (failure.isEmpty())
            throw;
        throw EFieldLayout(failure + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

void RowFileStream::checkNumbering(db::Table& Table) const
{
    const QString number = QString::fromLatin1(m_file.numberField);
    qint64 expected = 1;
    for (bool more = Table.first(); more; more = Table.next(), ++expected) {
        if (Table.value(number).toLongLong() != expected)
            throw EFieldLayout(QStringLiteral("The %1 must be numbered 1 to %2 without a gap, one row each")
                                   .arg(QString::fromLatin1(m_file.rows))
                                   .arg(Table.recordCount()));
    }
}

int RowFileStream::NextBlock(tEcrPrgSharp& prg, const FramingPolicy& policy, QByteArray& Buf, int start)
{
    if (m_sentChars >= m_sending.size())
        return 0;
    const int chars = int(std::min<qint64>(m_file.blockChars, m_sending.size() - m_sentChars));
    CheckSpan(Buf, start, chars);
    std::copy_n(m_sending.cbegin() + m_sentChars, chars, Buf.begin() + start);
    const bool last = m_sentChars + chars >= m_sending.size();
    BlockFraming::WriteSettingHead(prg, policy, Buf, m_sentChars / 2, chars / 2, last);
    m_sentChars += chars;
    return start + chars;
}

void RowFileStream::Take(const QByteArray& Buf, int Pos, int chars)
{
    if (chars <= 0)
        return;
    CheckSpan(Buf, Pos, chars);
    m_received += Buf.mid(Pos, chars);
}

void RowFileStream::WriteRows(db::Table& Table, const StoreRow& storeRow)
{
    const QByteArray file = std::exchange(m_received, {});
    const QString number = QString::fromLatin1(m_file.numberField);
    int row = 0;
    for (qint64 at = 0; at + m_file.rowChars <= file.size(); at += m_file.rowChars) {
        Table.append();
        Table.setValue(number, ++row);
        storeRow(Table, file.mid(at, m_file.rowChars));
        Table.post();
    }
}

} // namespace sharp
