/*
 * Keeps the register's report list as one field of 142 characters and names the reports the edit
 * form offers for it. On a send, EncodeSpecial cuts the stored value at its first zero byte and
 * fills it up with "F"; on a receive, DecodeSpecial stores the characters unchanged. The 2A and
 * 420 classes inherit both directions, so a change here reaches them too.
 */
#include "models/sharp410/stack_report_table.h"

#include "core/model/model_classes.h"
#include "models/sharp410/stack_report_form.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrPrgSharp410StackReport)
KV_DEFINE_OBJECT(tEcrPrgSharp410StackReport2A)
KV_DEFINE_OBJECT(tEcrPrgSharp420StackReport)
KV_DEFINE_OBJECT(tEcrPrgSharp420StackReport2A)

namespace {

// In the order the form lists them.
constexpr sharp::StackReportKind kStackReports410[] = {
    {"General", 0},
    {"Full Department", 16},
    {"Full Department Group", 19},
    {"PLU", 32, 6},
    {"PLU Stock", 36, 6},
    {"PLU Zero Sales", 39},
    {"PLU Price Category", 41, 6},
    {"Transaction", 48},
    {"Commission Sales", 50, 0, "Commission Sale"},
    {"Cash In Drawer", 49},
    {"Full Cashier", 80},
    {"Hourly Sales", 96, 6},
    {"Daily Net", 112},
    {"PBLU", 128, 6},
};

} // namespace

const sharp::StackListSpec& tEcrPrgSharp410StackReport::Reports410()
{
    // Static, because callers get a reference that must outlive the call.
    static constexpr sharp::StackListSpec kList{.memoryBytes = 70, .reports = kStackReports410};
    return kList;
}

const sharp::StackListSpec& tEcrPrgSharp410StackReport::StackList() const
{
    return Reports410();
}

const sharp::ProgramSpec& tEcrPrgSharp410StackReport::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec{
        .code = 211, .name = "Stack Report", .recordSize = kDataChars, .form = "TFrmEcrPrgSharp410StackReport"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410StackReport::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        sharp::special("Data", db::FieldKind::Bytes, 0, kDataChars, kDataChars),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

void tEcrPrgSharp410StackReport::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                               db::Table& Table)
{
    // Cut first, since leftJustified below pads but does not shorten: a longer value would make
    // the record grow.
    QByteArray data = Table.value(field.name).toByteArray().left(kDataChars);
    // The stored characters end at a zero byte; past them the register's memory reads "F".
    const qsizetype stored = data.indexOf('\0');
    if (stored >= 0)
        data.truncate(stored);
    // Exactly 142 characters replace 142, so the buffer keeps its length. A value of 10 characters
    // before a zero byte goes out as those 10 and 132 times "F".
    Buf.replace(Pos + field.spec.offset, kDataChars, data.leftJustified(kDataChars, 'F'));
}

void tEcrPrgSharp410StackReport::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf,
                                               int Pos, db::Table& Table)
{
    // If the buffer ends early, mid returns what is there; the short value is filled up again on
    // the next send.
    Table.setValue(field.name, Buf.mid(Pos + field.spec.offset, kDataChars));
}

void registerSharp410StackReport()
{
    registerEcrPrgClass<tEcrPrgSharp410StackReport>();
    registerEcrPrgClass<tEcrPrgSharp410StackReport2A>();
    registerEcrPrgClass<tEcrPrgSharp420StackReport>();
    registerEcrPrgClass<tEcrPrgSharp420StackReport2A>();
    registerSharp410StackReportForm();
}
