/*
 * A line edit for numbers that is ruled by a mask of zeros with an optional point and leading $.
 * SetEditMask turns the mask into digit limits and a range, using the data type held at that
 * moment, so the type is set before the mask. While the user types, accepts filters each key and
 * handleTextChanged guards what deleting can do. On leaving, or when CheckValue is called,
 * checkAndPad tests the range, adds zeros and puts the $ back. m_lastText mirrors the text after
 * each accepted change.
 */
#include "editing/zelkor_edit.h"

#include "platform/report/format.h"
#include "platform/ui/prompter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kMaskCharacters = QStringLiteral("Only values allowed for mask are 0,$, and .");
const QString kMisplacedDollar = QStringLiteral("A $ can only be used at the beginning of the mask.");
const QString kOnePeriod = QStringLiteral("Only one period allowed in the mask!!!");
const QString kNoFloatForInteger = QStringLiteral("Floating numbers not allowed for integer!");
const QString kToStringFailed = QStringLiteral("An Error occurred trying to convert the number to a string.");

// Characters before the point (all of them without one), and after it.
int integerPart(const QString& text)
{
    // A leading sign is counted: "12.5" gives 2 and "-12.5" gives 3, which is why accepts adds the
    // sign to the mask's digits when it compares.
    const qsizetype point = text.indexOf(u'.');
    return int(point < 0 ? text.size() : point);
}

int decimalPart(const QString& text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

QString nines(int count)
{
    return QString(count, u'9');
}

std::optional<double> floatOf(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Focus that goes with the whole window (to another program, a menu, a message box) is no
// leaving of the control.
bool movesWithinWindow(const QFocusEvent* event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

} // namespace

TZelkorEdit::TZelkorEdit(QWidget* parent) : QLineEdit(parent)
{
    // textChanged also fires for setText, so values set by the program pass through the same
    // handler and update m_lastText.
    connect(this, &QLineEdit::textChanged, this, &TZelkorEdit::handleTextChanged);
}

TZelkorEdit::~TZelkorEdit() = default;

QString TZelkorEdit::digitMask() const
{
    return m_editMask.startsWith(u'$') ? m_editMask.mid(1) : m_editMask;
}

int TZelkorEdit::maskIntegerDigits() const
{
    return integerPart(digitMask());
}

int TZelkorEdit::maskDecimalDigits() const
{
    return decimalPart(digitMask());
}

QString TZelkorEdit::withoutDollar(const QString& text) const
{
    // Without a $ in the mask the text is left as it is, and a stray $ then makes the conversion
    // fail.
    return m_hasDollar && text.startsWith(u'$') ? text.mid(1) : text;
}

// Cleans the mask, tells the user what was dropped, and replaces both bounds. For a float,
// "$000.00" gives the digit mask "000.00" and the range -999.99 to 999.99.
void TZelkorEdit::SetEditMask(const QString& mask)
{
    m_hasDollar = false;
    QString cleaned;
    bool removed = false;
    bool misplacedDollar = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'0' || c == u'.' || (c == u'$' && i == 0)) {
            cleaned += c;
        } else {
            removed = true;
            // A misplaced $ counts as removed too, so a mask like "0$0" brings up both messages.
            misplacedDollar = misplacedDollar || c == u'$';
        }
    }
    if (misplacedDollar)
        ui::prompter().information(kMisplacedDollar);
    if (removed)
        ui::prompter().information(kMaskCharacters);
    if (cleaned.startsWith(u'$')) {
        m_hasDollar = true;
        if (text().isEmpty() || text() == u"0")
            setText(QStringLiteral("$0"));
    }
    const qsizetype point = cleaned.indexOf(u'.');
    if (point >= 0 && cleaned.indexOf(u'.', point + 1) >= 0) {
        // Keeps the first point and joins the rest behind it: "0.0.0" becomes "0.00".
        QString once = cleaned.left(point + 1);
        for (qsizetype i = point + 1; i < cleaned.size(); ++i)
            if (cleaned.at(i) != u'.')
                once += cleaned.at(i);
        cleaned = once;
        ui::prompter().information(kOnePeriod);
    }
    if (m_dataType == TDataType::DTInteger && point >= 0)
        cleaned.truncate(point);
    m_editMask = cleaned;
    // One place more than the mask, for a minus sign: "000.00" has 6 characters and "-999.99"
    // needs 7.
    m_maxLength = int(cleaned.size()) + 1;

    const QString digits = digitMask();
    // An empty mask or a single 0 sets no range of its own; the bounds are then those of a 16-bit
    // integer or close to the limits of a double.
    if (digits.isEmpty() || digits == u"0") {
        m_rangeHigh =
            m_dataType == TDataType::DTInteger ? QStringLiteral("32767") : QStringLiteral("1.7E+0308");
        m_rangeLow =
            m_dataType == TDataType::DTInteger ? QStringLiteral("-32768") : QStringLiteral("-1.7E+0308");
    } else if (m_dataType == TDataType::DTInteger) {
        m_rangeHigh = nines(maskIntegerDigits());
        m_rangeLow = QStringLiteral("-") + m_rangeHigh;
    } else {
        // A float mask without decimals, such as "000", gives "999." here, which floatOf still
        // reads as 999.
        m_rangeHigh = nines(maskIntegerDigits()) + QStringLiteral(".") + nines(maskDecimalDigits());
        m_rangeLow = QStringLiteral("-") + m_rangeHigh;
    }
}

