#pragma once

#include "core/model/sharp/row_naming.h"
#include "core/model/tecr_prg.h"
#include "models/common/changes_only.h"
#include "models/common/item_number.h"
#include "models/common/record_layout.h"
#include "models/common/sale_pricing.h"
#include "platform/db/table.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The PLU/UPC file of the families whose register states the width of each of its 80 fields and
// is asked for its PLU file with the pattern "F4000800100000000000" (fields 1, 2, 3, 4, 6, 21
// and 36, and field 0): the 520 and the 600. `Base` is the 3300's PLU codec; a family states
// its record, its areas (the fixed part among them), its framing and its programs.
namespace sharp {

inline constexpr int kPatternPluWidths = 80;

template <class Base> class PatternPluTable : public Base
{
public:
    static constexpr int kPrinterTextField = 36;
    static constexpr int kPrinterTextChars = 24;
    static constexpr int kPrinterTexts = 6;

    PatternPluTable()
    {
        // The pattern is a text of its own (GetPtrnStr); the widths come with each transfer.
        this->SetIntOpt(9, 0);
        for (int k = 0; k < kPatternPluWidths; ++k)
            this->SetFieldLen(k, 0);
    }

    qint32 GetPrgRecSize() const override { return this->WidthsOf(0, kPatternPluWidths); } // the sum of the widths
    qint32 GetMaxRecsInBlk() const override // 1000 div the record size (1000 without one)
    {
        const qint32 size = GetPrgRecSize();
        return size > 0 ? kRecordCharsPerBlock / size : kRecordCharsPerBlock;
    }
    QByteArray GetPtrnStr() const override { return QByteArrayLiteral("F4000800100000000000"); }
    // The fixed part (fields 0 to 2) as wide as the family's areas say, no width for the fields
    // between those the record reads, and what else the family checks (MoreWidthFaults).
    QString WidthsRefusal() const override
    {
        QStringList faults;
        const int fixedChars = this->Areas().fixedChars;
        const int fixed = this->FieldLen(0) + this->FieldLen(1) + this->FieldLen(2);
        if (fixed != fixedChars)
            faults << QStringLiteral("fields 0 to 2 are %1 characters, not %2").arg(fixed).arg(fixedChars);
        for (int k = 0; k < kPatternPluWidths; ++k)
            if (liesBetweenAreas(k) && this->FieldLen(k) != 0)
                faults << QStringLiteral("field %1 is %2 characters, where the record has none")
                              .arg(k)
                              .arg(this->FieldLen(k));
        MoreWidthFaults(faults);
        if (faults.isEmpty())
            return {};
        return QStringLiteral("%1 cannot be laid out with the register's field widths: %2")
            .arg(this->GetPrgName(), faults.join(QStringLiteral("; ")));
    }

    // "KP Text 1" to "KP Text 6", field 36, 24 characters each.
    typename Base::TextArea Texts() const override
    {
        return {"KP Text ", this->FieldLen(kPrinterTextField), kPrinterTextChars, kPrinterTexts};
    }

    std::optional<tEcrFieldRange> GetFieldRange(const QString& field) const override
    {
        // The sixth price is a price as the other five.
        if (field.compare(QLatin1String("Price 6"), Qt::CaseInsensitive) == 0)
            return PluSectionFieldRange(QStringLiteral("Price 1"));
        return Base::GetFieldRange(field);
    }

protected:
    // "PLU Num" and "Type" share the item number: 14 digits whose leading digits give its kind.
    // A Type of no known kind, or a number too long for its kind, ends the send here, naming
    // the row: the register would get another item's code.
    void EncodeSpecial(const RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override
    {
        if (field.name != kPluNumField)
            return;
        EncodeNamingRow(Table, {kPluNumField, kTypeField}, [&] {
            const qint64 digits =
                ItemNumberDigits(Table.value(kPluNumField).toLongLong(), Table.value(kTypeField).toString());
            this->BcdNumToBuf(Buf, Pos, kItemNumberDigits, false, digits);
        });
    }
    void DecodeSpecial(const RecordLayout::Field& field, const QByteArray& Buf, int Pos, db::Table& Table) override
    {
        if (field.name != kPluNumField)
            return;
        const qint64 digits = this->BcdNumFromBuf(Buf, Pos, kItemNumberDigits, false);
        if (const std::optional<ItemNumber> code = SplitItemNumber(digits)) {
            Table.setValue(kPluNumField, code->number);
            Table.setValue(kTypeField, code->type);
            return;
        }
        // A start of no known kind: the whole number is kept, so no digit is lost.
        Table.setValue(kPluNumField, digits);
        Table.setValue(kTypeField, QString());
    }

    // Adds the family's own faults of the register's widths.
    virtual void MoreWidthFaults(QStringList& /*faults*/) const {}

    static inline const QString kPluNumField = QStringLiteral("PLU Num");
    static inline const QString kTypeField = QStringLiteral("Type");

private:
    static constexpr int kRecordCharsPerBlock = 1000;

    // Fields between those the record reads: a width there would move every field after it.
    static bool liesBetweenAreas(int field)
    {
        return field == 5 || (field >= 7 && field <= 20) || (field >= 22 && field <= 35);
    }
};

// "PLU/UPC Changes Only" on a family's append program (`Base`): the rows changed since the table
// last went to or came from the register (sends of the PLU program, its append and this,
// receives of the PLU program), and the rows a sale list running now names.
template <class Base> class PatternPluChangesOnly : public SaleListChangesOnly<Base>
{
protected:
    TransferRule Transfers() const override
    {
        const typename Base::Programs programs = this->PluPrograms();
        return {{programs.plu, programs.changesOnly, programs.append}, {programs.plu}};
    }
    SaleListRule SaleLists() const override { return {Base::kPluNumField, SaleListTime::Now}; }
};

} // namespace sharp
