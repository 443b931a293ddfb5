#pragma once

#include "editing/record_forms.h"
#include "models/common/auto_key_form.h"
#include "models/common/logo_editor.h"
#include "models/common/typed_direct_key.h"

#include <QStringList>
#include <QVariantList>

// The record forms of the 520's keys, texts, servers and GLU bills, and its logo editor. Every
// list stores the number of the item chosen; a stored value the list does not offer shows as one
// more item and is written back unchanged.

// "Direct Key": the key's type and its five codes. Only the codes the type has a place for can be
// edited (none of an inhibited key, the first of a department key, all five of a PLU key);
// accepting the row clears the others.
class TfrmEcrPrgSharp520DirectKey : public sharp::TypedDirectKeyForm
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp520DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Auto Key": the 50 keys of a sequence, each chosen from the register's functions, the direct
// keys and "INHIBIT". Accepting the row ends the sequence at its first inhibited key: every key
// after it is stored inhibited (0), as the register reads it.
class TFrmEcrPrgSharp520AutoKey : public sharp::AutoKeyStepsForm
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp520AutoKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // The names of the key list and their codes, in the order the lists offer them.
    static const QStringList& KeyNames();
    static const QVariantList& KeyCodes();
};

// "Barcode Reader": data bits, parity, stop bits and speed as lists.
class TFrmEcrPrgSharp520BarcodeReader : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp520BarcodeReader(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                    ui::TableModel* Source = nullptr);
};

// "CAT Preset": the card terminal's telephone number, password, time-outs, rate, flags and key
// type, on the table's one row.
class TFrmEcrPrgSharp520CAT : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp520CAT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Server": one server's codes, name, drawer, GLU range, rate and flags.
class TFrmEcrPrgSharp520Server : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp520Server(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class QLabel;

// One closed GLU bill, to look at: its numbers, card, media and training flag, and its date, time
// and card expiry as "MM/DD/YYYY", "HH:MM" and "MM/YYYY".
class TFrmEcrPrgSharp520ClosedGLU : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp520ClosedGLU(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QLabel* lblDate() const { return m_lblDate; }
    QLabel* lblTime() const { return m_lblTime; }
    QLabel* lblExpDate() const { return m_lblExpDate; }

    void FormActivate() override;

private:
    QLabel* m_lblDate;
    QLabel* m_lblTime;
    QLabel* m_lblExpDate;
};

// "Currency Descriptor": the domestic and the four foreign currency symbols.
class TFrmEcrPrgSharp520CurrencyText : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp520CurrencyText(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Training Mode Text" and "Training Server": the table's one field.
class TFrmEcrPrgSharp520TrainingText : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp520TrainingText(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TFrmEcrPrgSharp520TrainingServer : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp520TrainingServer(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                     ui::TableModel* Source = nullptr);
};

// The bitmap editor of both graphic logos (sharp::LineRowsLogoForm): 400 dots a line, and as many
// lines as the table has rows, since the register's logo is as long as the file it gave. OK
// writes every line, in one transaction.
class TFrmEcrPrgSharp520GraphicLogo : public sharp::LineRowsLogoForm
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp520GraphicLogo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the forms above by their class names.
void registerSharp520KeyForms();
