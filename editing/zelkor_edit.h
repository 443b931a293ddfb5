#pragma once

#include <QLineEdit>
#include <QString>

#include <initializer_list>

// A single-line edit for numbers shaped by a mask of digit places: "0" a digit place, "." the
// decimal point (once), "$" a dollar sign (first only). Typed characters are judged against the
// mask with the caret where it is before the key; leaving the control checks the value against
// its range (the message keeps the focus in the control), pads the decimals with zeros and puts
// the dollar sign back in front. AsInteger and AsFloat convert the text. A range that starts at 0
// or above takes no minus sign as it is typed; an integer control shows its range as whole
// numbers.
//
// Messages go through ui::prompter(): the mask and range messages as plain messages, the
// conversion errors of AsInteger and AsFloat as errors.
class TZelkorEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum class TDataType { DTDouble, DTInteger };

    // Mask "0", range -32768 to 32767, DTDouble, zeros padded, no blank text.
    explicit TZelkorEdit(QWidget* parent = nullptr);
    ~TZelkorEdit() override;

    QString EditMask() const { return m_editMask; }
    // Cleans the mask (telling the user what was dropped), sets the maximum length to its
    // length + 1 and the range to what its digit places hold. A range set afterwards replaces it.
    void SetEditMask(const QString& mask);
    QString RangeHigh() const { return m_rangeHigh; }
    void SetRangeHigh(const QString& high) { m_rangeHigh = high; }
    QString RangeLow() const { return m_rangeLow; }
    void SetRangeLow(const QString& low) { m_rangeLow = low; }
    TDataType DataType() const { return m_dataType; }
    // A change to DTInteger cuts the mask at its point; the range stays.
    void SetDataType(TDataType type);
    bool PopulateZeros() const { return m_populateZeros; }
    void SetPopulateZeros(bool on) { m_populateZeros = on; }
    bool LeaveBlank() const { return m_leaveBlank; }
    int MaxLength() const { return m_maxLength; }
    void SetLeaveBlank(bool on) { m_leaveBlank = on; }
    // A value the form must be given: a blank text stays blank on leaving (it does not become
    // "0") and CheckValue refuses it with the range message.
    bool BlankRefused() const { return m_blankRefused; }
    void SetBlankRefused(bool on) { m_blankRefused = on; }
    // What the range message calls the value: "Value for <name> must be between <low> and
    // <high>."; without a name, "The number must be between <low> and <high>.".
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& name) { m_fieldName = name; }

    // 0 for an empty text or "-"; a text that is no integer shows an error and gives 0.
    qint64 AsInteger() const;
    void SetAsInteger(qint64 value);
    // 0 for an empty text, "-" or "$"; a text that is no number shows an error and gives 0.
    double AsFloat() const;
    // The general form (up to 15 significant digits), the decimals padded as on leaving.
    void SetAsFloat(double value);

    // The check of leaving, for a form's OK: the control may be holding a value typed and never
    // left (Enter presses OK with the focus still here). A blank text becomes "0" unless it may
    // stay blank or is refused (BlankRefused); a refused blank, or a text that is no number or
    // lies outside the range, shows the range message,
    // takes the focus and answers false, so the form writes nothing. A value that passes is
    // padded as on leaving.
    [[nodiscard]] bool CheckValue();
    // CheckValue of each control in turn, stopping at the first refusal.
    [[nodiscard]] static bool CheckValues(std::initializer_list<TZelkorEdit*> edits);

signals:
    // The text changed and the change was kept.
    void changed();
    // The control was left with a value in its range.
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void handleTextChanged(const QString& text);
    bool accepts(QChar key) const;
    // Whether the range reaches below 0 (a bound that is no number does not limit it).
    bool takesNegatives() const;
    enum class Checked { Passed, LeftBlank, Refused };
    // The range message, naming the field when it has a name.
    void showRangeMessage() const;
    // A bound as the message shows it: an integer control's as a whole number.
    QString boundText(const QString& bound) const;
    // The checks and steps of leaving, without the exit event; Refused with the range message
    // shown.
    Checked checkAndPad();
    // checkAndPad, then the exit event for a value that passed; false when the focus has to stay.
    bool leave();
    bool inRange(const QString& text) const;
    void padDecimals();
    QString digitMask() const;
    int maskIntegerDigits() const;
    int maskDecimalDigits() const;
    QString withoutDollar(const QString& text) const;

    QString m_editMask = QStringLiteral("0");
    QString m_rangeHigh = QStringLiteral("32767");
    QString m_rangeLow = QStringLiteral("-32768");
    TDataType m_dataType = TDataType::DTDouble;
    bool m_populateZeros = true;
    bool m_leaveBlank = false;
    bool m_blankRefused = false;
    QString m_fieldName;

    // The most characters typing may leave in the control: the mask's length + 1. Text set by the
    // program is never cut to it.
    int m_maxLength = 2;
    bool m_hasDollar = false;
    QString m_lastText;
    // Between entering and leaving; the focus may go with the window in between.
    bool m_entered = false;
    bool m_undoing = false;
};
