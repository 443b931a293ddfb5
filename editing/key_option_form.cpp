/*
 * Turns a list of slices into a dialog: each slice describes one field of a text record and gets
 * one control. Activating the form joins the row's shares into one record, which load() decodes
 * into the controls; accepting the row runs encode(), which builds a new record, and splits that
 * into the same shares again. m_slices and m_controls run in parallel, and the slice's kind tells
 * which widget type stands at an index, so load() and encode() cast by it. Numbers pass between
 * text and stored units through shownUnits() and unitsOf().
 */
#include "editing/key_option_form.h"

#include "editing/hex_text_fields.h"
#include "editing/options_record.h"
#include "platform/base/codepage.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QValidator>

#include <algorithm>
#include <exception>

namespace editing {

namespace {

using Kind = OptionSlice::Kind;

// Up to 14 slices fill one column; 15 are split as 8 and 7.
constexpr int kSlicesInOneColumn = 14;

// A box's limit on what the user types. QLineEdit's own maximum length would also cut the text
// a record loads into it (a rate of 1234.56 in a box of six), which the next OK would store.
// Typing never makes a text longer than the limit, or than the text already there.
class TypingLimit final : public QValidator
{
public:
    TypingLimit(int chars, QLineEdit* edit) : QValidator(edit), m_chars(chars), m_edit(edit) {}

