#pragma once

#include "editing/record_forms.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace editing {

// One field of a function key's options record as a key dialog shows it. Positions and widths
// count characters of the record's hex text from its first character; bit 0 is a byte's lowest.
struct OptionSlice
{
    enum class Kind {
        // `width` decimal digit characters holding the shown value times `factor`, in an edit box.
        Number,
        // Bit `bit` of the byte at `pos`, in a check box; Inverted: set when the box is not checked.
        Flag,
        InvertedFlag,
        // Bits bit .. bit + count - 1 of the byte at `pos` hold the number of the list's item.
        List,
        // `width` decimal digit characters hold the number of the list's item.
        DigitList,
        // A kitchen printer number 0..15 in the four bits from `bit`, in an edit box.
        Nibble,
        // `width` characters holding width / 2 characters of text.
        Text,
    };

    Kind kind = Kind::Number;
    QString control; // the control's object name
    QString caption;
    int pos = 0;
    int width = 0;
    int bit = 0;
    int count = 1;
    int factor = 1;        // Number: 1, 100 or 10000
    int maxLength = 0;     // characters an edit box takes; 0: no limit
    bool integer = false;  // Number: the text must be a whole number
    // Number: decimals past the field's steps round half-even (else they are cut toward zero).
    bool roundHalfEven = false;
    QStringList items;     // List, DigitList

    // The largest number the field holds, in the units shown: 9999.99 for six digits at 100.
    QString highestText() const;
};

OptionSlice numberSlice(const QString& control, const QString& caption, int pos, int width, int factor = 1,
                        int maxLength = 0);
// The same slice rounding half-even to its field's steps.
OptionSlice roundedHalfEven(OptionSlice slice);
// A whole number, typed without decimals.
OptionSlice integerSlice(const QString& control, const QString& caption, int pos, int width, int maxLength = 0);
OptionSlice flagSlice(const QString& control, const QString& caption, int pos, int bit);
OptionSlice invertedFlagSlice(const QString& control, const QString& caption, int pos, int bit);
OptionSlice listSlice(const QString& control, const QString& caption, int pos, int bit, int count,
                      const QStringList& items);
OptionSlice digitListSlice(const QString& control, const QString& caption, int pos, int width,
                           const QStringList& items);
OptionSlice nibbleSlice(const QString& control, const QString& caption, int pos, int bit);
OptionSlice textSlice(const QString& control, const QString& caption, int pos, int width, int maxLength);
// "Taxable 1 Delete" ... "Taxable 4 Delete" (chkTax1 ... chkTax4) on bits 0-3 of the byte at pos.
std::vector<OptionSlice> taxDeleteSlices(int pos);

// A field of the row that holds a share of a key's record, and the characters of it the record
// takes.
struct RecordShare
{
    QString field;
    int chars = 0;
};

// Why a typed value cannot be saved, in the user's words: a text that is no number, or a number
// outside its field.
struct OptionFault
{
    QString text;
    bool conversion = false; // a text that is no number (shown as an error)
};

// The number a Number or Nibble slice stores for `typed`, as register units (the value times the
// factor, cut toward zero or rounded half-even as the slice says); the fault when the text is no number or the value does not fit the
// field: a negative value, more digits than the field holds, a printer above 15.
std::optional<qint64> unitsOf(const OptionSlice& slice, const QString& typed, OptionFault* fault = nullptr);
// The shortest decimal text of stored units: 1250 at 100 reads "12.5".
QString shownUnits(qint64 units, int factor);

// The base of the function-key dialogs: one key's options record, decoded into the controls its
// slices name when the form activates and encoded back when OK (or Next, Prev) accepts the row.
//
// A save starts from a record of "0" characters, so characters the dialog does not model go out
// as the digit "0", never as a zero byte, and flag bytes are built from nothing but the boxes; a
// dialog that encodes onto its row starts instead from what the row held (EncodeOntoRow). A
// list left without a choice, or showing a value outside its items, writes back what it loaded.
// A value that is no number or does not fit its field is refused in the user's words; the row
// then stays as it was, in edit state, and the dialog stays open.
class TFrmEcrPrgKeyOptions : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    // The characters of "Options" a save stores.
    static constexpr int kStoredChars = 136;

    TFrmEcrPrgKeyOptions(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                         std::vector<OptionSlice> slices);
    ~TFrmEcrPrgKeyOptions() override;

    const std::vector<OptionSlice>& slices() const { return m_slices; }
    // The control of a slice by its object name; nullptr when none.
    QWidget* control(const QString& name) const;

    void FormActivate() override;

    // The record the controls give, from a record of "0" characters; the fault when a control's
    // value cannot be stored.
    std::optional<QByteArray> encode(OptionFault* fault) const;

protected:
    bool AcceptRow() override;

    // From now on a save writes the controls onto the record the row held when the dialog
    // loaded it, so what the dialog does not show keeps the register's values (a code-0
    // character going back as "0").
    void EncodeOntoRow() { m_ontoRow = true; }
    // Takes the Next and Prev commands away: they would carry the dialog onto the neighbouring
    // key's row, whose record may be of another kind.
    void StayOnOneKey();
    // From now on the record the slices address is these fields' shares one after the other
    // (the 600's "Options" of 30 characters, then its PLU lists), and a save stores each field
    // its share; by default it is the stored characters of "Options".
    void KeepRecordIn(std::vector<RecordShare> shares) { m_shares = std::move(shares); }

private:
    void load(const QByteArray& record);

    std::vector<RecordShare> m_shares{{QStringLiteral("Options"), kStoredChars}};
    std::vector<OptionSlice> m_slices;
    std::vector<QWidget*> m_controls;
    QByteArray m_loaded;
    bool m_ontoRow = false;
};

} // namespace editing
