#pragma once

#include "models/common/func_key_editor.h"
#include "models/common/func_key_table_base.h"
#include "models/sharp410/tecr_prg_sharp410.h"

namespace sharp {
class FuncKeyMap;
}

// "Function Keys" of an RCC1A 410 or 420: one setting area of the register's 41 function keys,
// 346 characters of records in key order (10, 16, 2, 8 or 6 characters a key; the tenders 10),
// one row a key holding its record as hex text in the first characters of "Options" (the rest
// "0"). The area travels in one data block behind a head of byte address, byte count and
// last-block mark. The register's area has a place for each key 1 to 41 and no other: a table
// that is not one row for each of them is not sent. A receive that brings less than the whole
// area fails and the table keeps its keys. A new table is empty: the keys come from the register.
class tEcrPrgSharp410FunctionKey : public sharp::FuncKeyTable<tEcrPrgSharp410>
{
    KV_OBJECT(tEcrPrgSharp410FunctionKey, tEcrPrgSharp410)
public:
    static constexpr int kKeys = 41;
    static constexpr int kOptionsChars = 16;

    tEcrPrgSharp410FunctionKey();

    const db::TableDef& tableDef() const override;

    static const sharp::FuncKeyFile& File();
    // The 40 keys of the editor (all but key 18, whose record goes back as received): their
    // dialogs and titles.
    static const sharp::FuncKeyMap& Map();

protected:
    explicit tEcrPrgSharp410FunctionKey(const sharp::FuncKeyFile& file);
    const sharp::ProgramSpec& Spec() const override;
};

// "Function Keys" of an RCC2A register: the tender keys 18 to 29 carry 12 characters (370 in all).
class tEcrPrgSharp410FunctionKey2A : public tEcrPrgSharp410FunctionKey
{
    KV_OBJECT(tEcrPrgSharp410FunctionKey2A, tEcrPrgSharp410FunctionKey)
public:
    tEcrPrgSharp410FunctionKey2A();

    static const sharp::FuncKeyFile& File();
    // The RCC1A's keys with the RCC2A's tender dialogs.
    static const sharp::FuncKeyMap& Map();

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// The 40 keys of either ROM's editor, each opening its dialog on its row.
class TdmEcrPrgSharp410FunctionKey : public sharp::FuncKeyModule
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp410FunctionKey(const sharp::FuncKeyMap& map, QObject* owner = nullptr);

protected:
    QString NoRowText(const TFunctionKey& key) const override;
};

// The list of an RCC1A register's function keys in key order; "Maintain" (or a double click)
// opens the chosen key's dialog.
class TfrmEcrPrgSharp410FunctionKey : public sharp::FuncKeyListForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp410FunctionKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    TfrmEcrPrgSharp410FunctionKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                  const sharp::FuncKeyMap& map);
};

// The same list of an RCC2A register.
class TfrmEcrPrgSharp410FunctionKey2A : public TfrmEcrPrgSharp410FunctionKey
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp410FunctionKey2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                    ui::TableModel* Source = nullptr);
};

// The table classes, their list forms and the key dialogs (the 450's five among them).
void registerSharp410FunctionKeys();
