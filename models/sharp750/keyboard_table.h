#pragma once

#include "editing/layout_keys.h"
#include "editing/record_forms.h"
#include "models/sharp750/tecr_prg_sharp750.h"

#include <QObject>

#include <vector>

class QPushButton;
class TLayoutEditor;

// "Keyboard": which function sits on each of the register's 156 key positions, two codes a
// position. The table also keeps how each key looks in the layout editor; only the codes travel,
// so a receive updates the codes of the rows it finds by "Key Num" and keeps their looks.
class tEcrPrgSharp750Keyboard : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750Keyboard, tEcrPrgSharp750)
public:
    static constexpr int kPositions = 156;

    const db::TableDef& tableDef() const override;
    qint32 GetNumOfRecs() const override;
    // The rows stay through a receive: the register's codes are merged into them.
    bool ReceiveReplacesRows() const override { return false; }

    // "Key Code 1" and "Key Code 2" as two hex digits each.
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    // Each record into the row of its position (made with the default look when missing).
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    // The codes into the current row, the look fields it lacks filled in, "BtnType" reset to 0.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // 156 positions with codes 0/0 and the default look.
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp750::ProgramSpec& Spec() const override;
};

// The 750's key functions as the layout editor offers them: KeyNumber is "Key Code 1", Tag
// "Key Code 2".
class TdmEcrPrgSharp750Keyboard : public QObject
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp750Keyboard(QObject* owner = nullptr);
    ~TdmEcrPrgSharp750Keyboard() override;

    const std::vector<TFunctionKey*>& keys() const { return m_keys; }

private:
    std::vector<TFunctionKey*> m_keys;
};

// "Keyboard Overlay": its "Keyboard" button opens the layout editor on the table's 156 keys, 13
// columns of 12, each column numbered by the register from the bottom up.
class TfrmEcrPrgSharp750Keyboard : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp750Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TfrmEcrPrgSharp750Keyboard() override;

    QPushButton* btnKeyBoard() const { return m_btnKeyBoard; }
    TLayoutEditor& layoutEditor() const { return *m_editor; }

    // Codes that match no function of the catalogue keep a function of their own, "Unknown
    // (c1/c2)", so they show as what they are and go back to the register unchanged.
    void btnKeyBoardClick();

private:
    QPushButton* m_btnKeyBoard;
    TLayoutEditor* m_editor;
};

void registerSharp750Keyboard();
