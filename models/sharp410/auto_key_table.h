#pragma once

#include "models/common/auto_key_form.h"
#include "models/common/row_file.h"
#include "models/sharp410/tecr_prg_sharp410.h"

#include <QString>

// "Auto Key" of the 410 and 420: each auto key ("Auto Key Num") a sequence of 50 key codes,
// "Soft Key 1" to "Soft Key 50". The register's record is one character: a key is 200 of them,
// the 50 codes in four hex characters each, and the first code 0 ends the sequence (it and every
// later code go as FFFF, and FFFF reads back as 0 to the key's end). A send covers keys 1 to the
// highest number, a key without a row going empty; a receive writes one row for each whole key,
// numbered in the order received.
class tEcrPrgSharp410AutoKey : public sharp::RowFileTable<tEcrPrgSharp410>
{
    KV_OBJECT(tEcrPrgSharp410AutoKey, tEcrPrgSharp410)
public:
    static constexpr int kSteps = 50;
    static constexpr int kKeyChars = 200;
    // "Soft Key n".
    static QString SoftKeyName(int n);

    tEcrPrgSharp410AutoKey();

    const db::TableDef& tableDef() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    QByteArray RowText(db::Table& Table) override;
    void StoreRow(db::Table& Table, const QByteArray& text) override;
};

class tEcrPrgSharp420AutoKey : public tEcrPrgSharp410AutoKey
{
    KV_OBJECT(tEcrPrgSharp420AutoKey, tEcrPrgSharp410AutoKey)
};

// "Auto Key": the 50 keys of a sequence ("Key 1" to "Key 50"), each chosen from the register's
// named keys, "Direct Key 1" to "Direct Key 68" and "INHIBIT". A code the list lacks shows as
// "Code" and its hex digits and goes back unchanged. Accepting the row ends the sequence at its
// first inhibited key: every key after it is stored inhibited (0), as the register reads it.
class TFrmEcrPrgSharp410AutoKey : public sharp::AutoKeyStepsForm
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410AutoKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // The names of the key list and their codes, in the order the lists offer them.
    static const QStringList& KeyNames();
    static const QVariantList& KeyCodes();
};

// The table classes, the record form and the landscape listing ("TFrmEcrPrgSharp410AutoKeyQr").
void registerSharp410AutoKeys();
