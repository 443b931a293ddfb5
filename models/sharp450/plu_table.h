#pragma once

#include "models/common/changes_only.h"
#include "models/common/sale_pricing.h"
#include "models/sharp450/tecr_prg_sharp450.h"

#include <QDateTime>

#include <optional>

// The 450's PLUs, register file 17: 26 characters of fixed fields, then the descriptor and the
// further fields whose widths the register allocates (fields 4 to 15); the characters past the
// descriptor go back as the register sent them.
//
// While a sale list of today names a PLU (its days, not its hours, decide), the PLU goes out at
// the list's sale price, cut to cents; its "DtModified" then moves five minutes past the send, so
// that the next "PLU Changes Only" send, once the sale is over, gives the register the regular
// price again. A receive stamps its rows a minute before the receive began.
class tEcrPrgSharp450PLU : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450PLU, tEcrPrgSharp450)
public:
    static constexpr const char* kPluClass = "tEcrPrgSharp450PLU";
    static constexpr const char* kChangesOnlyClass = "tEcrPrgSharp450PluCO";
    static constexpr const char* kSaleClass = "tEcrPrgSharp450PLUSale";
    static constexpr int kFixedChars = 26;
    static constexpr int kDescriptorField = 4;

    // 26 + the register's widths of fields 4 to 15.
    qint32 GetPrgRecSize() const override;
    bool RecordSizeFollowsAllocation() const override; // true
    // "Price": six digits of cents.
    std::optional<tEcrFieldRange> GetFieldRange(const QString& field) const override;

    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    // A value the register cannot hold names the PLU it belongs to.
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void BeforeFileToTbl(db::Table& Table) override;
    void EndOfFileToTbl(db::Table& Table) override;
    void AfterFileFromTbl(const QString& workFile) override;
    void SendEnded() override; // the sale-priced PLUs are stamped again from the send's end

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

    sharp::SalePricing& Sale();

private:
    std::optional<sharp::SalePricing> m_sale;
    std::optional<QDateTime> m_receiveStamp; // of the receive in hand
};

// "PLU Append": every PLU, sent for the register to add to or change in its file. The model
// lists it nowhere; it is the parent of "PLU Changes Only".
class tEcrPrgSharp450PLUAppend : public tEcrPrgSharp450PLU
{
    KV_OBJECT(tEcrPrgSharp450PLUAppend, tEcrPrgSharp450PLU)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
    QString GetTableName() const override; // "tEcrPrgSharp450Plu": the PLU program's table

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "PLU Changes Only": the PLUs changed since the last transfer of the table ("PLU" and this
// sent, "PLU" received) and every PLU a sale list of today names, at most 992 characters of
// records a block.
class tEcrPrgSharp450PluCO : public sharp::SaleListChangesOnly<tEcrPrgSharp450PLUAppend>
{
    KV_OBJECT(tEcrPrgSharp450PluCO, tEcrPrgSharp450PLUAppend)
public:
    static constexpr int kChangesBlockChars = 992;

    sharp::FramingPolicy Framing() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    sharp::TransferRule Transfers() const override;
    sharp::SaleListRule SaleLists() const override;
};

// "PLU Sale": named, dated sale lists of PLUs, kept on the PC only (edited, never sent or
// saved). Their items are a text (sharp::SaleListText) in "List Items".
class tEcrPrgSharp450PLUSale : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450PLUSale, tEcrPrgSharp450)
public:
    const db::TableDef& tableDef() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
};
