#pragma once

#include "editing/record_forms.h"

#include <QString>
#include <QStringList>

class QListWidget;

// "Transaction Preset": the list of the 31 transaction keys. OK, Ctrl+O and a double click open
// the chosen key's record form on the same table, without waiting: the list stays open, and the
// record forms close with it.
class TFrmEcrPrgSharp550TransPreset : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp550TransPreset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                  ui::TableModel* Source = nullptr);

    QListWidget* lstKeys() const { return m_lstKeys; }
    // The list's entries, key 1 first.
    static const QStringList& KeyNames();

    // Opens the selected key's record form (nothing without a selection); answers it.
    TFrmEcrPrgMntCtrlDtl* OpenSelectedKey();

    // The row the record forms edit is theirs: the list holds none in edit state.
    void FormActivate() override;

private:
    QListWidget* m_lstKeys;
};

// The record form of one transaction key: "Key Number" and "Key Pattern" (read only), then an
// editor for each field of its pattern, bounded as the key's part of the record holds it.
class TFrmEcrPrgSharp550TransPresetKey : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
protected:
    TFrmEcrPrgSharp550TransPresetKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                     const QString& caption, int pattern);
};

// "Percent": keys 1-4.
class TFrmEcrPrgSharp550TransPresetPercent : public TFrmEcrPrgSharp550TransPresetKey
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp550TransPresetPercent(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                         ui::TableModel* Source = nullptr);
};

// "Negative": keys 5-8.
class TFrmEcrPrgSharp550TransPresetNeg : public TFrmEcrPrgSharp550TransPresetKey
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp550TransPresetNeg(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                     ui::TableModel* Source = nullptr);
};

// "Conversion": keys 9-11.
class TFrmEcrPrgSharp550TransPresetConv : public TFrmEcrPrgSharp550TransPresetKey
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp550TransPresetConv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                      ui::TableModel* Source = nullptr);
};

// "PO/RA/Tax": keys 12-16.
class TFrmEcrPrgSharp550TranPresetTaxRAPO : public TFrmEcrPrgSharp550TransPresetKey
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp550TranPresetTaxRAPO(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                        ui::TableModel* Source = nullptr);
};

// "Cash": keys 17 and 18.
class TFrmEcrPrgSharp550TransPresetCash : public TFrmEcrPrgSharp550TransPresetKey
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp550TransPresetCash(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                      ui::TableModel* Source = nullptr);
};

// "Check": key 19.
class TFrmEcrPrgSharp550TransPresetCheck : public TFrmEcrPrgSharp550TransPresetKey
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp550TransPresetCheck(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                       ui::TableModel* Source = nullptr);
};

// "Charge": keys 20-27.
class TFrmEcrPrgSharp550TransPresetCharge : public TFrmEcrPrgSharp550TransPresetKey
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp550TransPresetCharge(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                        ui::TableModel* Source = nullptr);
};

// "CID": key 28, the cash-in-drawer limit.
class TFrmEcrPrgSharp550TransPresetCID : public TFrmEcrPrgSharp550TransPresetKey
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp550TransPresetCID(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                     ui::TableModel* Source = nullptr);
};

// "CA/CHK/CHN": keys 29 and 30, the check limits.
class TFrmEcrPrgSharp550TransPresetCACHKCHN : public TFrmEcrPrgSharp550TransPresetKey
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp550TransPresetCACHKCHN(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                          ui::TableModel* Source = nullptr);
};

// "Check Currency Discriptor": key 31; the descriptor changes only by receive or import.
class TFrmEcrPrgSharp550TransPresetCHKCURRDISC : public TFrmEcrPrgSharp550TransPresetKey
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp550TransPresetCHKCURRDISC(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                             ui::TableModel* Source = nullptr);
};

// Registers the transaction preset forms by their class names.
void registerSharp550TransPresetForms();
