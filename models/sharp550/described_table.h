#pragma once

#include "models/sharp550/tecr_prg_sharp550.h"

#include <QDateTime>

#include <optional>

// A 550 file of items with a descriptor (PLUs, departments): a record whose size is the sum of
// the 16 widths of the register's allocation of the file, both ways, so that a table saved and
// sent again gives the register its own bytes. The fields lie in the first 22 characters, the
// descriptor after them in the width of field 4; what lies past it goes back as the register
// sent it. "Price" travels as six digits of cents, rounded half-even. A receive stamps its rows
// a minute before it began, so that they do not count as changes.
class tEcrPrgSharp550Described : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550Described, tEcrPrgSharp550)
public:
    static constexpr int kFixedChars = 22;
    static constexpr int kDescriptorField = 4;
    static constexpr int kPriceAt = 16;

    qint32 GetPrgRecSize() const override; // the sum of the 16 widths
    // A record too short for the fields is refused before one is read or written.
    QString WidthsRefusal() const override;
    bool RecordSizeFollowsAllocation() const override; // true
    // "Price", in its register digits.
    std::optional<tEcrFieldRange> GetFieldRange(const QString& field) const override;

    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void BeforeFileToTbl(db::Table& Table) override;
    void EndOfFileToTbl(db::Table& Table) override;

protected:
    // "Descriptor" and "Price".
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
    // The cents "Price" goes out at: the row's here, cut toward zero.
    virtual qint64 PriceCents(db::Table& Table);
    // Characters of the descriptor the table keeps: the register's width, at most 16 letters.
    int DescriptorChars() const;
    // Writes "0" over the `chars` characters after the descriptor of the record at `start`.
    void ZeroAfterDescriptor(QByteArray& Buf, int start, int chars) const;

private:
    std::optional<QDateTime> m_receiveStamp;
};
