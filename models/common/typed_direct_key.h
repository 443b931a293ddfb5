#pragma once

#include "editing/record_forms.h"

#include <QByteArray>
#include <QString>

class tEcrPrgSharp;
namespace db {
class Table;
}
namespace sharp {
class RecordLayout;
}

// The direct keys whose record is a run of code slots from its first character, the key's
// "Type" (0 inhibited, 1 department, 2 PLU) told by the first slot's mark and its codes held in
// "Code1", "Code2" ... (the 520's five slots of fourteen characters, the 410's and 420's three of
// six or fourteen). A slot that enters nothing is "FF" and "0" digits, a department "FE" and its
// number, a PLU its code in every digit: the first slot always, a later one only when it holds a
// code.
namespace sharp::typedkey {

enum KeyType : int { Inhibited = 0, Department = 1, Plu = 2 };

struct Rules
{
    int slotChars = 14;
    // The department's last digits the register gives back ("FE00" and two on a six-character
    // slot); a department wider than them is refused.
    int departmentDigits = 12;
    // A row of a type the register does not know is refused rather than sent as "0" digits.
    bool unknownTypeRefused = false;
};

// The slot number (from 1) of field "Code<n>".
int SlotOf(const QString& codeField);
// Field "Code<n>" of the record starting at Pos, by the row's "Type"; "Type" itself is written by
// the slots (and refused here, where the rules say so, when the register does not know it).
// EValueOutOfRange for a code its slot cannot hold.
void PutField(const tEcrPrgSharp& prg, const Rules& rules, const QString& field, QByteArray& Buf, int Pos,
              db::Table& Table);
// "Type" or "Code<n>" of the current row from the record starting at Pos.
void TakeField(const tEcrPrgSharp& prg, const Rules& rules, const QString& field, const QByteArray& Buf, int Pos,
               db::Table& Table);

} // namespace sharp::typedkey

namespace sharp {

// The record form of such a key: "Key Type" ("Inhibited", "Dept", "PLU") and "Key Code 1" ...
// Only the codes the type has a place for can be edited (none of an inhibited key, the first of
// a department key, all of a PLU key); choosing a type clears the others at once, and accepting
// the row clears them too. A type outside the list leaves the codes as they are.
class TypedDirectKeyForm : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TypedDirectKeyForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                       const RecordLayout& layout, int codeSlots, qint64 highestCode);

    void FormActivate() override;

protected:
    bool CheckRow() override;

private:
    // Enables the code editors of a key of list item `type`; another value leaves them be.
    void enableCodes(int type);
    // Clears the codes a key of `type` has no place for.
    void clearCodesBeyond(int type);
    int editableCodes(int type) const;

    int m_slots;
};

} // namespace sharp
