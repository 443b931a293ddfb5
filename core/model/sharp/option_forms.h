#pragma once

#include "core/model/forms/option_form.h"

#include <QByteArray>
#include <QGroupBox>
#include <QStringList>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace sharp {

// A captioned column of radio buttons, one of them checked, addressed by its index as the
// option forms store it.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int count() const;
    QRadioButton* item(int index) const; // nullptr outside 0..count()-1
    // The checked item; -1 when none is.
    int itemIndex() const;
    // Checks item `index`; an index outside the items changes nothing.
    void setItemIndex(int index);

private:
    QButtonGroup* m_buttons;
};

} // namespace sharp

// The option form of a Sharp report: the register area, printing at the register, read or
// reset, and zero skip, each mapped to one of the report's integer options:
//   option 1  area        "Daily" 0, "Periodic" 1
//   option 2  printing    receipt and journal 0, receipt 1, journal 2, none 3
//   option 5  mode        read (X) 0, reset (Z) 1
//   option 6  retrieve    zero skip 0, all items 1
class TfmEcrRptOptSharp : public TfmEcrRptOpt
{
    Q_OBJECT

public:
    // Option 7, the registers a report is read from, naming the stand-alone register alone.
    static constexpr qint32 kStandAloneRegister = 1;

    explicit TfmEcrRptOptSharp(tEcrFnct& owner, QWidget* parent = nullptr);
    ~TfmEcrRptOptSharp() override;

    sharp::RadioGroup* rgMode() const { return m_mode; }
    sharp::RadioGroup* rgArea() const { return m_area; }
    sharp::RadioGroup* rgPrntAtEcr() const { return m_printAtEcr; }
    sharp::RadioGroup* RgZeroSkip() const { return m_zeroSkip; }

protected:
    void SaveOpts() override;
    void LoadOpts() override;
    // Places a control in the main panel, above the buttons.
    void addControl(QWidget* control);

private:
    sharp::RadioGroup* m_mode;
    sharp::RadioGroup* m_area;
    sharp::RadioGroup* m_printAtEcr;
    sharp::RadioGroup* m_zeroSkip;
};

// The forms of the models that consolidate registers linked in line: they add the choice of
// registers, stored in option 7 (bit 0 stand-alone, bit 1 all registers, bit n+1 register n for
// n = 1..16; 0 counts as stand-alone). The boxes are captioned with the register numbers of the
// model's in-line preset program; a place without a register ("000000") cannot be chosen.
class TfmEcrRptOptSharpInline : public TfmEcrRptOptSharp
{
    Q_OBJECT

public:
    static constexpr int kRegisterCount = 16;

    explicit TfmEcrRptOptSharpInline(tEcrFnct& owner, QWidget* parent = nullptr);

    QGroupBox* gbConsolidation() const { return m_consolidation; }
    QCheckBox* cbStandAlone() const { return m_standAlone; }
    QCheckBox* cbAll() const { return m_all; }
    // Register box n, 1..16; nullptr for another n.
    QCheckBox* cbRegister(int n) const;
    // Unchecks the sixteen register boxes.
    void ClearRegNums();
    // The loaded register list names at least one register (some caption is neither empty nor
    // "000000"); false before LoadOpts. The families' forms read it.
    bool InlineRegisters() const { return m_inlineRegisters; }

protected:
    void SaveOpts() override;
    void LoadOpts() override;
    // The class of the model's in-line preset program, whose first row holds "Register 1" ..
    // "Register 16": the one the model names, unless a family's form keeps its own.
    virtual QByteArray InlinePresetClass() const;

private:
    void handleStandAloneClicked(bool checked);
    void handleAllClicked(bool checked);
    void handleRegisterClicked();
    void loadRegisterCaptions();

    QGroupBox* m_consolidation;
    QCheckBox* m_standAlone;
    QCheckBox* m_all;
    std::array<QCheckBox*, kRegisterCount> m_registers{};
    bool m_inlineRegisters = false;
};

namespace sharp {

// The choices an option form fixes: the value it sets after loading the saved options (the
// controls stay greyed, so Accept stores exactly these), and what it greys out besides.
struct FixedOptions
{
    std::optional<int> area = {};     // rgArea item
    std::optional<int> mode = {};     // rgMode item
    std::optional<int> retrieve = {}; // RgZeroSkip item
    std::optional<int> print = {};    // rgPrntAtEcr item
    bool standAloneOnly = false; // stand-alone ticked, the rest of the consolidation greyed
    bool noRegisters = false;    // cb01..cb16 unticked and greyed
    // The register list greyed: the stand-alone register, or all registers when the machine's
    // system parameters say it is in line (the 600's forms).
    bool inLineSelection = false;
};

// Greys the radio groups `fixed` fixes (a form's constructor).
void DisableFixed(TfmEcrRptOptSharp& form, const FixedOptions& fixed);
// Checks the items `fixed` fixes in the radio groups (after the form loaded the saved options).
void LoadFixed(TfmEcrRptOptSharp& form, const FixedOptions& fixed);

} // namespace sharp

// Registers the base form with the form registry under its class name; the families' own forms
// (models/common/report_option_forms.h) are registered with them.
void registerSharpOptionForms();
