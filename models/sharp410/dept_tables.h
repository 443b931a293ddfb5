#pragma once

#include "models/sharp410/tecr_prg_sharp410.h"

#include <QDateTime>

#include <optional>

// "Department" of an RCC1A 410 or 420, register file 1: 90 characters a department, 11 a block.
// The price goes as six digits of cents (a price of more, or of fractions of a cent, is refused
// with its range, never cut). The two 18-digit stretches after the descriptor, which no field
// names, go back as the register sent them (zeros for a new department).
//
// A receive stamps its rows as changed a minute before it began.
class tEcrPrgSharp410Dept : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410Dept, tEcrPrgSharp410)
public:
    void InitFieldWidths() override;

    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void BeforeFileToTbl(db::Table& Table) override;
    void EndOfFileToTbl(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // The descriptor padded with blanks to its 16 letters, as the register keeps it.
    QVariant SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const override;

private:
    std::optional<QDateTime> m_receiveStamp; // of the receive in hand
};

class tEcrPrgSharp420Dept : public tEcrPrgSharp410Dept
{
    KV_OBJECT(tEcrPrgSharp420Dept, tEcrPrgSharp410Dept)
};

// "Department" of an RCC2A register: 92 characters, 10 a block; a byte more after the age limit
// holds the kitchen printer and chit receipt flags.
class tEcrPrgSharp410Dept2A : public tEcrPrgSharp410Dept
{
    KV_OBJECT(tEcrPrgSharp410Dept2A, tEcrPrgSharp410Dept)
public:
    void InitFieldWidths() override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420Dept2A : public tEcrPrgSharp410Dept2A
{
    KV_OBJECT(tEcrPrgSharp420Dept2A, tEcrPrgSharp410Dept2A)
};
