#pragma once

#include "models/common/row_file.h"
#include "models/common/typed_direct_key.h"
#include "models/sharp410/tecr_prg_sharp410.h"

// "Direct Key" of an RCC1A 410: what each direct key enters, by "Type": nothing (0), a department
// (1, "Code1", 1 to 99 as the register gives it back) or up to three PLU codes (2, "Code1" to
// "Code3", six digits each). A key is three slots of six characters, numbered by its place in the
// file. A type the register does not know, or a code its slot cannot hold, is refused: nothing of
// the table is sent. A new table is empty until the keys are received.
class tEcrPrgSharp410DirectKey : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410DirectKey, tEcrPrgSharp410)
public:
    using KeyType = sharp::typedkey::KeyType;
    static constexpr int kSlots = 3;

    // The slots of a key on this ROM.
    virtual const sharp::typedkey::Rules& Rules() const;
    // The largest code a slot holds.
    qint64 HighestCode() const;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

class tEcrPrgSharp420DirectKey : public tEcrPrgSharp410DirectKey
{
    KV_OBJECT(tEcrPrgSharp420DirectKey, tEcrPrgSharp410DirectKey)
};

// "Direct Key" of an RCC2A register: the same keys with codes of up to fourteen digits, 42
// characters a key, sent and received as one stream of characters that the blocks cut wherever
// they fall. A send covers keys 1 to the highest "Number", a key without a row going inhibited; a
// receive writes one row for each whole key.
class tEcrPrgSharp410DirectKey2A : public sharp::RowFileTable<tEcrPrgSharp410DirectKey>
{
    KV_OBJECT(tEcrPrgSharp410DirectKey2A, tEcrPrgSharp410DirectKey)
public:
    static constexpr int kKeyChars = 42;

    tEcrPrgSharp410DirectKey2A();

    const sharp::typedkey::Rules& Rules() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420DirectKey2A : public tEcrPrgSharp410DirectKey2A
{
    KV_OBJECT(tEcrPrgSharp420DirectKey2A, tEcrPrgSharp410DirectKey2A)
};

// The record form of either ROM's direct keys: "Key Type" and the three "Key Code" edits, each
// taking the codes the program's slots hold.
class TfrmEcrPrgSharp410DirectKey : public sharp::TypedDirectKeyForm
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The table classes, the record form and the listing ("TFrmEcrPrgSharp410DirectKeyQr").
void registerSharp410DirectKeys();
