#pragma once

#include "models/common/changes_only.h"
#include "models/common/sale_pricing.h"
#include "models/sharp750/tecr_prg_sharp750.h"
#include "platform/base/decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class tEcr;
class tEcrPrg;

// The PLU table of the 750: one row per item sold, with up to five prices and names, its
// department, taxes, groups, kitchen printers and stock. The register's record is 78 characters
// of fixed fields, then three sections whose widths the register's file allocation gives
// (fields 3, 4 and 6 of its PLU file): prices, names and stock. A name section of 32 characters
// or less holds one name; a wider one five names of a fifth each. The stock section is sent
// only when it is 16 characters.
//
// While a sale list runs, the first price sent is the list's sale price; the sent PLU's
// "DtModified" then moves five minutes past the send, so that the next "changes only" send,
// after the sale, sends the regular price again.
//
// This class is in no model's list: the machines hold the four classes below on its table.
class tEcrPrgSharp750PLU : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750PLU, tEcrPrgSharp750)
public:
    static constexpr int kFixedChars = 78;
    static constexpr int kPriceChars = sharp::kPluPriceChars;
    static constexpr int kStockSectionChars = 16;
    static constexpr const char* kSaleListClass = "tEcrPrgSharp750PLUSale";
    static constexpr const char* kPluClass = "tEcrPrgSharp750PLU002";
    static constexpr const char* kAppendClass = "tEcrPrgSharp750PluAppend";

    // Receive pattern 180 (option 9); field widths: prices 6, names 32, stock 16 characters.
    tEcrPrgSharp750PLU();
    ~tEcrPrgSharp750PLU() override;

    QString GetTableName() const override; // "tEcrPrgSharp750PLU"
    // 6 + the register's widths of fields 1, 3, 4 and 6.
    qint32 GetPrgRecSize() const override;

    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // One PLU: number 1, "PLU00001", department 1, every item enabled.
    void InitNewTable(db::Table& Table) override;
    void AfterFileFromTbl(const QString& workFile) override;
    void SendEnded() override; // the sale-priced PLUs are stamped from the send's end
    void BeforeFileToTbl(db::Table& Table) override;
    void EndOfFileToTbl(db::Table& Table) override;
    bool ScalesQuantities() const override { return true; } // "Stock" follows "Fractional Quantity"

    // The sale price a running sale list gives the PLU now: the lists in "List Num" order, the
    // first running list holding the PLU deciding. Nothing without one.
    std::optional<base::Decimal> RunningSalePrice(qint64 pluNumber);

    // The section fields above and "Minimum Stock" (as "Stock"), else the fixed part's.
    std::optional<tEcrFieldRange> GetFieldRange(const QString& field) const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

private:
    // Characters of one name in the name section.
    int NameChars() const;
    void checkRecordSize() const;
    bool fractional();

    std::optional<bool> m_fractional;
    // The stamp of the receive in hand, taken when it starts: every row of one receive carries it.
    std::optional<QDateTime> m_receiveStamp;
    sharp::SalePricing m_sale{kSaleListClass};
};

// The PLU program of the 750 machine lists; others find it by this class name.
class tEcrPrgSharp750PLU002 : public tEcrPrgSharp750PLU
{
    KV_OBJECT(tEcrPrgSharp750PLU002, tEcrPrgSharp750PLU)
};

// "PLU Append": every PLU, sent for the register to add to its file.
class tEcrPrgSharp750PluAppend : public tEcrPrgSharp750PLU
{
    KV_OBJECT(tEcrPrgSharp750PluAppend, tEcrPrgSharp750PLU)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
    QString GetTableName() const override; // "tEcrPrgSharp750Plu": the same table

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "PLU Changes Only": the PLUs changed since the last send of the PLU table by any of the
// three PLU programs (a receive does not count).
class tEcrPrgSharp750PluCO : public sharp::ChangesOnly<tEcrPrgSharp750PluAppend>
{
    KV_OBJECT(tEcrPrgSharp750PluCO, tEcrPrgSharp750PluAppend)
protected:
    const sharp::ProgramSpec& Spec() const override;
    sharp::TransferRule Transfers() const override;
};

// "PLU Sale": named sale lists with their begin and end, edited only. Their items are a text
// (sharp::SaleListText) in "List Items".
class tEcrPrgSharp750PLUSale : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750PLUSale, tEcrPrgSharp750)
public:
    const db::TableDef& tableDef() const override;
    void InitNewTable(db::Table& Table) override; // the lists start empty

    // The sale-list table of every family: "List Num", "List Name", the begin and the end, the
    // items.

protected:
    const sharp::ProgramSpec& Spec() const override;
};
