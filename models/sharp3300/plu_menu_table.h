#pragma once

#include "models/sharp3300/tecr_prg_sharp3300.h"

#include <QString>

// "PLU Menu": numbered menus, each with a title and up to 30 entries; an entry is a PLU, or
// ("Is Menu") the number of another menu, which the register marks "FC" and four digits. The
// title takes the width the register allocates field 4, so a send needs the allocation row.
// The 770 lists the class as it is; the 3301 derives its own.
class tEcrPrgSharp3300PLUMenu : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300PLUMenu, tEcrPrgSharp3300)
public:
    static constexpr int kEntries = 30;
    static constexpr int kFixedChars = 182;
    static constexpr int kTextField = 4;
    // "PLU 1" ... "PLU 30" and "Is Menu 1" ... "Is Menu 30".
    static QString PluField(int n);
    static QString IsMenuField(int n);

    // 182 + the register's width of field 4.
    qint32 GetPrgRecSize() const override;
    bool RecordSizeFollowsAllocation() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
