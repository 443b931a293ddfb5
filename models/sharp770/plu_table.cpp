/*
 * Describes the 770's PLU programs to the shared 3300 codec by overriding its hooks: column
 * layout, allocation widths, printer texts, minimum-stock form and the names of the related
 * programs. The constructor sets default widths, and GetPrgRecSize adds up whatever widths are set
 * when it is called, so the record size follows the register's allocation. Layout describes the
 * columns for the codec and also drives the default row in InitNewTable. The append and
 * changes-only programs inherit all this and differ mainly in their Spec, while the sale lists
 * build on a separate 3300 class.
 */
#include "models/sharp770/plu_table.h"

#include "models/common/changes_only.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp770PLU)
KV_DEFINE_OBJECT(tEcrPrgSharp770PLUAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp770PluCO)
KV_DEFINE_OBJECT(tEcrPrgSharp770PluSale)

// --- tEcrPrgSharp770PLU --------------------------------------------------------------------------

tEcrPrgSharp770PLU::tEcrPrgSharp770PLU()
{
    // The pattern is a text of its own (GetPtrnStr), not option 9.
    SetIntOpt(9, 0);
    // The base constructor has already run, and any width it left would be added to the record
    // size, so all are cleared before the four defaults are set.
    for (int k = 0; k < sharp::kAllocFieldCount; ++k)
        SetFieldLen(k, 0);
    SetFieldLen(3, 6);
    SetFieldLen(4, 32);
    SetFieldLen(6, 16);
    SetFieldLen(kPrinterTextField, 12);
}

const ProgramSpec& tEcrPrgSharp770PLU::Spec() const
{
    // Static, because callers get a reference that must outlive the call. Of the specs here, this
    // one alone sets pluFile.
    static constexpr ProgramSpec kSpec{.code = 17, .name = "PLU", .rje = "4200", .caps = 15,
                                       .form = "TfrmEcrPrgSharp770PluGrd", .detail = "TFrmEcrPrgSharp770Plu",
                                       .listing = "TfrmEcrPrgSharp3300PluQr",
                                       .pluFile = true};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp770PLU::Layout() const
{
    // Built once, on the first call, and shared by every object of this class and its subclasses.
    // Nothing that differs between objects, such as the allocation widths, may go into it.
    static constexpr const char* kPrinterTexts[] = {"KP Text1", "KP Text2", "KP Text3", "KP Text4", "KP Text5"};
    static const std::vector<sharp::RecordField> kFields = PluRecordFields({kPrinterTexts, true, true});
    static const sharp::RecordLayout kLayout(kFields, RecordIndexes());
    return kLayout;
}

qint32 tEcrPrgSharp770PLU::GetPrgRecSize() const
{
    // With the constructor's defaults this gives 6 + 32 + 16 + 12 = 66; changing any one width
    // changes the result.
    return WidthsOf(0, sharp::kAllocFieldCount);
}

QByteArray tEcrPrgSharp770PLU::GetPtrnStr() const
{
    return QByteArrayLiteral("B4001000100000000000");
}

tEcrPrgSharp3300PLU::Programs tEcrPrgSharp770PLU::PluPrograms() const
{
    // These are class names held as text, so renaming a class means changing its entry here too.
    // Transfers() takes the name of the PLU program from this list.
    return {"tEcrPrgSharp770PLU", "tEcrPrgSharp770PLUAppend", "tEcrPrgSharp770PluCO", "tEcrPrgSharp770PluSale"};
}

tEcrPrgSharp3300PLU::TextArea tEcrPrgSharp770PLU::Texts() const
{
    // The text must stay the common start of the columns in Layout(), "KP Text1" to "KP Text5".
    // The width is read at each call, so it follows the allocation.
    return {"KP Text", FieldLen(kPrinterTextField), kPrinterTextChars};
}

tEcrPrgSharp3300PLU::MinimumStockForm tEcrPrgSharp770PLU::MinimumStock()
{
    // The register keeps the minimum as it keeps the stock; one scale both ways.
    return {std::nullopt, true};
}

void tEcrPrgSharp770PLU::InitNewTable(db::Table& Table)
{
    // If the caller already has a row open, that row is filled; only a browsing table gets a new
    // one.
    if (Table.state() == db::RowState::Browse)
        Table.append();
    for (const sharp::RecordLayout::Field& field : Layout().fields()) {
        // A layout field without a name has no column to set.
        if (field.name.isEmpty())
            continue;
        switch (field.spec.kind) {
        case FieldKind::Logical:
            Table.setValue(field.name, false);
            break;
        // Not filled here: the two date columns are stamped after the loop, and another timestamp
        // would stay unset.
        case FieldKind::Timestamp:
            break;
        case FieldKind::Alpha:
            Table.setValue(field.name, QStringLiteral("0"));
            break;
        default:
            Table.setValue(field.name, 0);
        }
    }
    // One reading of the clock gives both dates the same time. These values must follow the loop,
    // which would otherwise put the number and the name back to 0 and "0".
    const QDateTime now = base::clock().now();
    Table.setValue(QStringLiteral("PLU Num"), 1);
    Table.setValue(QStringLiteral("Price Name 1"), QStringLiteral("PLU00001"));
    Table.setValue(QStringLiteral("DtModified"), now);
    Table.setValue(QStringLiteral("DtAdded"), now);
    Table.post();
}

// --- Append and changes only ---------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp770PLUAppend::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17, .name = "PLU Append", .rje = "5200", .caps = 1,
                                       .form = "TfrmEcrPrgSharp770PluGrd", .detail = "TFrmEcrPrgSharp770Plu",
                                       .listing = "TfrmEcrPrgSharp3300PluQr"};
    return kSpec;
}

QString tEcrPrgSharp770PLUAppend::GetTableName() const
{
    return QStringLiteral("tEcrPrgSharp770Plu");
}

const ProgramSpec& tEcrPrgSharp770PluCO::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17, .name = "PLU Changes Only", .rje = "5200", .caps = 9,
                                       .form = "TfrmEcrPrgSharp770PluGrd", .detail = "TFrmEcrPrgSharp770Plu",
                                       .listing = "TfrmEcrPrgSharp3300PluQr"};
    return kSpec;
}

sharp::TransferRule tEcrPrgSharp770PluCO::Transfers() const
{
    // A receive of the PLU table counts as a transfer too: the rows it stored are the register's.
    return {{PluPrograms().plu}, {PluPrograms().plu}};
}

sharp::SaleListRule tEcrPrgSharp770PluCO::SaleLists() const
{
    // A list is judged by the time of the call, and its PLUs are matched to table rows by "PLU
    // Num".
    return {QStringLiteral("PLU Num"), sharp::SaleListTime::Now};
}

// --- Sale lists ----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp770PluSale::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 0, .name = "PLU Sale", .caps = 4, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp770PLUSale"};
    return kSpec;
}
