#pragma once

#include "editing/record_forms.h"

class QComboBox;

// The key size of the 3300 (and of the 770, whose key size table is the same record): the
// layout as a two-item list over the logical "Key Size", and the window size. Captioned with the
// program's name.
class TfrmEcrPrgSharp3300KeySize : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp3300KeySize(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QComboBox* cbxKeySize() const { return m_keySize; }

    static const QStringList& KeySizeItems(); // "3 x 8", "4 x 8"

private:
    QComboBox* m_keySize = nullptr;
};

void registerSharp3300KeySizeForm();
