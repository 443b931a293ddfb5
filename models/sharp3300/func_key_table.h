#pragma once

#include "models/common/func_key_editor.h"
#include "models/common/func_key_table_base.h"
#include "models/sharp3300/tecr_prg_sharp3300.h"

namespace sharp3300 {
// The 3300's function-key file and the dialogs and titles of its editor.
extern const sharp::KeyStreamKeys kFuncKeys;
} // namespace sharp3300

// "Function Keys" of the 3300: the register's one file of its 61 function keys, one row a key
// holding the key's record untouched as hex text in "Options"; the key dialogs decode it. The
// file, 3054 characters, travels as a stream of the records in key order cut into data blocks
// of 990 characters behind a head of byte offset, byte count and last-block mark; a record
// runs on across two blocks where it falls (key 49 across the fourth and fifth).
//
// The register's file has a place for each of the 61 keys and no other: a table that is not
// one row for each of them is not sent. A receive that brings less than the whole file, or a
// block short of its share, fails and the table keeps its keys.
class tEcrPrgSharp3300FuncKeys : public sharp::KeyStreamFuncKeyTable<tEcrPrgSharp3300, sharp3300::kFuncKeys>
{
    KV_OBJECT(tEcrPrgSharp3300FuncKeys, tEcrPrgSharp3300)
public:
    static constexpr int kKeys = 61;

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// The 59 keys of the 3300 editor: 1 to 61 but 23 and 24, which have no dialog.
class TdmEcrPrgSharp3300FuncKeys : public sharp::FuncKeyModule
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp3300FuncKeys(QObject* owner = nullptr);

    // The dialog class of a key number; empty for a number without one.
    static QString DialogClassOf(int keyNumber);
    // The dialogs and titles of the 3300's keys, which a family whose keys build on them falls
    // back on.
    static const sharp::FuncKeyMap kKeyMap;

protected:
    // The editor of a family whose keys build on the 3300's.
    TdmEcrPrgSharp3300FuncKeys(QObject* owner, const QString& name, const sharp::FuncKeyMap& map, int keys);
};

class TfrmEcrPrgSharp3300FuncKeys : public sharp::FuncKeyListForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp3300FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The table class and its list form, with their registries.
void registerSharp3300FuncKeys();
