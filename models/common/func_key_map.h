#pragma once

#include "models/common/func_key_stream.h"

#include <QString>

#include <span>

// What the function-key tables of the 3300, the 3301 and the 770 share: one file of every key's
// record in key order, streamed in data blocks of 990 characters behind a head of byte offset,
// byte count (four digits) and last-block mark; each family states its records' lengths and
// which dialog edits which keys. The 750 states its keys' dialogs and titles the same way.
namespace sharp {

// Record characters a data block of such a file carries.
inline constexpr int kKeyStreamBlockChars = 990;

// The key file of `keys` keys, `fileChars` characters, laid out by `runs`. A received block
// must bring its whole share; a send needs one row for each key; a new record is "0".
FuncKeyFile KeyStreamFile(std::span<const FuncKeyRun> runs, int keys, int fileChars);

// The keys of one kind, the dialog that edits them and their titles in the editor's list, "%1"
// numbered from `number` on.
struct FuncKeyKind
{
    int first;
    int last;
    const char* dialog;
    const char* title;
    int number = 1;
};

// A family's function keys as its editor lists them; a key its kinds do not name is the
// `base` family's, where it builds on one.
class FuncKeyMap
{
public:
    constexpr explicit FuncKeyMap(std::span<const FuncKeyKind> kinds, const FuncKeyMap* base = nullptr)
        : m_kinds(kinds)
        , m_base(base)
    {
    }

    // The kind of a key; nullptr for a number without a dialog.
    const FuncKeyKind* KindOf(int keyNumber) const;
    // The dialog class of a key; empty for a number without one.
    QString DialogOf(int keyNumber) const;
    // The title its kind states, "%1" numbered; empty for a number without a dialog.
    QString TitleOf(int keyNumber) const;

private:
    std::span<const FuncKeyKind> m_kinds;
    const FuncKeyMap* m_base;
};

} // namespace sharp
