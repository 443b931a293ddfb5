/*
 * Describes the 550's cashier file in constant tables and builds the form for one cashier from
 * them. The full program and its append share one spec builder and one layout and differ only in
 * name, request and capabilities. The append also answers the full program's table name, so both
 * work on the same rows. The form must be registered before a program can open it by the name its
 * spec carries.
 */
#include "models/sharp550/cashier_tables.h"

#include "models/common/table_form_fields.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"

using sharp::ProgramSpec;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp550CshrPreset)
KV_DEFINE_OBJECT(tEcrPrgSharp550CshrAppend)

namespace {

constexpr ProgramSpec cashier550Spec(const char* name, const char* rje, quint8 caps)
{
    // The detail name must equal the string given to registerMaintenanceForm at the end of the
    // file.
    return {.code = 65, .name = name, .rje = rje, .recordSize = 28, .caps = caps, .form = sharp::kGridForm,
            .detail = "TFrmEcrPrgSharp550CashierFm", .listing = "TFrmEcrPrgSharp550CshrPresetQr"};
}

} // namespace

const ProgramSpec& tEcrPrgSharp550CshrPreset::Spec() const
{
    static constexpr ProgramSpec kSpec = cashier550Spec("Cashier", "4500", 15);
    return kSpec;
}

// The drawer lies in the two low bits of its byte: both ways, 0 to 3; the other bits go as 0.
const sharp::RecordLayout& tEcrPrgSharp550CshrPreset::Layout() const
{
    using namespace sharp;
    // The fields fill the 28 characters without a gap: two each from 0 to 11, constants included,
    // then the descriptor from 12 to 27.
    static constexpr RecordField kFields[] = {
        bcd("Cashier Num", FieldKind::LongInt, 0, 2),
        listIndex("Drawer Num", 2, 0, 2),
        bcd("Cashier Code", FieldKind::LongInt, 4, 2),
        bcd("Stand Alone Flg", FieldKind::LongInt, 6, 2),
        bcd("IRC", FieldKind::LongInt, 8, 2),
        text("Descriptor", 16, 12, 16),
        constantBits(2, 2, 6, 0),
        constantDigits(10, 2, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Cashier Num", true}};
    static const RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp550CshrAppend::Spec() const
{
    static constexpr ProgramSpec kSpec = cashier550Spec("Cashier Append", "5500", 1);
    return kSpec;
}

QString tEcrPrgSharp550CshrAppend::GetTableName() const
{
    // This string has to follow any renaming of the full program's class, or the append would look
    // at another table.
    return QStringLiteral("tEcrPrgSharp550CshrPreset");
}

TFrmEcrPrgSharp550CashierFm::TFrmEcrPrgSharp550CashierFm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Cashier"));
    const sharp::FormFields f(tEcrPrgSharp550CshrPreset().RecordFields(), *dtsToUse());
    // The second name of each pair must be a column of the layout. The descriptor's 8 letters fill
    // 16 characters of the record, two a letter.
    setFields({
        f.number(QStringLiteral("Cashier Number"), QStringLiteral("Cashier Num")),
        f.number(QStringLiteral("Drawer Number"), QStringLiteral("Drawer Num")),
        f.number(QStringLiteral("Cashier Code"), QStringLiteral("Cashier Code")),
        f.number(QStringLiteral("Stand Alone Flag"), QStringLiteral("Stand Alone Flg")),
        f.number(QStringLiteral("IRC"), QStringLiteral("IRC")),
        f.text(QStringLiteral("Descriptor"), QStringLiteral("Descriptor"), 8),
    });
}

void registerSharp550CashierForm()
{
    registerMaintenanceForm<TFrmEcrPrgSharp550CashierFm>(QStringLiteral("TFrmEcrPrgSharp550CashierFm"));
}
