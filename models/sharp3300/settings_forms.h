#pragma once

#include "models/sharp750/settings_forms.h"

#include <QStringList>

class QListWidget;
class QLineEdit;
class QPushButton;

// "SRV Parameters" of the 3300: the 750's system-parameter form over the 3300's descriptors.
class TFrmEcrPrgSharp3300Srv : public TFrmEcrPrgSharp750Srv
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp3300Srv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    TFrmEcrPrgSharp3300Srv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                           std::span<const sharp::FormEntry> entries);
};

// "Preset" of the 3300 and the 3301: two pages, the two-setting options as two-item lists over
// their logical fields, the hourly memory type as a list of its number.
class TfrmEcrPrgSharp3300Preset : public TfrmEcrPrgSharp750Preset
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp3300Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The job secret codes as one list: a line a job area, its name right-aligned in 35 characters,
// then its code. A line is picked by a double click, its code changed and put back with
// "&Update List"; OK checks every line's code, then writes them all in one transaction, so a
// code that is not a four-digit number stores nothing.
class TfrmEcrPrgSharp3300SecretCode : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp3300SecretCode(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    static constexpr int kJobAreaWidth = 35;

    QListWidget* lbxSecretCodes() const { return m_lbxSecretCodes; }
    QLineEdit* edtJobArea() const { return m_edtJobArea; }
    QLineEdit* edtSecretCode() const { return m_edtSecretCode; }
    QPushButton* btnUpdateList() const { return m_btnUpdateList; }

    void FormActivate() override;
    void lbxSecretCodesDblClick();
    void btnUpdateListClick();

    static QString FormatLineItem(const QString& JobArea, const QString& Code);
    static QString GetJobArea(const QString& Line);
    static QString GetSecretCode(const QString& Line);

protected:
    // The job areas a form over an empty table lists.
    virtual QStringList GetList() const;
    bool AcceptRow() override;

private:
    QListWidget* m_lbxSecretCodes;
    QLineEdit* m_edtJobArea;
    QLineEdit* m_edtSecretCode;
    QPushButton* m_btnUpdateList;
};

void registerSharp3300Forms();
