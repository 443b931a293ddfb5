#pragma once

#include "models/common/stack_report_form.h"
#include "models/sharp410/tecr_prg_sharp410.h"

// "Stack Report": the list of reports the register prints one after the other on one key, its
// 142 characters kept as they are in "Data" and sent back so; the edit form reads the list with
// the report names this class gives. A "Data" that is empty or short goes out as the list it
// holds followed by "F", the register's empty memory: an empty one is the empty list.
class tEcrPrgSharp410StackReport : public tEcrPrgSharp410, public sharp::StackListProgram
{
    KV_OBJECT(tEcrPrgSharp410StackReport, tEcrPrgSharp410)
public:
    static constexpr int kDataChars = 142;

    // 70 bytes of memory; the 410's fourteen reports, "PLU", "PLU Stock", "PLU Price Category",
    // "Hourly Sales" and "PBLU" with ranges of six digits.
    static const sharp::StackListSpec& Reports410();
    const sharp::StackListSpec& StackList() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// The RCC2A's table: the same, in a table of its own.
class tEcrPrgSharp410StackReport2A : public tEcrPrgSharp410StackReport
{
    KV_OBJECT(tEcrPrgSharp410StackReport2A, tEcrPrgSharp410StackReport)
};

class tEcrPrgSharp420StackReport : public tEcrPrgSharp410StackReport
{
    KV_OBJECT(tEcrPrgSharp420StackReport, tEcrPrgSharp410StackReport)
};

class tEcrPrgSharp420StackReport2A : public tEcrPrgSharp410StackReport2A
{
    KV_OBJECT(tEcrPrgSharp420StackReport2A, tEcrPrgSharp410StackReport2A)
};

// Registers the four classes and the edit form.
void registerSharp410StackReport();
