#pragma once

#include "core/model/sharp/option_forms.h"

class QListWidget;
class QPushButton;
class QSpinBox;

// The option form of the 600's reports (and the 700's): the Sharp choices, and which registers of
// an in-line system the report covers, from a list of 256: "Stand Alone", "All", then the 254
// registers, captioned with the names of the machine's in-line preset ("1" to "254" on a machine
// without one). Option 7 stores the kind of choice (1 the stand-alone register, 2 all registers,
// 4 the registers ticked) and the four numeric options the ticks, item n in bit 63 - (n mod 64) of
// option n div 64 (sharp::setChosen), so "Stand Alone" is the sign bit of the first. Options
// that choose nothing load as "Stand Alone", the register such a request reads.
class TfmEcrRptOptSharp600 : public TfmEcrRptOptSharp
{
    Q_OBJECT

public:
    static constexpr int kItems = 256;
    static constexpr int kRegisters = 254;

    explicit TfmEcrRptOptSharp600(tEcrFnct& owner, QWidget* parent = nullptr);
    ~TfmEcrRptOptSharp600() override;

    QListWidget* lstMachines() const { return m_machines; }
    QPushButton* btnAll() const { return m_all; }
    QPushButton* btnUncheck() const { return m_uncheck; }
    QPushButton* btnRange() const { return m_range; }
    QSpinBox* spnFrom() const { return m_from; }
    QSpinBox* spnTo() const { return m_to; }

    bool isItemChecked(int item) const;
    void setItemChecked(int item, bool checked);

    // A click on item `item`: "Stand Alone" and "All" each stand alone; a register unticks both.
    void lstMachinesClick(int item);
    void btnAllClick();     // every register, neither "Stand Alone" nor "All"
    void btnUncheckClick(); // no register: "Stand Alone"
    void btnRangeClick();   // the registers From to To

protected:
    void LoadOpts() override;
    void SaveOpts() override;
    // "Must select a Register." while nothing is ticked.
    bool AcceptAllowed() override;

private:
    QListWidget* m_machines;
    QPushButton* m_all;
    QPushButton* m_uncheck;
    QPushButton* m_range;
    QSpinBox* m_from;
    QSpinBox* m_to;
};

// The 600's form with some choices fixed for its report (sharp::FixedOptions): the fixed
// values are set after the options are loaded and their controls greyed, so Accept stores
// exactly them. `standAloneOnly` ticks "Stand Alone" alone and greys the list; `inLineSelection`
// does the same but ticks "All" instead when the machine's system parameters say it is in line.
class TfrmEcrRptOptSharp600Fixed : public TfmEcrRptOptSharp600
{
    Q_OBJECT

public:
    TfrmEcrRptOptSharp600Fixed(tEcrFnct& owner, const sharp::FixedOptions& fixed, QWidget* parent = nullptr);

    const sharp::FixedOptions& Fixed() const { return m_fixed; }

protected:
    void LoadOpts() override;

private:
    sharp::FixedOptions m_fixed;
};

// The variants, one class each: the form registry knows them by name.
class TfrmEcrRptOptSharp600NoZNoZero : public TfrmEcrRptOptSharp600Fixed
{
public:
    explicit TfrmEcrRptOptSharp600NoZNoZero(tEcrFnct& owner, QWidget* parent = nullptr);
};

class TfrmEcrRptOptSharp600NoArea2 : public TfrmEcrRptOptSharp600Fixed
{
public:
    explicit TfrmEcrRptOptSharp600NoArea2(tEcrFnct& owner, QWidget* parent = nullptr);
};

class TfrmEcrRptOptSharp600NoArea2NoZero : public TfrmEcrRptOptSharp600Fixed
{
public:
    explicit TfrmEcrRptOptSharp600NoArea2NoZero(tEcrFnct& owner, QWidget* parent = nullptr);
};

class TfrmEcrRptOptSharp600NoArea2NoZNoZero : public TfrmEcrRptOptSharp600Fixed
{
public:
    explicit TfrmEcrRptOptSharp600NoArea2NoZNoZero(tEcrFnct& owner, QWidget* parent = nullptr);
};

class TfrmEcrRptOptSharp600NoArea1_2NoZNoZero : public TfrmEcrRptOptSharp600Fixed
{
public:
    explicit TfrmEcrRptOptSharp600NoArea1_2NoZNoZero(tEcrFnct& owner, QWidget* parent = nullptr);
};

class TfrmEcrRptOptSharp600NoArea1NoZero : public TfrmEcrRptOptSharp600Fixed
{
public:
    explicit TfrmEcrRptOptSharp600NoArea1NoZero(tEcrFnct& owner, QWidget* parent = nullptr);
};

class TfrmEcrRptOptSharp600NoInline : public TfrmEcrRptOptSharp600Fixed
{
public:
    explicit TfrmEcrRptOptSharp600NoInline(tEcrFnct& owner, QWidget* parent = nullptr);
};

class TfrmEcrRptOptSharp600NoInlineNoZero : public TfrmEcrRptOptSharp600Fixed
{
public:
    explicit TfrmEcrRptOptSharp600NoInlineNoZero(tEcrFnct& owner, QWidget* parent = nullptr);
};

class TfrmEcrRptOptSharp600NoInlineNoArea2NoZ : public TfrmEcrRptOptSharp600Fixed
{
public:
    explicit TfrmEcrRptOptSharp600NoInlineNoArea2NoZ(tEcrFnct& owner, QWidget* parent = nullptr);
};

class TfrmEcrRptOptSharp600TLog : public TfrmEcrRptOptSharp600Fixed
{
public:
    explicit TfrmEcrRptOptSharp600TLog(tEcrFnct& owner, QWidget* parent = nullptr);
};

// Registers the forms above with the form registry under their class names.
void registerSharp600OptionForms();
