#pragma once

#include "models/common/func_key_editor.h"
#include "models/common/func_key_table_base.h"
#include "models/sharp450/tecr_prg_sharp450.h"

namespace sharp {
class FuncKeyMap;
}

// "Function Keys" of the 450: one setting file of its 40 function keys, 318 characters of
// records in key order (14, 10, 8, 2 or 6 characters a key), one row a key holding its record
// as hex text in the first characters of "Options" (the rest "0"). The file travels in one data
// block behind a head of byte address, byte count (009F) and last-block mark. The register's
// file has a place for each key 1 to 40 and no other: a table that is not one row for each of
// them is not sent. A receive that brings less than the whole file fails and the table keeps its
// keys. A new table is empty: the keys come from the register.
class tEcrPrgSharp450FunctionKey : public sharp::FuncKeyTable<tEcrPrgSharp450>
{
    KV_OBJECT(tEcrPrgSharp450FunctionKey, tEcrPrgSharp450)
public:
    static constexpr int kKeys = 40;
    static constexpr int kFileChars = 318;
    static constexpr int kOptionsChars = 14;

    tEcrPrgSharp450FunctionKey();

    const db::TableDef& tableDef() const override;

    static const sharp::FuncKeyFile& File();
    // The 31 keys of the editor: their dialogs and titles.
    static const sharp::FuncKeyMap& Map();

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// The 31 keys of the 450's editor: 1 to 20, 23 to 27 and 31 to 36.
class TdmEcrPrgSharp450FunctionKey : public sharp::FuncKeyModule
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp450FunctionKey(QObject* owner = nullptr);

protected:
    QString NoRowText(const TFunctionKey& key) const override;
};

// The list of the function keys in key order; "Maintain" (or a double click) opens the chosen
// key's dialog.
class TfrmEcrPrgSharp450FunctionKey : public sharp::FuncKeyListForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp450FunctionKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                  ui::TableModel* Source = nullptr);
};

// The table class, its list form and the key dialogs, with their registries.
void registerSharp450FunctionKeys();
