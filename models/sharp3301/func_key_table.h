#pragma once

#include "models/common/func_key_table_base.h"
#include "models/sharp3300/func_key_table.h"
#include "models/sharp3301/tecr_prg_sharp3301.h"

namespace sharp3301 {
// The 3301's function-key file and the dialogs and titles of its editor.
extern const sharp::KeyStreamKeys kFuncKeys;
} // namespace sharp3301

// "Function Keys" of the 3301: the 3300's function-key file with 67 keys and longer tender
// records, 3150 characters in data blocks of 990. Saved from the register and edited, not
// offered for sending. A receive that brings less than the whole file, or a block short of
// its share, fails and the table keeps its keys; a send needs one row for each key.
class tEcrPrgSharp3301FuncKeys : public sharp::KeyStreamFuncKeyTable<tEcrPrgSharp3301, sharp3301::kFuncKeys>
{
    KV_OBJECT(tEcrPrgSharp3301FuncKeys, tEcrPrgSharp3301)
public:
    static constexpr int kKeys = 67;

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// The 65 keys of the 3301 editor: 1 to 67 but 23 and 24, which have no dialog; the 3300's
// editor with the 3301's keys. The cash keys open the cash/tender dialog in mode 1, the tender
// keys 32 to 44 in mode 2.
class TdmEcrPrgSharp3301FuncKeys : public TdmEcrPrgSharp3300FuncKeys
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp3301FuncKeys(QObject* owner = nullptr);

protected:
    std::unique_ptr<TFrmEcrPrgMnt> CreateDialog(int keyNumber, QWidget* owner) override;
};

class TfrmEcrPrgSharp3301FuncKeys : public sharp::FuncKeyListForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp3301FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The table class, its list form and the 3301's dialogs, with their registries.
void registerSharp3301FuncKeys();