void TZelkorEdit::SetDataType(TDataType type)
{
    if (type == m_dataType)
        return;
    m_dataType = type;
    const qsizetype point = m_editMask.indexOf(u'.');
    if (type == TDataType::DTInteger && point >= 0) {
        // The decimals are lost for good: switching back to a float type later does not bring them
        // back into the mask.
        m_editMask.truncate(point);
        ui::prompter().information(kNoFloatForInteger);
    }
}

// An empty field or a lone minus reads as 0 without a message. Other text that is no whole number
// shows an error and also gives 0, so the result alone does not tell the caller that the
// conversion failed.
qint64 TZelkorEdit::AsInteger() const
{
    if (text().isEmpty() || text() == u"-")
        return 0;
    const QString plain = withoutDollar(text());
    bool ok = false;
    const qint64 value = plain.toLongLong(&ok);
    if (!ok) {
        ui::prompter().error(QStringLiteral("Error Occured trying to convert String: '") + plain +
                             QStringLiteral(" to Integer."));
        return 0;
    }
    return value;
}

void TZelkorEdit::SetAsInteger(qint64 value)
{
    setText((m_hasDollar ? QStringLiteral("$") : QString()) + QString::number(value));
}

double TZelkorEdit::AsFloat() const
{
    if (text().isEmpty() || text() == u"-" || text() == u"$")
        return 0;
    const QString plain = withoutDollar(text());
    const std::optional<double> value = floatOf(plain);
    if (!value) {
        ui::prompter().error(QStringLiteral("Error Occured trying to convert string: '") + plain +
                             QStringLiteral(" to Float."));
        return 0;
    }
    return *value;
}

void TZelkorEdit::SetAsFloat(double value)
{
    // An infinite value or NaN leaves the shown text unchanged.
    if (!std::isfinite(value)) {
        ui::prompter().information(kToStringFailed);
        return;
    }
    // The control's own decimal point, whatever the regional formats say.
    report::NumberSymbols plain;
    plain.decimal = u'.';
    setText((m_hasDollar ? QStringLiteral("$") : QString()) + report::formatGeneral(value, 15, plain));
    padDecimals();
}

