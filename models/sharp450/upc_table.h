#pragma once

#include "models/common/changes_only.h"
#include "models/common/sale_pricing.h"
#include "models/sharp450/tecr_prg_sharp450.h"

#include <QDateTime>

#include <optional>

// The 450's UPC/EAN items, register file 49: the item code (fourteen digits: a prefix telling
// the kind of bar code, then the code), 18 characters of fixed fields, then the areas whose
// widths the register allocates: the last purchase date (field 2: 4 characters or none), the
// prices (field 3: 6 characters for one price, 18 for three), the descriptor (field 4) and the
// further fields 5 to 15, which go back as the register sent them. Encoder and decoder both
// place the areas by the widths of the transfer in hand; other widths of fields 2 and 3 are
// refused.
//
// Sale lists of today give an item its sale price as for the PLUs; its "DtModified" then moves
// five minutes past the send, so that the next "UPC/EAN Changes Only" send, once the sale is
// over, gives the register the regular price again.
class tEcrPrgSharp450UPCEAN : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450UPCEAN, tEcrPrgSharp450)
public:
    static constexpr const char* kUpcClass = "tEcrPrgSharp450UPCEAN";
    static constexpr const char* kAppendClass = "tEcrPrgSharp450UPCAppend";
    static constexpr const char* kChangesOnlyClass = "tEcrPrgSharp450UPCCO";
    static constexpr const char* kSaleClass = "tEcrPrgSharp450UPCSale";
    static constexpr int kFixedChars = 32;
    static constexpr int kDateField = 2;
    static constexpr int kPricesField = 3;
    static constexpr int kDescriptorField = 4;

    // 32 + the register's widths of fields 2 to 15.
    qint32 GetPrgRecSize() const override;
    bool RecordSizeFollowsAllocation() const override; // true
    QString WidthsRefusal() const override;
    // The three prices: six digits of cents each.
    std::optional<tEcrFieldRange> GetFieldRange(const QString& field) const override;

    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    // A value the register cannot hold names the item it belongs to.
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void BeforeFileToTbl(db::Table& Table) override;
    void EndOfFileToTbl(db::Table& Table) override;
    void AfterFileFromTbl(const QString& workFile) override;
    void SendEnded() override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

    sharp::SalePricing& Sale();

private:
    // Where the record's areas lie under the current widths, from the record's start.
    int priceAt() const;
    int descriptorAt() const;
    bool threePrices() const;

    std::optional<sharp::SalePricing> m_sale;
    std::optional<QDateTime> m_receiveStamp; // of the receive in hand
};

// "UPC/EAN Append": every item, sent for the register to add to or change in its file. Its
// header states widths 8 and 9 as 0, and its records are shorter by them.
class tEcrPrgSharp450UPCAppend : public tEcrPrgSharp450UPCEAN
{
    KV_OBJECT(tEcrPrgSharp450UPCAppend, tEcrPrgSharp450UPCEAN)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
    QString GetTableName() const override; // the UPC/EAN program's table
    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "UPC/EAN Changes Only": the items changed since the last transfer of the table ("UPC/EAN",
// "UPC/EAN Append" and this sent, "UPC/EAN" received) and every item a sale list of today
// names, at most 992 characters of records a block.
class tEcrPrgSharp450UPCCO : public sharp::SaleListChangesOnly<tEcrPrgSharp450UPCAppend>
{
    KV_OBJECT(tEcrPrgSharp450UPCCO, tEcrPrgSharp450UPCAppend)
public:
    static constexpr int kChangesBlockChars = 992;

    sharp::FramingPolicy Framing() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    sharp::TransferRule Transfers() const override;
    sharp::SaleListRule SaleLists() const override;
};

// "UPC/EAN Sale": dated sale lists of UPC/EAN items, kept on the PC only. An item of a list
// names a code, so it applies to every type of that code.
class tEcrPrgSharp450UPCSale : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450UPCSale, tEcrPrgSharp450)
public:
    const db::TableDef& tableDef() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "UPC/EAN Link": register file 54, a bar code linked to up to five PLUs, 44 characters a record.
class tEcrPrgSharp450UPCEANLink : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450UPCEANLink, tEcrPrgSharp450)
public:
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
