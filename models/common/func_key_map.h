#pragma once

#include "models/sharp750/func_key_stream.h"

#include <QString>

#include <span>
#include <vector>

namespace sharp750 {
struct FuncKeyTitle;
}

// What the function-key tables of the 3300, the 3301 and the 770 share: one file of every key's
// record in key order, streamed in data blocks of 990 characters behind a head of byte offset,
// byte count (four digits) and last-block mark; each family states its records' lengths and
// which dialog edits which keys.
namespace sharp {

// Record characters a data block of such a file carries.
inline constexpr int kKeyStreamBlockChars = 990;

// The key file of `keys` keys, `fileChars` characters, laid out by `runs`. A received block
// must bring its whole share; a send needs one row for each key; a new record is "0".
sharp750::FuncKeyFile KeyStreamFile(std::span<const sharp750::FuncKeyRun> runs, int keys, int fileChars);

// The keys of one kind and the dialog that edits them; where the family states them here, their
// titles, "%1" numbered from `number` on.
struct FuncKeyKind
{
    int first;
    int last;
    const char* dialog;
    const char* title = nullptr;
    int number = 1;
};

// A family's function keys as its editor lists them.
class FuncKeyMap
{
public:
    constexpr explicit FuncKeyMap(std::span<const FuncKeyKind> kinds) : m_kinds(kinds) {}

    // The kind of a key; nullptr for a number without a dialog.
    const FuncKeyKind* KindOf(int keyNumber) const;
    // The dialog class of a key; empty for a number without one.
    QString DialogOf(int keyNumber) const;
    // The title its kind states; empty for a number without a dialog.
    QString TitleOf(int keyNumber) const;
    // The editor's list: keys 1 to `keys` that have a dialog, titled by `title`.
    std::vector<sharp750::FuncKeyTitle> Titles(int keys, QString (*title)(int)) const;

private:
    std::span<const FuncKeyKind> m_kinds;
};

} // namespace sharp