// Judges a key before it is inserted, from the current text, the caret and the selection. It
// limits only lengths and positions; whether the number lies in range is tested on leaving.
bool TZelkorEdit::accepts(QChar key) const
{
    if (m_dataType == TDataType::DTInteger && key == u'.')
        return false;
    if (key != u'-' && key != u'.' && !(key >= u'0' && key <= u'9'))
        return false;
    const QString current = text();
    // Where the key goes: the start of the selection, or the caret.
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    if (key == u'-')
        return caret == 0 && takesNegatives();
    // A second point is let in only when the selection it replaces contains the first.
    if (key == u'.' && current.contains(u'.'))
        return hasSelectedText() && selectedText().contains(u'.');
    // One character replaces at least one, so the text cannot grow and the length tests are not
    // needed.
    if (hasSelectedText())
        return true;
    if (current.size() + 1 > m_maxLength)
        return false;

    // The key is appended whatever the caret position, since only the length, the sign and the
    // presence of a point are read from this text. With mask "000.00", typing 4 after "123" gives
    // length 4 against 3 digits and is refused.
    const QString s = current + key;
    const int length = int(s.size());
    const int sign = s.startsWith(u'-') ? 1 : 0;
    if (!s.contains(u'.'))
        return sign + maskIntegerDigits() >= length;
    // The digits to the right of the caret become decimals. With mask "000.00" and text "123", a
    // point at caret 1 leaves 2 behind it and passes; at caret 0 it would leave 3 and is refused.
    if (key == u'.')
        return integerPart(current) - caret <= maskDecimalDigits();
    const int point = int(current.indexOf(u'.')) + 1; // counted from 1
    // Up to the point the integer digits are limited, behind it the decimals. With mask "000.00"
    // and "12.5", point is 3: a digit at the end makes length 5, and 3 + 2 allows it; after
    // "12.50" it would be 6 and is refused.
    if (caret < point)
        return sign + maskIntegerDigits() > integerPart(current);
    return point + maskDecimalDigits() >= length;
}

void TZelkorEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (typed.isEmpty()) {
        // Keys that type nothing: the caret keys, Delete.
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar key = typed.at(0);
    // Backspace and Enter pass; Tab and Escape belong to the window.
    if (key == u'\b' || key == u'\r' || key == u'\n' || key == u'\t' || key == u'\x1b') {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (typed.size() != 1 || !accepts(key)) {
        // Accepting the event without passing it on swallows the key, so neither the field nor a
        // parent widget acts on it.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TZelkorEdit::handleTextChanged(const QString& text)
{
    if (m_undoing)
        return;
    // Taking the point out of a number whose digits then no longer fit in front of it.
    if (m_lastText.contains(u'.') && !text.contains(u'.') && text.size() > 1 + maskIntegerDigits()) {
        // Under mask "000.00", deleting the point of "123.45" would leave "12345": 5 characters
        // against 1 for a sign plus 3 digits, so the old text returns. "12.5" may become "125".
        // The guard stops the nested textChanged from the setText, and changed is not emitted.
        const QScopedValueRollback<bool> guard(m_undoing, true);
        const int caret = cursorPosition();
        setText(m_lastText);
        setCursorPosition(std::min(caret, int(m_lastText.size())));
        return;
    }
    m_lastText = text;
    emit changed();
}

void TZelkorEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The window coming back to the front returns the focus to a control that never left.
    if (m_entered)
        return;
    m_entered = true;
    // The $ is taken off while the user edits, and checkAndPad puts it back. With everything
    // selected, the first digit typed replaces the old value.
    if (m_hasDollar && text().contains(u'$'))
        setText(text().mid(1));
    selectAll();
}

void TZelkorEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!movesWithinWindow(event))
        return;
    // Cleared before the check, so that when a refused value pulls the focus back, focusInEvent
    // treats it as a fresh entry and selects the text.
    m_entered = false;
    if (!leave())
        setFocus(Qt::OtherFocusReason);
}

// Stricter than leaving the field: a blank that m_blankRefused forbids may be left by moving the
// focus, but is refused here with the range message. For a value out of range, checkAndPad has
// already shown that message.
bool TZelkorEdit::CheckValue()
{
    // The control is not left here, so its exit event does not fire.
    const Checked checked = checkAndPad();
    if (checked == Checked::LeftBlank && m_blankRefused)
        showRangeMessage();
    else if (checked != Checked::Refused)
        return true;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
}

