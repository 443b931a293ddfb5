#pragma once

#include "models/common/changes_only.h"
#include "models/common/sale_pricing.h"
#include "models/sharp3300/tecr_prg_sharp3300.h"

#include <optional>
#include <span>
#include <vector>

// The PLU table of the 3300, whose codec the 3301 and 770 PLU tables reuse: one row per item
// sold. The register's record is 80 characters of fixed fields, then four areas whose widths the
// register's file allocation gives (fields 3, 4, 6 and 20 of its PLU file): prices (6
// characters each), names, stock (sent only when it is 16 characters) and key texts. A name
// area of 32 characters or less holds one name of its width L, a wider one five names of a
// fifth each; a key text takes 32 characters when a name does, else twice a name's.
//
// While a sale list runs, the first price sent is the list's sale price (the sale pricing the
// 750 shares); the PLU's "DtModified" then moves five minutes past the send, so that the next
// "changes only" send, after the sale, sends the regular price again. A receive stamps every row
// a minute before the receive, so that rows edited afterwards count as changed.
class tEcrPrgSharp3300PLU : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300PLU, tEcrPrgSharp3300)
public:
    static constexpr int kFixedChars = 80;
    static constexpr int kPriceChars = 6;
    static constexpr int kStockAreaChars = 16;
    static constexpr int kTwoNameChars = 32; // a name of a two-name record

    // Receive pattern 0B400100 (option 9); widths: prices 6, names 32, stock 16, key texts 32.
    tEcrPrgSharp3300PLU();
    ~tEcrPrgSharp3300PLU() override;

    // 80 + the register's widths of fields 3, 4, 6 and 20 (166 with the defaults).
    qint32 GetPrgRecSize() const override;
    qint32 GetMaxRecsInBlk() const override; // 1000 div the record size
    bool HdrIncludesField20() const override; // true
    bool RecordSizeFollowsAllocation() const override; // true
    // "Stock" follows "Fractional Quantity"; a two-name record holds none the PC reads.
    bool ScalesQuantities() const override { return !TwoNameRecord(); }

    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void BeforeFileToTbl(db::Table& Table) override;
    void EndOfFileToTbl(db::Table& Table) override;
    void AfterFileFromTbl(const QString& workFile) override;
    void SendEnded() override; // the sale-priced PLUs are stamped from the send's end

    // The prices and the stock as the 750 keeps them; "Minimum Stock" by its field kind.
    std::optional<tEcrFieldRange> GetFieldRange(const QString& field) const override;

    // Hex characters of one name (L) and of one key text (K) under the current widths.
    int NameChars() const;
    int KeyTextChars() const;

    // The machine's programs of its PLU table, by class name: the PLU program (whose rows a sale
    // price stamps), "PLU Append", "PLU Changes Only" and the sale lists. A family names its own.
    struct Programs
    {
        const char* plu;
        const char* append;
        const char* changesOnly;
        const char* saleLists;
        int saleItemLines = sharp::kSaleItemLines; // lines an item of those lists takes
    };
    virtual Programs PluPrograms() const;

    // The area of texts after the stock: which fields (numbered 1 to `count` after `field`), how
    // many characters the allocation gives it and how many each text takes. The 3300's key texts.
    struct TextArea
    {
        const char* field;
        int chars;
        int eachChars;
        int count = 5;
    };
    virtual TextArea Texts() const;

    // What lies around the areas in a family's record: the fixed part before the prices, how
    // many prices and names the areas hold at most (a name area wider than two names' holds
    // `names` names of its width div `names`), whether the first price goes out cut to cents
    // rather than rounded, and whether a one-byte "CVM Character" lies between the stock and
    // the texts. That byte has its place whatever width the allocation gives its field; it
    // and the texts after it are read and written only where the record has room for them.
    // The 3300's: 80 characters, five prices, five names, no CVM character.
    struct AreaForm
    {
        int fixedChars = kFixedChars;
        int prices = 5;
        int names = 5;
        bool truncatesFirstPrice = false;
        bool cvmCharacter = false;
        // A name shorter than its field ends with one code-0 character and blanks after it, as
        // the register pads its own; else code-0 characters fill it.
        bool namesPadWithBlanks = false;
        // The width of field 6 that puts the stock into the record (any other leaves it out),
        // and whether "Minimum Stock" follows "Stock" there: the record then takes 16
        // characters after the names, else the 8 of "Stock" alone.
        int stockWidth = kStockAreaChars;
        bool minimumStock = true;
    };
    virtual AreaForm Areas() const;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

    // Whether the record after the prices holds two names of 16 characters and nothing else the
    // PC reads (the 3301 RBE2E's PLU file), whatever the allocation's widths: the rest of the
    // record goes back as the register sent it.
    virtual bool TwoNameRecord() const;

    // The scale of "Minimum Stock" in the stock area (none: the stock's own), and whether it
    // carries a sign: the 3300 sends ten-thousandths without one.
    struct MinimumStockForm
    {
        std::optional<int> places;
        bool isSigned;
    };
    virtual MinimumStockForm MinimumStock();
    // "DtModified" and "DtAdded" of a received row.
    virtual QDateTime ReceiveStamp() const;

    // The register record's fields in table order, as a family's variant of the record names
    // them: the 3300's, or the 770's with "Repeat Round", a third kitchen printer and its own
    // texts in place of the key texts.
    struct RecordVariant
    {
        const char* const* texts; // the five text fields
        bool repeatRound;
        bool thirdPrinter;
    };
    static std::vector<sharp::RecordField> PluRecordFields(const RecordVariant& variant);
    static std::span<const IndexSpec> RecordIndexes();

    bool Fractional();
    sharp::SalePricing& Sale();

