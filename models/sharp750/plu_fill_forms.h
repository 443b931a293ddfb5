#pragma once

#include "models/common/plu_fill.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class tEcrPrg;
class QComboBox;
class QLineEdit;

// "Fill blanks option": the register's defaults or the user's. The PLU grids of the other
// families ask with it too.
class TEcrPrgSharp410PLUFillerOpt final : public QDialog
{
    Q_OBJECT
public:
    explicit TEcrPrgSharp410PLUFillerOpt(QWidget* parent = nullptr);

    QButtonGroup* rgOpts() const { return m_rgOpts; }
    // "User Defined Defaults" chosen.
    bool userDefined() const;

    // Shows the dialog modally; true for OK. Tests answer it through setRunner instead.
    bool run();
    using Runner = std::function<bool(TEcrPrgSharp410PLUFillerOpt&)>;
    static void setRunner(Runner runner);

private:
    QButtonGroup* m_rgOpts;
};

// "User Designed Defaults": one default for every PLU field a Fill Blanks run fills. The later
// families' defaults forms are this form on their PLU fields.
//
// The form knows the program whose table the defaults fill: OK refuses a number its field's
// range (the program's GetFieldRange) does not take, so that no filled row fails a later send. A
// price above its bound is told in the family's words ("Price 2 can not exceed $9999.99"),
// anything else with the field's range message; the box gets the focus and the form stays open.
class TfrmEcrPrgSharp750FillPLU : public QDialog
{
    Q_OBJECT
public:
    // The PLU fields the form gives defaults for: the 750's, or those of the PLUs that have five
    // "Zero Price" flags ("Allow Zero Price 1" to 5, unchecked) and a key colour (14, yellow) in
    // place of the items enabled, whose names 2 and 3 open holding a blank; or the 770's, which
    // are those with a commission, "Repeat Round", a third kitchen printer and five
    // kitchen-printer texts, and a key attribute of 0; or the 600's, six of each name, price,
    // kitchen-printer text and zero-price flag, the item's Type, and the number handed out after
    // the largest in the table (Index 0); or the 520's, the 600's names, prices, texts and Type
    // with the 520's switches.
    // One control of the form: its name, label, kind, the field it fills, its maximum length
    // and what it opens with (a list: its item's number; a check box: "1" checked).
    struct Control
    {
        // Name: a name, followed by the number when "chkAddNum" is checked; List: the item's
        // number; YesNo: the second item is true; Shown: no field behind it; TypeText: a list
        // stored as its item's text; NumberedName: a name always followed by the number.
        enum class Kind { Name, Edit, Check, List, YesNo, Shown, TypeText, NumberedName };
        QString name;
        QString label;
        Kind kind;
        QString field;
        int maxLength = 0;
        QString initial = {};
        QStringList items = {};
    };

    // Own: a family's own item fields, the controls the form was given (no others).
    enum class PluFields { Sharp750, ZeroPrices, PrinterTexts, Sharp600, Sharp520, Own };
    // `prg`: the program whose table the defaults fill (nullptr: no range is checked here; the
    // fill still refuses what a field's kind cannot take).
    explicit TfrmEcrPrgSharp750FillPLU(const tEcrPrg* prg, QWidget* parent = nullptr);

    // The control of that name ("edtName1", "chkAddNum", "cbxScale"...); nullptr when none.
    QWidget* control(const QString& name) const;
    QLineEdit* edit(const QString& name) const;
    QCheckBox* check(const QString& name) const;
    QComboBox* combo(const QString& name) const;

    // The defaults the controls give: each name with the PLU number added when "Add Number to
    // Names" is checked, the lists as the number of their item (False and True for the yes-or-no
    // ones), every edit's text as typed (the run checks it against its field).
    std::vector<sharp::PluFillDefault> Defaults() const;

    // Shows the form modally; true for OK. Tests answer every family's defaults form through
    // setRunner instead.
    bool run();
    using Runner = std::function<bool(TfrmEcrPrgSharp750FillPLU&)>;
    static void setRunner(Runner runner);

    // Closes with OK when every number lies within its field's range; else tells the first that
    // does not and stays open.
    void accept() override;

protected:
    TfrmEcrPrgSharp750FillPLU(QWidget* parent, const tEcrPrg* prg, PluFields fields);
    // The form of a family's own item fields: these controls, in this order, and no others.
    TfrmEcrPrgSharp750FillPLU(QWidget* parent, const tEcrPrg* prg, std::vector<Control> controls);

    // What OK says of a price above its field's bound, the bound written as the price
    // ("9999.99"): "<field> can not exceed $<bound>" here.
    virtual QString PriceRefusal(const QString& field, const QString& bound) const;

private:
    // The refusal of the first number out of its field's range, and its box; none when all fit.
    std::optional<std::pair<QString, QWidget*>> rangeRefusal() const;

    const tEcrPrg* m_prg = nullptr;
    PluFields m_fields = PluFields::Sharp750;
    std::vector<Control> m_specs;
    std::map<QString, QWidget*> m_controls;
};
