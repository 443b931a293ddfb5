#pragma once

#include "models/sharp3300/key_size_table.h"
#include "models/sharp770/tecr_prg_sharp770.h"

// "Link PLU Table" of the 770: per link table number up to five PLUs sold together; 30 records
// a block at most.
class tEcrPrgSharp770LnkPLUTbl : public tEcrPrgSharp770
{
    KV_OBJECT(tEcrPrgSharp770LnkPLUTbl, tEcrPrgSharp770)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Z Counters" of the 770: the register's thirteen reset counters, read before resetting
// reports and by the report bases for a poll's Z counter. Received and shown, never sent. The
// counters are placed by their field's position in the table, four digits each.
class tEcrPrgSharp770ZCounts : public tEcrPrgSharp770
{
    KV_OBJECT(tEcrPrgSharp770ZCounts, tEcrPrgSharp770)
public:
    // A new table holds one row whose counters are all blank.
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Key Size Table" of the 770: the 3300's record (the key-size switch and the window size) under
// the 770's class name, edited in the 3300's key-size form, framed as every 770 table is.
// Registered, in no new machine's list. A window size beyond the register's byte is refused,
// never sent as its low byte.
class tEcrPrgSharp770KeySizeTable : public tEcrPrgSharp3300KeySizeTable
{
    KV_OBJECT(tEcrPrgSharp770KeySizeTable, tEcrPrgSharp3300KeySizeTable)
public:
    sharp::FramingPolicy Framing() const override; // tEcrPrgSharp770::Policy()
};
