#pragma once

#include "models/common/func_key_editor.h"
#include "models/common/func_key_table_base.h"
#include "models/sharp770/tecr_prg_sharp770.h"

namespace sharp770 {
// The 770's function-key file and the dialogs and titles of its editor.
extern const sharp::KeyStreamKeys kFuncKeys;
} // namespace sharp770

// "Function Keys" of the 770: the register's one file of its 69 function keys, 3150 characters
// of records in key order, one row a key holding its record untouched as hex text in
// "Options"; the key dialogs decode it. The register delivers the file as four data blocks of
// 990 characters (the last padded); the PC sends it as 990, 990, 990 and 180. Saved from the
// register and edited, never offered for sending.
//
// A new table holds every key with a record of "0", so that the editor and a send find the
// keys where the register keeps them; a send refuses a table that is not one row for each key.
// A receive that brings less than the whole file, or a block short of its share, fails and the
// table keeps its keys.
class tEcrPrgSharp770FuncKeys : public sharp::KeyStreamFuncKeyTable<tEcrPrgSharp770, sharp770::kFuncKeys>
{
    KV_OBJECT(tEcrPrgSharp770FuncKeys, tEcrPrgSharp770)
public:
    static constexpr int kKeys = 69;

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// The 67 keys of the 770 editor: 1 to 69 but 23 and 24, which have no dialog.
class TdmEcrPrgSharp770FuncKeys : public sharp::FuncKeyModule
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp770FuncKeys(QObject* owner = nullptr);

    // The dialog class of a key number; empty for a number without one.
    static QString DialogClassOf(int keyNumber);
};

class TfrmEcrPrgSharp770FuncKeys : public sharp::FuncKeyListForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp770FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The table class, its list form and the 770's key dialogs, with their registries.
void registerSharp770FuncKeys();
