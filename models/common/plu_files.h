#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;
namespace db {
class Table;
}

// The two plain-text files a PLU grid writes from its table for programs outside the system:
// the item listing for inventory and accounting programs, and the barcode hand-off file for the
// barcode-label program. Every family's PLU and dynamic UPC tables have the fields they read.
namespace sharp {

// The PLU listing export: the PLU table, from its first row in its order, as comma-separated
// lines ending CR LF, in one of six layouts ("ListingIndex" of "SharpExport", 0 to 5):
//   0 "AutoNum","PLU Num","PLU Name","Price 1"  a running number, the PLU, its name, its price
//   1 "PLU Num","PLU Name","Price 1"
//   2 "PLU Num","PLU Name","Price 1","Dept Num"
//   3 "PLU Num","PLU Name","Price 1","Stock"
//   4 "PLU Num","PLU Name","Price 1","Dept Num","Stock"
//   5 every field, its name quoted in the header (always written), its value bare
// Layouts 0 to 4 write their header when `headers` is set; the name ("Price Name 1") is quoted,
// an embedded quote doubled. The price is "Price 1", negated for a minus PLU ("Sign"), with only
// the decimals it needs (2.5, 10, -1.25). Layout 5 quotes only a text that holds a comma, a quote
// or a line break, so that every line keeps its fields. Texts are windows-1252. A layout outside
// 0 to 5 writes what layout 0 does.
//
// `price` FixedCents writes "Price 1" as it stands with two decimals, rounded half-even
// (1234.56, 12.50), as the 770's export does; SignedCents so too, negated for a minus PLU.
enum class ListingPrice { SignedPlain, FixedCents, SignedCents };

// The fields a listing reads and the titles of its header: the PLU tables of the later families
// by default. A table without a stock field writes layouts 3 and 4 as 1 and 2.
struct ListingFields
{
    QString number = QStringLiteral("PLU Num");
    QString name = QStringLiteral("Price Name 1");
    QString price = QStringLiteral("Price 1");
    QString department = QStringLiteral("Department");
    QString stock = QStringLiteral("Stock");
    // The flag that makes the PLU a minus PLU, its price listed negated.
    QString sign = QStringLiteral("Sign");
    QString numberTitle = QStringLiteral("PLU Num");
    QString nameTitle = QStringLiteral("PLU Name");
    QString priceTitle = QStringLiteral("Price 1");
    // Decimals with the regional decimal separator (LocaleProfile) in place of the point; a
    // number that then holds a comma is quoted, so that its line keeps its fields.
    bool regionalDecimals = false;
};
void WritePluListing(db::Table& table, int layout, bool headers, QIODevice& out,
                     ListingPrice price = ListingPrice::SignedPlain, const ListingFields& fields = {});

// The table's fields that layout 5 writes: all but the register's record the table keeps.
QStringList PluListingFields(const db::Table& table);

// The barcode hand-off file: what a PLU grid gives the separate barcode-label program to print.
// One line per item, ending CR LF, of four values joined by commas:
//   the code ("PLU Num"; a UPC-E code followed by its check digit),
//   the name ("Price Name 1", a comma in it written as a blank, so the line keeps four values),
//   the price ("Price 1" as it stands: a minus PLU's sign is not applied),
//   the symbology digit of "Type": "UPC_E" 4, "EAN_13" 1, "EAN_8" 2, "UPC_A" 3, anything else 0.
// Numbers are written as the listing writes them: only the decimals they need, with a decimal
// point whatever the regional formats, since a decimal comma would split the value in two.
//
// The fields the hand-off reads: the 600's by default. `typeIndex`: "Type" is the number of a
// symbology (0 UPC-E, 1 UPC-A, 2 EAN-8, 3 EAN-13), and another number gives no digit.
struct BarcodeFields
{
    QString code = QStringLiteral("PLU Num");
    QString name = QStringLiteral("Price Name 1");
    QString price = QStringLiteral("Price 1");
    bool typeIndex = false;
};

// The line of the table's current row.
QByteArray BarcodeLine(const db::Table& table, const BarcodeFields& fields = {});

// Every row of the table, from its first in its order; the table is left on its first row.
void WriteBarcodeHandOff(db::Table& table, QIODevice& out, const BarcodeFields& fields = {});

// Where the hand-off file of `programPath` goes: beside the program, named as it is with ".txt"
// in place of its extension; a program named without a folder (found on the search path) has
// its file in the program exports folder.
QString BarcodeHandOffPath(const QString& programPath);

// Where the hand-off file of `programPath` goes in the data folder ("Program Exports"), named
// as the program is with ".txt" in place of its extension.
QString BarcodeHandOffDataPath(const QString& programPath);

// Starts the label program on the hand-off file, the file's full path its one argument, without
// waiting for it. False when it could not be started.
bool StartBarcodeProgram(const QString& programPath, const QString& handOffPath);

} // namespace sharp
