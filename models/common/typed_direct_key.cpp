/*
 * Converts a direct key between its table row, a type with numbered codes, and the register's
 * record of equally wide slots, and gives the form that edits such a row. The record has no
 * separate place for the type: the first two characters of the first slot tell it. PutField
 * therefore consults the row's type for every code it writes, and TakeField derives the type again
 * from the record for every field it reads. The form keeps to the same rule by disabling and
 * zeroing the codes a type has no slot for.
 */
#include "models/common/typed_direct_key.h"

#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/tecr_fnct.h"
#include "models/common/direct_key_slots.h"
#include "models/common/table_form_fields.h"
#include "platform/db/table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"

#include <QComboBox>

#include <algorithm>

namespace sharp {

namespace {

const QString kTypedKeyType = QStringLiteral("Type");

// Slots count from 1, and SlotOf turns the name back into the number.
QString typedKeyCodeField(int slot)
{
    return QStringLiteral("Code%1").arg(slot);
}

// Fills one slot with the two-character mark and "0" up to its width. The buffer must already
// reach the slot's end, and slotChars must be at least 2.
void putTypedKeyEmptySlot(const typedkey::Rules& rules, QByteArray& Buf, int at)
{
    std::copy(directkey::kNothingMark, directkey::kNothingMark + 2, Buf.begin() + at);
    std::fill(Buf.begin() + at + 2, Buf.begin() + at + rules.slotChars, '0');
}

// Three digits give 9, 99, then 999; no digits give 0. A qint64 holds the result up to 18 digits.
qint64 typedKeyHighest(int digits)
{
    qint64 highest = 0;
    for (int i = 0; i < digits; ++i)
        highest = highest * 10 + 9;
    return highest;
}

// Pos is the start of the record, not of a later slot. A PLU key has no mark of its own, so
// whatever is neither of the two marks counts as the start of a PLU code.
typedkey::KeyType typedKeyTypeAt(const QByteArray& Buf, int Pos)
{
    const QByteArrayView mark = QByteArrayView(Buf).sliced(Pos, 2);
    return mark == directkey::kNothingMark      ? typedkey::Inhibited
           : mark == directkey::kDepartmentMark ? typedkey::Department
                                                : typedkey::Plu;
}

} // namespace

// Skips the four letters of "Code", so "Code12" gives 12. Any name without a number there gives 0,
// which would address the slot before the record; "Type" must be dealt with before this is called.
int typedkey::SlotOf(const QString& codeField)
{
    return codeField.mid(4).toInt();
}

void typedkey::PutField(const tEcrPrgSharp& prg, const Rules& rules, const QString& field, QByteArray& Buf, int Pos,
                        db::Table& Table)
{
    const qint64 type = Table.value(kTypedKeyType).toLongLong();
    // The type writes no characters itself, as the code fields put its mark into their slots. It
    // is only checked here, and only where the rules refuse unknown types.
    if (field.compare(kTypedKeyType, Qt::CaseInsensitive) == 0) {
        if (rules.unknownTypeRefused && (type < Inhibited || type > Plu))
            throw EValueOutOfRange(type, Inhibited, Plu, kTypedKeyType);
        return;
    }
    const int slot = SlotOf(field);
    // With slots of 6 characters, the third starts 12 after Pos.
    const int at = Pos + (slot - 1) * rules.slotChars;
    const qint64 code = Table.value(field).toLongLong();
    switch (type) {
    case Inhibited:
        putTypedKeyEmptySlot(rules, Buf, at);
        return;
    case Department:
        // A department key has a single code, so its later slots are written empty whatever the
        // row holds in them.
        if (slot != 1) {
            putTypedKeyEmptySlot(rules, Buf, at);
            return;
        }
        // Checked before the slot is touched. With two department digits the limit is 99, which
        // keeps the code within the digits TakeField reads back.
        if (code < 0 || code > typedKeyHighest(rules.departmentDigits))
            throw EValueOutOfRange(code, 0, typedKeyHighest(rules.departmentDigits), field);
        std::copy(directkey::kDepartmentMark, directkey::kDepartmentMark + 2, Buf.begin() + at);
        prg.BcdNumToBuf(Buf, at + 2, rules.slotChars - 2, false, code);
        return;
    case Plu:
        // The first code goes in whatever it is; a later one only when there is one.
        if (slot != 1 && code == 0)
            putTypedKeyEmptySlot(rules, Buf, at);
        else
            inField(field, [&] { prg.BcdNumToBuf(Buf, at, rules.slotChars, false, code); });
        return;
    default:
        // A type the register does not know goes as a key of "0" digits, as the register
        // clears one.
        std::fill(Buf.begin() + at, Buf.begin() + at + rules.slotChars, '0');
        return;
    }
}

void typedkey::TakeField(const tEcrPrgSharp& prg, const Rules& rules, const QString& field, const QByteArray& Buf,
                         int Pos, db::Table& Table)
{
    const KeyType type = typedKeyTypeAt(Buf, Pos);
    if (field.compare(kTypedKeyType, Qt::CaseInsensitive) == 0) {
        Table.setValue(kTypedKeyType, int(type));
        return;
    }
    const int slot = SlotOf(field);
    const int at = Pos + (slot - 1) * rules.slotChars;
    // Stays 0 for an inhibited key, for the later slots of a department key and for an empty PLU
    // slot, so a code left from an earlier record is overwritten.
    qint64 code = 0;
    // Only the last departmentDigits characters of the slot are read; in a slot of 6 with two
    // digits, that is characters 4 and 5 counted from 0.
    if (type == Department && slot == 1)
        code = prg.BcdNumFromBuf(Buf, at + rules.slotChars - rules.departmentDigits, rules.departmentDigits, false);
    else if (type == Plu && QByteArrayView(Buf).sliced(at, 2) != directkey::kNothingMark)
        code = prg.BcdNumFromBuf(Buf, at, rules.slotChars, false);
    Table.setValue(field, code);
}

// --- The record form -------------------------------------------------------------------------------

TypedDirectKeyForm::TypedDirectKeyForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                       const RecordLayout& layout, int codeSlots, qint64 highestCode)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source), m_slots(codeSlots)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Direct Key"));
    const FormFields f(layout, *dtsToUse());
    // The order of the choices matters: the combo box's index is used directly as the key type in
    // enableCodes and clearCodesBeyond.
    std::vector<ui::FieldDescriptor> fields{
        f.list(QStringLiteral("Key Type"), kTypedKeyType,
               {QStringLiteral("Inhibited"), QStringLiteral("Dept"), QStringLiteral("PLU")})};
    for (int code = 1; code <= codeSlots; ++code)
        fields.push_back(f.number(QStringLiteral("Key Code %1").arg(code), typedKeyCodeField(code), 0, highestCode));
    setFields(std::move(fields));
    auto* type = qobject_cast<QComboBox*>(fieldForm()->editor(dtsToUse()->column(kTypedKeyType)));
    type->setObjectName(QStringLiteral("cbxType"));
    for (int code = 1; code <= codeSlots; ++code)
        fieldForm()->editor(dtsToUse()->column(typedKeyCodeField(code)))
            ->setObjectName(QStringLiteral("edtKeyCode%1").arg(code));
    // A type the user chooses clears the codes it has no place for at once; one shown on
    // activation changes nothing.
    connect(type, &QComboBox::activated, this, [this](int chosen) {
        enableCodes(chosen);
        clearCodesBeyond(chosen);
    });
}

