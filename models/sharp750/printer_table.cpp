/*
 * Defines the printer table, the texts offered for its columns and the program entry that names
 * its editor. The three coding methods are empty, so no row is ever turned into a record or read
 * from one.
 */
#include "models/sharp750/printer_table.h"

#include "platform/db/table_def.h"

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750Prntr)

const QStringList& tEcrPrgSharp750Prntr::PrinterTypeItems()
{
    // Built on the first call and then shared, as the caller gets a reference. The column holds 20
    // characters; the longest text here, "REPORT PRINTER", has 14.
    static const QStringList kItems = {
        QStringLiteral("J PRINTER"), QStringLiteral("R PRINTER"), QStringLiteral("BILL PRINTER"),
        QStringLiteral("REPORT PRINTER"), QStringLiteral("KP #1"), QStringLiteral("KP #2"),
        QStringLiteral("KP #3"), QStringLiteral("KP #4"), QStringLiteral("KP #5"),
        QStringLiteral("KP #6"), QStringLiteral("KP #7"), QStringLiteral("KP #8"),
        QStringLiteral("KP #9")};
    return kItems;
}

const QStringList& tEcrPrgSharp750Prntr::PrinterNameItems()
{
    static const QStringList kItems = {QStringLiteral("EPSON TM-300"), QStringLiteral("SHARP ER-03/04RP"),
                                       QStringLiteral("EPSON TM-T85"), QStringLiteral("EPSON TM-T80")};
    return kItems;
}

const QStringList& tEcrPrgSharp750Prntr::PaperSheetItems()
{
    // The space after "MORE" is part of the text. Code that compares this column with the item has
    // to include it.
    static const QStringList kItems = {QStringLiteral("TWO OR MORE "), QStringLiteral("ONE SHEET")};
    return kItems;
}

const ProgramSpec& tEcrPrgSharp750Prntr::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 0, .name = "Printer Programming", .caps = 0,
                                       .form = "TFrmEcrPrgSharp750Prntr"};
    return kSpec;
}

QString tEcrPrgSharp750Prntr::GetTableName() const
{
    return QString::fromLatin1(kTableName);
}

const db::TableDef& tEcrPrgSharp750Prntr::tableDef() const
{
    // A new item text must fit its column: 20 characters for type and name, 15 for the paper. The
    // cutter's 6 hold the editor's "True" or "False".
    static constexpr FieldSpec kFields[] = {
        {"Printer Name", FieldKind::Alpha, 20},
        {"Printer Type", FieldKind::Alpha, 20},
        {"Auto Cutter", FieldKind::Alpha, 6},
        {"Paper Sheet", FieldKind::Alpha, 15},
        {"Tray ST Feed#", FieldKind::Short},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Printer Name", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

// Nothing is written and Pos is not advanced.
void tEcrPrgSharp750Prntr::BufToTbl(db::Table& /*Table*/, const QByteArray& /*Buf*/) {}
void tEcrPrgSharp750Prntr::BufFromRec(QByteArray& /*Buf*/, db::Table& /*Table*/, int& /*Pos*/, int /*RecIndex*/) {}
void tEcrPrgSharp750Prntr::BufToRec(db::Table& /*Table*/, const QByteArray& /*Buf*/, int& /*Pos*/, int /*RecIndex*/) {}
