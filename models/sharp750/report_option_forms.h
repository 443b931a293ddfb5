#pragma once

#include "models/common/report_option_forms.h"

class QLabel;

// The fixed choices moved to the shared option forms; the 750's forms and those built on them
// keep their names.
namespace sharp750 {

using sharp::DisableFixed;
using sharp::FixedOptions;
using sharp::LoadFixed;

} // namespace sharp750

// The option forms of the 750 reports (and of the later families' reports that print like
// them). Each is the 750 form with some choices fixed for its report: a report the register
// keeps in one area only, one that cannot be reset, one whose zero lines mean something.
class TfrmEcrRptOptSharp750Fixed : public TfmEcrRptOptSharp750
{
    Q_OBJECT

public:
    TfrmEcrRptOptSharp750Fixed(tEcrFnct& owner, const sharp750::FixedOptions& fixed, QWidget* parent = nullptr);

    const sharp750::FixedOptions& Fixed() const { return m_fixed; }

protected:
    // The inherited load, then the fixed values.
    void LoadOpts() override;

private:
    sharp750::FixedOptions m_fixed;
};

// Area 1 only ("Hourly", hourly groups).
class TfrmEcrRptOptSharp750NoArea2 : public TfrmEcrRptOptSharp750Fixed
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp750NoArea2(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    TfrmEcrRptOptSharp750NoArea2(tEcrFnct& owner, const sharp750::FixedOptions& fixed, QWidget* parent);
};

// Area 1, all items (drive-thru and GLU reports).
class TfrmEcrRptOptSharp750NoArea2NoZero : public TfrmEcrRptOptSharp750Fixed
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp750NoArea2NoZero(tEcrFnct& owner, QWidget* parent = nullptr);
};

// Area 2 only.
class TfrmEcrRptOptSharp750NoArea1 : public TfrmEcrRptOptSharp750Fixed
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp750NoArea1(tEcrFnct& owner, QWidget* parent = nullptr);
};

// Area 2, all items ("Daily Net").
class TfrmEcrRptOptSharp750NoArea1NoZero : public TfrmEcrRptOptSharp750Fixed
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp750NoArea1NoZero(tEcrFnct& owner, QWidget* parent = nullptr);
};

// Read only, all items (department markdowns).
class TfrmEcrRptOptSharp750NoZNoZero : public TfrmEcrRptOptSharp750Fixed
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp750NoZNoZero(tEcrFnct& owner, QWidget* parent = nullptr);
};

// Area 2, read only, all items ("Employee Sales").
class TfrmEcrRptOptSharp750NoArea1NoZNoZero : public TfrmEcrRptOptSharp750Fixed
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp750NoArea1NoZNoZero(tEcrFnct& owner, QWidget* parent = nullptr);
};

// Area 1, read only, all items (stock reports).
class TfrmEcrRptOptSharp750NoArea2NoZNoZero : public TfrmEcrRptOptSharp750Fixed
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp750NoArea2NoZNoZero(tEcrFnct& owner, QWidget* parent = nullptr);
};

// The T-LOG: area 1, no printing at the register, all items, the stand-alone register; only
// the mode is the user's.
class TfrmEcrRptOptSharp750TLog : public TfrmEcrRptOptSharp750NoArea2
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp750TLog(tEcrFnct& owner, QWidget* parent = nullptr);
};

// "Employee Time": area 2, all items, stand-alone or all registers (never single ones), and a
// note that a reset needs every employee clocked out.
class TfrmEcrRptOptSharp750EmplTime : public TfrmEcrRptOptSharp750Fixed
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp750EmplTime(tEcrFnct& owner, QWidget* parent = nullptr);

    QLabel* Label1() const { return m_label1; }
    QLabel* Label2() const { return m_label2; }

private:
    QLabel* m_label1;
    QLabel* m_label2;
};

// The server report: all items; stand-alone or the in-line system ("IRC"), never single
// registers.
class TfmEcrRptOptSharp750Srvr : public TfrmEcrRptOptSharp750Fixed
{
    Q_OBJECT

public:
    explicit TfmEcrRptOptSharp750Srvr(tEcrFnct& owner, QWidget* parent = nullptr);
};

// Registers the forms above with the form registry under their class names.
void registerSharp750OptionForms();
