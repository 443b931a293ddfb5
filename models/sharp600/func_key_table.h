#pragma once

#include "models/common/func_key_editor.h"
#include "models/common/func_key_table_base.h"
#include "models/sharp600/tecr_prg_sharp600.h"

namespace sharp {
class FuncKeyMap;
}

// "Function Keys" of the 600: the register's one file of its 82 function keys, 4014 characters
// of records in key order, one row a key. A key's record is kept untouched as hex text in
// "Options" (padded with "0" to 30 characters); the percent and discount keys (1 to 10) keep
// their first 20 or 16 characters there and their two lists of ten PLUs in "PLU1" and "PLU2".
// The key dialogs decode them.
//
// The register delivers the file as four data blocks of 990 characters and one of 84 (a tail of
// 30 the PC does not read); the PC sends it as 990, 990, 990, 990 and 54. A receive that brings
// less than the whole delivery, or a block short of its share, fails and the table keeps its
// keys. A new table holds keys 1 to 82 with records of "0"; a send refuses a table that is not
// one row for each key.
class tEcrPrgSharp600FuncKeys : public sharp::FuncKeyTable<tEcrPrgSharp600>
{
    KV_OBJECT(tEcrPrgSharp600FuncKeys, tEcrPrgSharp600)
public:
    static constexpr int kKeys = 82;
    static constexpr int kFileChars = 4014;
    static constexpr int kReceivedChars = 4044;
    static constexpr int kOptionsChars = 30;
    static constexpr int kPluListChars = 140;

    tEcrPrgSharp600FuncKeys();

    const db::TableDef& tableDef() const override;

    static const sharp::FuncKeyFile& File();
    // The keys of the editor: their dialogs and titles.
    static const sharp::FuncKeyMap& Map();

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// The 57 keys of the 600's editor: those of the 82 that have a dialog.
class TdmEcrPrgSharp600FuncKeys : public sharp::FuncKeyModule
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp600FuncKeys(QObject* owner = nullptr);

    // The dialog class of a key number; empty for a number without one.
    static QString DialogClassOf(int keyNumber);
};

// The list of the function keys by title; "Maintain" (or a double click) opens the chosen key's
// dialog.
class TfrmEcrPrgSharp600FuncKeys : public sharp::FuncKeyListForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp600FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                               ui::TableModel* Source = nullptr);
};

// The table class, its list form and the 600's key dialogs, with their registries.
void registerSharp600FuncKeys();
