#pragma once

#include <QByteArray>
#include <QString>

namespace sharp {

// EFieldLayout when the Len characters at Pos do not lie inside Buf.
void CheckSpan(const QByteArray& Buf, int Pos, int Len);

// A register file that comes in data blocks and is taken only whole (the function keys, the
// 600's in-line preset): each block's characters are gathered in order until the file has its
// length; a file cut short is refused, so the table keeps what it had.
class FileGathering
{
public:
    // `fileChars` characters in all (0: as many as the blocks bring). With `fixedShares`, data
    // block n must bring exactly characters n x blockChars onwards (the last block the rest);
    // otherwise a block gives what its length says. `what` names the file and `kept` what the
    // table keeps in the refusal.
    FileGathering(int fileChars, int blockChars, bool fixedShares, QString what, QString kept);

    void Start() { m_received.clear(); }
    // The characters of data block `index` (0 for the first): `chars` of them from Buf at Pos.
    // Blocks after a whole file add nothing. ERecMismatch when a block falls short of its share,
    // EFieldLayout when the characters lie outside Buf.
    void Take(int index, const QByteArray& Buf, int Pos, int chars);
    // The file gathered, and a new start; ERecMismatch when it is cut short.
    QByteArray TakeWhole();

private:
    QString cutShort(qint64 got) const;

    int m_fileChars;
    int m_blockChars;
    bool m_fixedShares;
    QString m_what;
    QString m_kept;
    QByteArray m_received;
};

} // namespace sharp
