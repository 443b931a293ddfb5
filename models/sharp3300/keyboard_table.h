#pragma once

#include "models/common/key_look.h"
#include "models/sharp3300/tecr_prg_sharp3300.h"

#include <QVariantList>

#include <map>
#include <utility>

// The keyboard table's fields, for the table and its screen editor.
namespace kb3300 {
inline const QString kScreen = QStringLiteral("Screen");
inline const QString kKeyNum = QStringLiteral("Key Num");
inline const QString kSoftKeyNum = QStringLiteral("Soft Key Num");
inline const QString kXPos = QStringLiteral("X Pos");
inline const QString kYPos = QStringLiteral("Y Pos");
inline const QString kHeight = QStringLiteral("Height");
inline const QString kWidth = QStringLiteral("Width");
inline const QString kDispHeight = QStringLiteral("Disp Height");
inline const QString kDispWidth = QStringLiteral("Disp Width");
inline const QString kAttributeNum = QStringLiteral("Attribute Num");
using sharp::keylook::kBtnType;
using sharp::keylook::kColor;
using sharp::keylook::kFontBold;
using sharp::keylook::kFontColor;
using sharp::keylook::kFontItalic;
using sharp::keylook::kFontName;
using sharp::keylook::kFontSize;
using sharp::keylook::kFontStrikeOut;
using sharp::keylook::kFontUnderline;
using sharp::keylook::kPicture;
using sharp::keylook::kTitle;
} // namespace kb3300

// "Keyboard" of the 3300: the register's touch screens, every key with its place, size and
// function, all screens in one table. A key is two register records of ten characters, its
// geometry then its assignment; a geometry record at 255/255 ends a screen ("Key Num" 255).
//
// The blocks carry a head of their own: the byte offset of their data (four characters), the
// bytes they carry (four) and the last-block mark. A received keyboard replaces the rows; the
// look of each key the PC keeps (caption, colour, font, picture) stays with a key that comes
// back at the same screen and number, and a new key looks like a plain button.
//
// Sending it starts the keyboard follow-up chain: the attribute table and the rest follow.
class tEcrPrgSharp3300Keyboard : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300Keyboard, tEcrPrgSharp3300)
public:
    enum BtnType : int { NoKey = -1, Single = 0, DualHorizontal = 1, DualVertical = 2, Quad = 3, TripleHorizontal = 4 };
    static constexpr int kEndOfScreen = 255;
    static constexpr const char* kDefaultFont = "Terminal";
    static constexpr int kDefaultFontSize = 9;

    const db::TableDef& tableDef() const override;
    // The button shape of a key shown at the display size over its own size.
    static int ButtonType(qint64 height, qint64 width, qint64 dispHeight, qint64 dispWidth);

    // Starts the owner's keyboard send chain and names its attribute table.
    const TClass* NextPrgClass() override;

    // A new table stays empty.
    void InitNewTable(db::Table& Table) override;
    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    // The geometry record of the current row when the record counter is odd, else its
    // assignment record.
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    // Both records of one key into the current (new) row.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

    void BeforeFileToTbl(db::Table& Table) override;
    // A file that ends between the two records of a key is incomplete.
    void EndOfFileToTbl(db::Table& Table) override;
    void AfterFileToTbl(const QString& workFile) override;

protected:
    const sharp::ProgramSpec& Spec() const override;

private:
    void decodeGeometry(db::Table& Table, const QByteArray& Record);
    void decodeAssignment(db::Table& Table, const QByteArray& Record);

    qint64 m_records = 0;    // records packed or read in this transfer
    qint64 m_bytesSent = 0;  // data bytes of the blocks sent so far
    bool m_rowsLeft = false;
    int m_screen = 1;
    int m_key = 1;
    QByteArray m_geometry;   // a key's geometry record waiting for its assignment record
    std::map<std::pair<qint64, qint64>, QVariantList> m_looks; // by screen and key, before a receive
};
