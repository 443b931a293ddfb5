#pragma once

#include "editing/record_forms.h"
#include "models/common/tax_breaks.h"

#include <QtGlobal>

#include <array>

class QComboBox;
namespace ui {
class IndexCombo;
}
class QLineEdit;
class QTableWidget;

// "Tax Table": one tax number's way of computing tax, the editor the 750, 600 and 520 tax tables
// share. The break points are edited in a grid of the tax each one brings ("Initial Tax" plus one
// cent a row) beside the amount; an amount is checked against its neighbours when its edit is
// finished (Enter, or a click elsewhere on the form), so the list rises with no 0 between two
// amounts, and each step from the amount before fits the register's group for the type.
class TfrmEcrPrgSharp600TaxTable : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    static constexpr int kBreakPoints = 73;
    enum TaxType { Inhibit = 0, Rate = 1, SmallSteps = 2, LargeSteps = 3 };

    TfrmEcrPrgSharp600TaxTable(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TfrmEcrPrgSharp600TaxTable() override;

    QComboBox* cbxType() const;
    QLineEdit* edtRate() const;
    QLineEdit* edtCycle() const;
    QLineEdit* edtLower() const;
    QLineEdit* edtInitTax() const;
    QTableWidget* grdBreaks() const;

    void FormActivate() override;
    // Shows the controls of the type chosen and fills the grid for it.
    void cbxTypeChange();
    // A key typed into a break cell: the character the cell gets ("0" for anything but digits,
    // "." and control characters). Typing leaves the edit pending; Enter finishes it.
    QChar grdBreaksKeyPress(QChar key);
    // A cell's text set, `row` counting break points from 1: the tax column keeps its own text;
    // an amount is checked and, accepted, becomes the row's break point (not while its edit is
    // pending).
    void grdBreaksSetEditText(int column, int row, const QString& text);
    // Finishes a pending edit of the last cell edited.
    void grdBreaksClick();
    bool isEditPending() const { return m_pending; }
    // The break point being edited, in cents.
    qint64 breakPoint(int n) const { return m_breaks[std::size_t(n)]; }

protected:
    // A family whose break points are named otherwise (the 450's "Pitch n") and whose table keeps
    // a "Break Point" of its own, edited beside the break grid when the type has one. With
    // `allSmallSteps` the grid of type 2 shows all 73 break points, not the first 72.
    TfrmEcrPrgSharp600TaxTable(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                               sharp::tax::PointName pointName, bool breakPointEdit, bool allSmallSteps = false);

    // The type and the break points of the type chosen into the row; what a type does not use is
    // cleared.
    bool AcceptRow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class BreakGrid;
    class BreakDelegate;

    QLineEdit* lineEditor(const char* field) const;
    void setFieldsVisible(bool rate, bool lower, bool cycle, bool initialTax, bool grid);
    void fillTaxColumn();
    qint64 initialTaxCents() const;
    qint64 lowerLimitCents() const;
    int dataRows() const;
    QString amountText(qint64 cents) const;
    void setCell(int column, int row, const QString& text);
    QString cellText(int column, int row) const;
    // The refusal of `cents` at break point `row` by its neighbours and by the register's step
    // width; empty when accepted.
    QString refusalOf(int row, qint64 cents) const;

    sharp::tax::PointName m_pointName;
    bool m_breakPointEdit;
    bool m_allSmallSteps;
    ui::IndexCombo* m_cbxType;
    BreakGrid* m_grid;
    std::array<qint64, kBreakPoints + 1> m_breaks{}; // 1-based, in cents
    bool m_pending = false;
    int m_lastColumn = -1;
    int m_lastRow = -1;
};