// The codes are enabled once by hand because the signal comes only when the index changes. It also
// fires when another row is shown, where codes must be enabled anew but not cleared. The unique
// connection keeps repeated activations from stacking up, which works with a member function but
// not with a lambda.
void TypedDirectKeyForm::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    auto* type = qobject_cast<QComboBox*>(fieldForm()->editor(dtsToUse()->column(kTypedKeyType)));
    enableCodes(type->currentIndex());
    connect(type, &QComboBox::currentIndexChanged, this, &TypedDirectKeyForm::enableCodes, Qt::UniqueConnection);
}

// The editable codes are always the leading ones: of five slots, none for an inhibited key, the
// first for a department and all five for PLUs.
int TypedDirectKeyForm::editableCodes(int type) const
{
    return type == typedkey::Inhibited ? 0 : type == typedkey::Department ? 1 : m_slots;
}

void TypedDirectKeyForm::enableCodes(int type)
{
    // A combo box without a choice reports -1; the editors then keep their state.
    if (type < typedkey::Inhibited || type > typedkey::Plu)
        return;
    const int editable = editableCodes(type);
    for (int code = 1; code <= m_slots; ++code)
        if (QWidget* editor = fieldForm()->editor(dtsToUse()->column(typedKeyCodeField(code))))
            editor->setEnabled(code <= editable);
}

// Works on the current row of the model, not on the editors. Codes that are already 0 are not
// written again, so a row that needs no clearing is not changed by it.
void TypedDirectKeyForm::clearCodesBeyond(int type)
{
    if (type < typedkey::Inhibited || type > typedkey::Plu)
        return;
    ui::TableModel& model = *dtsToUse();
    const int row = model.currentRow();
    for (int code = editableCodes(type) + 1; code <= m_slots; ++code) {
        const QModelIndex index = model.index(row, model.column(typedKeyCodeField(code)));
        if (model.data(index).toLongLong() != 0)
            model.setData(index, 0);
    }
}

// Takes the type from the row itself, which also covers a type that was set without the user
// choosing it in the combo box. Clearing comes first so that the inherited check sees the row as
// it will be kept.
bool TypedDirectKeyForm::CheckRow()
{
    ui::TableModel& model = *dtsToUse();
    clearCodesBeyond(model.data(model.index(model.currentRow(), model.column(kTypedKeyType))).toInt());
    return TFrmEcrPrgMntCtrlDtl::CheckRow();
}

} // namespace sharp
