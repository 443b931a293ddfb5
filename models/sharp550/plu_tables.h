#pragma once

#include "models/common/changes_only.h"
#include "models/common/sale_pricing.h"
#include "models/sharp550/described_table.h"

#include <optional>

// "PLU" of the 550, file 17, on the described base.
//
// While a sale list runs (its begin and end, date and time, both included) the PLU goes out at
// the list's sale price, its "DtModified" moved five minutes past the send (sharp::SalePricing),
// so that the first "PLU Changes Only" after the sale gives the register its regular price.
class tEcrPrgSharp550PLU : public tEcrPrgSharp550Described
{
    KV_OBJECT(tEcrPrgSharp550PLU, tEcrPrgSharp550Described)
public:
    static constexpr const char* kPluClass = "tEcrPrgSharp550PLU";
    static constexpr const char* kAppendClass = "tEcrPrgSharp550PluAppend";
    static constexpr const char* kSaleListClass = "tEcrPrgSharp550PLUSale";

    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    void AfterFileFromTbl(const QString& workFile) override;
    void SendEnded() override; // the sale-priced PLUs are stamped again from the send's end

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // The sale price of a list running now, else the row's.
    qint64 PriceCents(db::Table& Table) override;

    sharp::SalePricing& Sale() { return m_sale; }

private:
    sharp::SalePricing m_sale{kSaleListClass};
};

// "PLU Append": every PLU, for the register to add to its file or change.
class tEcrPrgSharp550PluAppend : public tEcrPrgSharp550PLU
{
    KV_OBJECT(tEcrPrgSharp550PluAppend, tEcrPrgSharp550PLU)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
    QString GetTableName() const override; // "tEcrPrgSharp550Plu": the PLU program's table

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "PLU Changes Only": the rows whose "DtModified" is later than every send of the table ("PLU",
// "PLU Append" and this) and its last receive, and the rows a sale list running now names, at
// their sale price.
class tEcrPrgSharp550PluCO : public sharp::SaleListChangesOnly<tEcrPrgSharp550PluAppend>
{
    KV_OBJECT(tEcrPrgSharp550PluCO, tEcrPrgSharp550PluAppend)
protected:
    const sharp::ProgramSpec& Spec() const override;
    sharp::TransferRule Transfers() const override;
    sharp::SaleListRule SaleLists() const override;
};

// The PLU of the RAC1F ROM: the 550's record and 72 characters more after the descriptor, sent
// as "0". In its own table.
class tEcrPrgSharp550PLURAC1F : public tEcrPrgSharp550PLU
{
    KV_OBJECT(tEcrPrgSharp550PLURAC1F, tEcrPrgSharp550PLU)
public:
    static constexpr int kTailChars = 72;

    qint32 GetPrgRecSize() const override; // descriptor width + 94
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
};

// "PLU Sale": named, dated sale lists of the PLUs, kept on the PC alone (edited, never sent or
// received). Their items are a text (sharp::SaleListText) in "List Items".
class tEcrPrgSharp550PLUSale : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550PLUSale, tEcrPrgSharp550)
public:
    const db::TableDef& tableDef() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
};