private:
    // The areas after the fixed part, at `start` (the record's first character).
    void encodePrices(QByteArray& Buf, int start, db::Table& Table);
    void decodePrices(db::Table& Table, const QByteArray& Buf, int start) const;
    void encodeAreas(QByteArray& Buf, int start, db::Table& Table);
    void decodeAreas(db::Table& Table, const QByteArray& Buf, int start);
    void encodeTwoNames(QByteArray& Buf, int start, db::Table& Table) const;
    void decodeTwoNames(db::Table& Table, const QByteArray& Buf, int start) const;
    // The places of a stock figure (sharp::StockPlaces).
    int stockPlaces(bool zero);

    std::optional<bool> m_fractional;
    // The stamp of the save in hand, taken when it starts: every row of one save carries the
    // same. Outside a save each decoded row is stamped as it is decoded.
    std::optional<QDateTime> m_receiveStamp;
    std::optional<sharp::SalePricing> m_sale;
};

// "PLU Append": the PLU table, sent for the register to add to its file; it ends the keyboard
// send chain.
class tEcrPrgSharp3300PluAppend : public tEcrPrgSharp3300PLU
{
    KV_OBJECT(tEcrPrgSharp3300PluAppend, tEcrPrgSharp3300PLU)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
    QString GetTableName() const override; // "tEcrPrgSharp3300Plu": the PLU program's table
    const TClass* NextPrgClass() override; // ends the owner's keyboard send chain; none

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "PLU Changes Only": the PLUs changed since the last transfer of the table by any of the PLU
// programs (sends of "PLU", "PLU Append" and this, receives of "PLU"), and the PLUs a sale list
// of today names: their sale price when the list runs now, else their regular one.
class tEcrPrgSharp3300PluCO : public sharp::SaleListChangesOnly<tEcrPrgSharp3300PluAppend>
{
    KV_OBJECT(tEcrPrgSharp3300PluCO, tEcrPrgSharp3300PluAppend)
protected:
    const sharp::ProgramSpec& Spec() const override;
    sharp::TransferRule Transfers() const override;
    sharp::SaleListRule SaleLists() const override;
};

// "PLU Sale": named sale lists with their begin and end, edited only (never sent or saved).
// Their items are a text (sharp::SaleListText) in "List Items".
class tEcrPrgSharp3300PLUSale : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300PLUSale, tEcrPrgSharp3300)
public:
    const db::TableDef& tableDef() const override;
    void InitNewTable(db::Table& Table) override; // the lists start empty

protected:
    const sharp::ProgramSpec& Spec() const override;
};