    State validate(QString& input, int& /*pos*/) const override
    {
        return input.size() > std::max<qsizetype>(m_chars, m_edit->text().size()) ? Invalid : Acceptable;
    }

private:
    int m_chars;
    QLineEdit* m_edit;
};

// Ten to the power n, 1 for n = 0. The result fits a qint64 up to n = 18, which bounds the width
// of a number slice.
qint64 pow10(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The decimals a factor stands for: 100 is two.
int placesOf(int factor)
{
    // Counts divisions by ten, so the factor has to be a power of ten: 10000 gives 4 and 1 gives
    // 0.
    int places = 0;
    for (int f = factor; f >= 10; f /= 10)
        ++places;
    return places;
}

// The range message, naming the box by its caption.
QString rangeText(const OptionSlice& slice)
{
    return QStringLiteral("Value for ") + slice.caption + QStringLiteral(" must be between 0 and ") +
           slice.highestText() + QStringLiteral(".");
}

} // namespace

QString OptionSlice::highestText() const
{
    // A nibble slice leaves width at 0, so the power of ten below would give 0 as its highest
    // value.
    if (kind == Kind::Nibble)
        return QStringLiteral("15");
    return shownUnits(pow10(width) - 1, factor);
}

OptionSlice numberSlice(const QString& control, const QString& caption, int pos, int width, int factor, int maxLength)
{
    OptionSlice s;
    s.kind = Kind::Number;
    s.control = control;
    s.caption = caption;
    s.pos = pos;
    s.width = width;
    s.factor = factor;
    s.maxLength = maxLength;
    return s;
}

OptionSlice roundedHalfEven(OptionSlice slice)
{
    // Works on its own copy, so it can be wrapped around a builder's result.
    slice.roundHalfEven = true;
    return slice;
}

OptionSlice integerSlice(const QString& control, const QString& caption, int pos, int width, int maxLength)
{
    OptionSlice s = numberSlice(control, caption, pos, width, 1, maxLength);
    s.integer = true;
    return s;
}

OptionSlice flagSlice(const QString& control, const QString& caption, int pos, int bit)
{
    OptionSlice s;
    s.kind = Kind::Flag;
    s.control = control;
    s.caption = caption;
    s.pos = pos;
    s.bit = bit;
    return s;
}

OptionSlice invertedFlagSlice(const QString& control, const QString& caption, int pos, int bit)
{
    OptionSlice s = flagSlice(control, caption, pos, bit);
    s.kind = Kind::InvertedFlag;
    return s;
}

OptionSlice listSlice(const QString& control, const QString& caption, int pos, int bit, int count,
                      const QStringList& items)
{
    OptionSlice s = flagSlice(control, caption, pos, bit);
    s.kind = Kind::List;
    s.count = count;
    s.items = items;
    return s;
}

OptionSlice digitListSlice(const QString& control, const QString& caption, int pos, int width, const QStringList& items)
{
    OptionSlice s;
    s.kind = Kind::DigitList;
    s.control = control;
    s.caption = caption;
    s.pos = pos;
    s.width = width;
    s.items = items;
    return s;
}

OptionSlice nibbleSlice(const QString& control, const QString& caption, int pos, int bit)
{
    OptionSlice s = flagSlice(control, caption, pos, bit);
    s.kind = Kind::Nibble;
    s.count = 4;
    s.maxLength = 1;
    s.integer = true;
    return s;
}

OptionSlice textSlice(const QString& control, const QString& caption, int pos, int width, int maxLength)
{
    OptionSlice s;
    s.kind = Kind::Text;
    s.control = control;
    s.caption = caption;
    s.pos = pos;
    s.width = width;
    s.maxLength = maxLength;
    return s;
}

std::vector<OptionSlice> taxDeleteSlices(int pos)
{
    std::vector<OptionSlice> slices;
    for (int n = 1; n <= 4; ++n)
        slices.push_back(flagSlice(QStringLiteral("chkTax%1").arg(n), QStringLiteral("Taxable %1 Delete").arg(n), pos, n - 1));
    return slices;
}

QString shownUnits(qint64 units, int factor)
{
    QString text = base::Decimal(units, placesOf(factor)).toString();
    // Zeros are cut only behind a decimal point: 1200 at 100 goes from "12.00" to "12." to "12",
    // while 100 at factor 1 keeps its zeros.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

std::optional<qint64> unitsOf(const OptionSlice& slice, const QString& typed, OptionFault* fault)
{
    // Each refusal below goes through here, so the fault is filled whenever the caller passed one
    // and the result is empty.
    auto refuse = [fault](const QString& text, bool conversion) -> std::optional<qint64> {
        if (fault != nullptr)
            *fault = OptionFault{text, conversion};
        return std::nullopt;
    };
    const bool whole = slice.integer || slice.kind == Kind::Nibble;
    base::DecimalError error = base::DecimalError::Malformed;
    const std::optional<base::Decimal> value = base::Decimal::parse(typed, u'.', QChar(), &error);
    // A number too big for Decimal is still a number, so it gets the range message and not the
    // conversion one.
    if (!value && error == base::DecimalError::Overflow)
        return refuse(rangeText(slice), false);
    if (!value || (whole && value->places() > 0))
        return refuse(QStringLiteral("'%1' is not a valid %2 value")
                          .arg(typed, whole ? QStringLiteral("integer") : QStringLiteral("floating point")),
                      true);
    // Tested before the cut: -0.001 at 100 would otherwise be cut to 0 and accepted.
    if (value->isNegative())
        return refuse(rangeText(slice), false);
    // Exact decimals, cut toward zero to the field's steps: 0.29 at 100 is 29, never 28.
    const int places = placesOf(slice.factor);
    qint64 units = value->units();
    // Rounding half-even, 0.125 at 100 becomes 12 and 0.135 becomes 14.
    if (value->places() > places && slice.roundHalfEven) {
        const std::optional<base::Decimal> rounded = value->rescale(places);
        if (!rounded)
            return refuse(rangeText(slice), false);
        units = rounded->units();
    } else if (value->places() > places) {
        // Integer division drops the extra decimals: 12.349 at 100 is 12349 units at three places,
        // and dividing by 10 leaves 1234.
        units /= pow10(value->places() - places);
    } else {
        // A value with fewer decimals than the field is scaled up: 12.5 at 100 becomes 1250.
        const std::optional<base::Decimal> scaled = value->rescale(places);
        if (!scaled)
            return refuse(rangeText(slice), false);
        units = scaled->units();
    }
    // The limit is checked on the final units, so a value rounded up past the top is refused: with
    // four digits at 100, 99.995 rounds half-even to 10000, above 9999, while cutting it gives
    // 9999 and passes.
    const qint64 highest = slice.kind == Kind::Nibble ? 15 : pow10(slice.width) - 1;
    if (units > highest)
        return refuse(rangeText(slice), false);
    return units;
}

// --- TFrmEcrPrgKeyOptions ---------------------------------------------------------------------------

TFrmEcrPrgKeyOptions::TFrmEcrPrgKeyOptions(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                           std::vector<OptionSlice> slices)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
    , m_slices(std::move(slices))
{
    btnHelp()->hide();
    auto* columns = new QHBoxLayout;
    QFormLayout* form = nullptr;
    const bool twoColumns = m_slices.size() > std::size_t(kSlicesInOneColumn);
    // The first column takes the odd slice. With no slices this is 0, but then the loop that
    // divides by it does not run.
    const std::size_t perColumn = twoColumns ? (m_slices.size() + 1) / 2 : m_slices.size();
    for (std::size_t i = 0; i < m_slices.size(); ++i) {
        if (i % perColumn == 0) {
            form = new QFormLayout;
            columns->addLayout(form);
        }
        const OptionSlice& slice = m_slices[i];
        QWidget* control = nullptr;
        switch (slice.kind) {
        case Kind::Flag:
        case Kind::InvertedFlag: {
            auto* box = new QCheckBox(slice.caption, this);
            form->addRow(box);
            control = box;
            break;
        }
        case Kind::List:
        case Kind::DigitList: {
            auto* list = new ui::IndexCombo(slice.items, {}, this);
            form->addRow(slice.caption, list);
            control = list;
            break;
        }
        case Kind::Number:
        case Kind::Nibble:
        case Kind::Text: {
            auto* edit = new QLineEdit(this);
            if (slice.maxLength > 0)
                edit->setValidator(new TypingLimit(slice.maxLength, edit));
            form->addRow(slice.caption, edit);
            control = edit;
            break;
        }
        }
        control->setObjectName(slice.control);
        // Pushed once per slice, in slice order and whatever the kind, which is what keeps the two
        // vectors aligned.
        m_controls.push_back(control);
    }
    body()->addLayout(columns);
}

TFrmEcrPrgKeyOptions::~TFrmEcrPrgKeyOptions() = default;

QWidget* TFrmEcrPrgKeyOptions::control(const QString& name) const
{
    // Slices are compared in order, so if a name is used twice the first one wins.
    for (std::size_t i = 0; i < m_slices.size(); ++i)
        if (m_slices[i].control == name)
            return m_controls[i];
    return nullptr;
}

void TFrmEcrPrgKeyOptions::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    QByteArray record;
    // The order of the shares fixes the positions the slices address: after a first share of 30
    // characters, the second field's text starts at offset 30. left() cuts a longer text but does
    // not pad a shorter one, which would move the shares behind it forward.
    for (const RecordShare& share : m_shares)
        record += OptionsRecord::FromRow(tblToUse(), share.field).Buf().left(share.chars);
    load(OptionsRecord(record).Buf());
}

void TFrmEcrPrgKeyOptions::load(const QByteArray& record)
{
    // Kept for encode(), which needs the loaded characters for lists without a choice and, after
    // EncodeOntoRow(), as the base of the whole record.
    m_loaded = record;
    for (std::size_t i = 0; i < m_slices.size(); ++i) {
        const OptionSlice& slice = m_slices[i];
        QWidget* control = m_controls[i];
        switch (slice.kind) {
        case Kind::Number:
            static_cast<QLineEdit*>(control)->setText(
                shownUnits(DecNumFromTxt(record, slice.pos, slice.width, false), slice.factor));
            break;
        case Kind::Nibble:
            static_cast<QLineEdit*>(control)->setText(QString::number(BitsFromTxt(record, slice.pos, slice.bit, 4)));
            break;
        case Kind::Text: {
            // The text ends at its first zero byte; what follows in the field is not shown.
            QByteArray text = StrFromTxt(record, slice.pos, slice.width);
            if (const qsizetype end = text.indexOf('\0'); end >= 0)
                text.truncate(end);
            static_cast<QLineEdit*>(control)->setText(base::fromWin1252(text));
            break;
        }
        case Kind::Flag:
        case Kind::InvertedFlag: {
            const bool set = BitsFromTxt(record, slice.pos, slice.bit, 1) != 0;
            static_cast<QCheckBox*>(control)->setChecked(slice.kind == Kind::Flag ? set : !set);
            break;
        }
        case Kind::List:
            static_cast<ui::IndexCombo*>(control)->setStoredValue(BitsFromTxt(record, slice.pos, slice.bit, slice.count));
            break;
        case Kind::DigitList:
            static_cast<ui::IndexCombo*>(control)->setStoredValue(DecNumFromTxt(record, slice.pos, slice.width, false));
            break;
        }
    }
}

void TFrmEcrPrgKeyOptions::StayOnOneKey()
{
    btnNext()->hide();
    btnPrev()->hide();
    // Hiding the buttons is not enough, because the same commands can also be reached through
    // shortcut actions. A name without an action is passed over.
    for (const char* name : {"Next1", "Prev1"}) {
        if (QAction* action = shortcut(QString::fromLatin1(name))) {
            action->setEnabled(false);
            action->setVisible(false);
        }
    }
}

std::optional<QByteArray> TFrmEcrPrgKeyOptions::encode(OptionFault* fault) const
{
    // The loaded record is the base only when it has the full size; otherwise, even after
    // EncodeOntoRow(), the save starts from "0" characters.
    QByteArray record = m_ontoRow && m_loaded.size() == OptionsRecord::kSize ? m_loaded
                                                                              : QByteArray(OptionsRecord::kSize, '0');
    try {
        for (std::size_t i = 0; i < m_slices.size(); ++i) {
            const OptionSlice& slice = m_slices[i];
            QWidget* control = m_controls[i];
            switch (slice.kind) {
            case Kind::Number:
            case Kind::Nibble: {
                // The first field that fails ends the encoding; the half-built record is a local
                // and is dropped.
                const std::optional<qint64> units = unitsOf(slice, static_cast<QLineEdit*>(control)->text(), fault);
                if (!units)
                    return std::nullopt;
                if (slice.kind == Kind::Nibble)
                    BitsToTxt(record, slice.pos, slice.bit, 4, int(*units));
                else
                    DecNumToTxt(record, slice.pos, slice.width, false, *units);
                break;
            }
            case Kind::Text:
                StrToTxt(record, slice.pos, slice.width, base::toWin1252(static_cast<QLineEdit*>(control)->text()));
                break;
            case Kind::Flag:
            case Kind::InvertedFlag: {
                const bool checked = static_cast<QCheckBox*>(control)->isChecked();
                BitsToTxt(record, slice.pos, slice.bit, 1, (slice.kind == Kind::Flag ? checked : !checked) ? 1 : 0);
                break;
            }
            case Kind::List: {
                const std::optional<QVariant> chosen = static_cast<ui::IndexCombo*>(control)->storedValue();
                // Without a choice the loaded bits are written again instead of 0, so an item
                // number outside the list survives a save. This relies on load() having run
                // before.
                const int value = chosen ? chosen->toInt() : BitsFromTxt(m_loaded, slice.pos, slice.bit, slice.count);
                BitsToTxt(record, slice.pos, slice.bit, slice.count, value);
                break;
            }
            case Kind::DigitList: {
                const std::optional<QVariant> chosen = static_cast<ui::IndexCombo*>(control)->storedValue();
                const qint64 value =
                    chosen ? chosen->toLongLong() : DecNumFromTxt(m_loaded, slice.pos, slice.width, false);
                DecNumToTxt(record, slice.pos, slice.width, false, value);
                break;
            }
            }
        }
    } catch (const std::exception& e) {
        // An exception thrown while a control is read or a field written becomes a fault as well,
        // shown as information and not as an error.
        if (fault != nullptr)
            *fault = OptionFault{QString::fromUtf8(e.what()), false};
        return std::nullopt;
    }
    return record;
}

bool TFrmEcrPrgKeyOptions::AcceptRow()
{
    OptionFault fault;
    // Encoding comes before edit() and setData(), so a refused value ends the save before it
    // writes to the model.
    const std::optional<QByteArray> record = encode(&fault);
    if (!record) {
        if (fault.conversion)
            ui::prompter().error(fault.text);
        else
            ui::prompter().information(fault.text);
        return false;
    }
    ui::TableModel& model = *dtsToUse();
    model.edit();
    int at = 0;
    // Splits the record as FormActivate() joined it: with shares of 30 and 20 characters the first
    // field gets characters 0 to 29 and the second 30 to 49.
    for (const RecordShare& share : m_shares) {
        model.setData(model.index(model.currentRow(), model.column(share.field)),
                      record->mid(at, share.chars));
        at += share.chars;
    }
    // The model can still refuse the values; the row counts as accepted when it reports no
    // refusal.
    return !model.takeRefusal();
}

} // namespace editing
