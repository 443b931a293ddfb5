#pragma once

#include "models/common/func_key_editor.h"
#include "models/common/func_key_table_base.h"
#include "models/sharp750/tecr_prg_sharp750.h"

#include <QByteArray>

// "Function Keys": the register's one file of the settings of its 56 function keys, one row a
// key holding the key's register record untouched as hex text in "Options"; the key dialogs
// decode it. The file travels as one stream of the records in key order, 632 characters cut
// into blocks of up to 392, a record running across two blocks where it falls.
class tEcrPrgSharp750FuncKeys : public sharp::FuncKeyTable<tEcrPrgSharp750>
{
    KV_OBJECT(tEcrPrgSharp750FuncKeys, tEcrPrgSharp750)
public:
    static constexpr int kKeys = 56;
    static constexpr int kFileChars = 632;
    // Characters of "Options"; only the key's record length of them is sent.
    static constexpr int kOptionsChars = sharp::FuncKeyStream::kOptionsChars;

    tEcrPrgSharp750FuncKeys();

    // The characters of a key's record; 0 for a number outside 1-56.
    static int RecordLength(int keyNumber);
    static const sharp::FuncKeyFile& File();

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// The 54 function keys a user edits (keys 23 and 24 have no dialog).
class TdmEcrPrgSharp750FuncKeys : public sharp::FuncKeyModule
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp750FuncKeys(QObject* owner = nullptr);

    // The dialog class of a key number; empty for a number without one.
    static QString DialogClassOf(int keyNumber);
};

// The list of the function keys by title; "Maintain" (or a double click) opens the chosen key's
// dialog.
class TfrmEcrPrgSharp750FuncKeys : public sharp::FuncKeyListForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp750FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    TdmEcrPrgSharp750FuncKeys& dataModule() const { return static_cast<TdmEcrPrgSharp750FuncKeys&>(module()); }
};

// The table class, its list form and the key dialogs, with their registries.
void registerSharp750FuncKeys();