bool TZelkorEdit::CheckValues(std::initializer_list<TZelkorEdit*> edits)
{
    for (TZelkorEdit* edit : edits) {
        // Stops at the first refusal, so the user sees one message and the focus stays in the
        // field it is about.
        if (!edit->CheckValue())
            return false;
    }
    return true;
}

bool TZelkorEdit::inRange(const QString& text) const
{
    const QString plain = withoutDollar(text);
    std::optional<double> value;
    if (m_dataType == TDataType::DTInteger) {
        bool ok = false;
        const qint64 whole = plain.toLongLong(&ok);
        if (ok)
            value = double(whole);
    } else {
        value = floatOf(plain);
    }
    // A text that is no number ("-" or "." alone) is outside every range.
    if (!value)
        return false;
    const std::optional<double> low = floatOf(m_rangeLow);
    const std::optional<double> high = floatOf(m_rangeHigh);
    // Both bounds belong to the range, and a bound that does not read as a number leaves that side
    // open.
    return (!low || *value >= *low) && (!high || *value <= *high);
}

bool TZelkorEdit::takesNegatives() const
{
    const std::optional<double> low = floatOf(m_rangeLow);
    return !low || *low < 0;
}

QString TZelkorEdit::boundText(const QString& bound) const
{
    // A bound given as "999999." or "1E3" still reads as the whole number it is.
    const std::optional<double> value = floatOf(bound);
    // The limit keeps the cast below within what a 64-bit integer holds; larger bounds are shown
    // as they were given. "1E3" is shown as 1000.
    if (m_dataType != TDataType::DTInteger || !value || std::fabs(*value) >= 1e18)
        return bound;
    return QString::number(qint64(*value));
}

void TZelkorEdit::showRangeMessage() const
{
    const QString subject =
        m_fieldName.isEmpty() ? QStringLiteral("The number") : QStringLiteral("Value for ") + m_fieldName;
    ui::prompter().information(subject + QStringLiteral(" must be between ") + boundText(m_rangeLow) +
                               QStringLiteral(" and ") + boundText(m_rangeHigh) + QStringLiteral("."));
}

// Returns LeftBlank before touching the text, and the callers decide what a blank means. Where
// blanks have no special rule, an empty field becomes "0" and must pass the range like any other
// value.
TZelkorEdit::Checked TZelkorEdit::checkAndPad()
{
    if (text().isEmpty()) {
        if (m_leaveBlank || m_blankRefused)
            return Checked::LeftBlank;
        setText(QStringLiteral("0"));
    }
    if (!inRange(text())) {
        showRangeMessage();
        return Checked::Refused;
    }
    // Zeros go in before the $, because padDecimals looks for a leading point: ".5" becomes "0.50"
    // and then "$0.50". setText updates m_lastText at once, so the next test sees the padded text.
    padDecimals();
    if (m_hasDollar && !m_lastText.startsWith(u'$'))
        setText(QStringLiteral("$") + m_lastText);
    deselect();
    setCursorPosition(0);
    return Checked::Passed;
}

bool TZelkorEdit::leave()
{
    const Checked checked = checkAndPad();
    // A blank lets the focus go but does not emit exited.
    if (checked == Checked::Passed)
        emit exited();
    return checked != Checked::Refused;
}

// Fills up to the mask's decimals when m_populateZeros is set. With mask "000.00", "7" becomes
// "7.00" and ".5" becomes "0.50"; decimals beyond the mask are not cut.
void TZelkorEdit::padDecimals()
{
    if (!m_populateZeros)
        return;
    QString padded = text();
    if (padded.isEmpty())
        padded = QStringLiteral("0");
    if (padded.startsWith(u'.'))
        padded.prepend(u'0');
    const int wanted = maskDecimalDigits();
    const int present = decimalPart(padded);
    if (present < wanted) {
        if (!padded.contains(u'.'))
            padded += u'.';
        padded += QString(wanted - present, u'0');
    }
    if (padded != text())
        setText(padded);
}
