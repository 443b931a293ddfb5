#pragma once

#include "models/sharp750/tecr_rpt_sharp750.h"

#include <QByteArray>
#include <QString>

// "PLU Stock": each PLU's stock and minimum stock. A poll of the stand-alone register (or of
// register 1) sends both; a poll over several registers sends ten more characters before the
// stock and no minimum. The layout and the record size are worked out at each call, from the
// register choice (option 7) and the latest header's name width (field 4).
class tEcrRptSharp750PluStck : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750PluStck, tEcrRptSharp750)
public:
    bool Consolidates() const override { return false; } // stock levels, not sales
    QString GetRptName() const override;      // "PLU Stock"
    qint32 GetRptCode() const override;       // 17
    QByteArray GetRjeCode() const override;   // "24"
    QByteArray GetCode3() const override;     // "140000000000" single register, else "101000000000"
    qint32 GetPrgRecSize() const override;    // FieldLen(4) + 22 single register, else + 24
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp750NoArea2NoZNoZero"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750PLUStck"
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

    // Option 7 asks for one register's stock: nothing chosen, the stand-alone register or
    // register 1.
    bool SingleRegister() const;
};

// "Ingredient Stock": the stock of each ingredient.
class tEcrRptSharp750IngrdntStck : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750IngrdntStck, tEcrRptSharp750)
public:
    bool Consolidates() const override { return false; } // stock levels, not sales
    SharpReportJob JobKind() const override { return SharpReportJob::IngredientStock; }
    static constexpr int kRecordChars = 28;

    QString GetRptName() const override;      // "Ingredient Stock"
    qint32 GetRptCode() const override;       // 23
    QByteArray GetRjeCode() const override;   // "75"
    QByteArray GetCode3() const override;     // "140000000000" when option 7 is 0 or odd
    qint32 GetPrgRecSize() const override;    // 28
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp750NoArea2NoZNoZero"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750IngrdntStck"
    QString GetTableName() const override;    // "tEcrRptSharp750IgdStk"
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};

// Kept for the object stream: stored machines name it, no model lists it.
class tEcrRptSharp750Ingrdnt : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750Ingrdnt, tEcrRptSharp750)
};
