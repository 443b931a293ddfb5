#pragma once

#include "models/common/direct_key_slots.h"
#include "models/sharp3300/tecr_prg_sharp3300.h"

// "Direct Key" of the 3300: what each key of the register's 18 key screens does: nothing, a
// department, a PLU with up to ten levels, or a combo PLU. A key is one record: its number on
// the screen, then ten level entries of six characters, each a PLU number as six digits or a
// type byte ("FF" nothing, "FE" department, "FC" combo PLU) and four digits.
//
// A send is a run of 18 sends, one a screen, each behind a header whose first-block field
// carries the screen number; the name shows the screen being sent ("Direct Key 3"). A screen's
// blocks end with it, and key 65 goes alone in its block. A receive brings every screen at
// once: the register's header before each screen is passed over after the first, and the
// screens are numbered as their keys arrive, each key 1 starting the next.
class tEcrPrgSharp3300DirectKey : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300DirectKey, tEcrPrgSharp3300)
public:
    // Its screens are sent one after another, each adding to the register's keys.
    bool SendAddsRows() const override { return true; }
    using KeyType = sharp::directkey::KeyType;
    using enum sharp::directkey::KeyType;
    static constexpr int kScreens = 18;
    static constexpr int kLevels = sharp::directkey::kLevels;
    static constexpr int kLoneKey = 65;
    static constexpr qint64 kHighestPlu = sharp::directkey::kHighestPlu;
    static constexpr qint64 kHighestDepartment = sharp::directkey::kHighestDepartment;
    static constexpr qint64 kHighestCombo = sharp::directkey::kHighestCombo;
    // The captions of "Key Type", by its stored number.
    static const QStringList& KeyTypeItems() { return sharp::directkey::KeyTypeItems(); }
    // The name of screen `number` (1 to 18); empty for another number.
    static QString ScreenName(int number);

    QString GetPrgName() const override;
    // This program again until the 18th screen has gone. It only reads the screen count, so the
    // link may ask as often as it likes.
    const TClass* NextPrgClass() override;
    // The next send starts again at screen 1.
    void SendRunEnded() override;

    // The header of the next screen first, then its blocks; BlkLen 0 at the screen's end.
    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    // The register's header before each screen after the first is passed over.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

    int SendScreen() const { return m_sendScreen; }

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

private:
    int m_sendScreen = 0;    // the screen being sent; 0 before a send
    int m_receiveScreen = 0; // the screen being received
    bool m_rowsLeft = false;
};
