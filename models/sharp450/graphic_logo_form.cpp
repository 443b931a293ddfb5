#include "models/sharp450/graphic_logo_form.h"

#include "models/sharp450/graphic_logo_tables.h"
#include "platform/db/table.h"

namespace logoform450 {
namespace {

constexpr sharp::LogoShape kLogoShape450{tEcrPrgSharp450GraphicLogo1::kWidth, tEcrPrgSharp450GraphicLogo1::kLines};
const QString kLogoLine = QStringLiteral("Line");
const QString kLogoData = QStringLiteral("Data");

} // namespace
} // namespace logoform450

TFrmEcrPrgSharp450GraphicLogo::TFrmEcrPrgSharp450GraphicLogo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : sharp::LogoEditorForm(AOwner, Prg, Table, Source, logoform450::kLogoShape450)
{
}

sharp::LogoLines TFrmEcrPrgSharp450GraphicLogo::LoadLines(db::Table& Table) const
{
    const int bytes = logoform450::kLogoShape450.LineBytes();
    sharp::LogoLines lines;
    for (int line = 1; line <= logoform450::kLogoShape450.lines; ++line)
        lines.push_back(Table.findKey({line}) ? Table.value(logoform450::kLogoData).toByteArray().left(bytes)
                                              : QByteArray());
    return lines;
}

void TFrmEcrPrgSharp450GraphicLogo::StoreLines(db::Table& Table, const sharp::LogoLines& lines) const
{
    const int bytes = logoform450::kLogoShape450.LineBytes();
    for (int line = 1; line <= int(lines.size()); ++line) {
        if (Table.findKey({line})) {
            Table.edit();
        } else {
            Table.append();
            Table.setValue(logoform450::kLogoLine, line);
        }
        Table.setValue(logoform450::kLogoData, lines[std::size_t(line - 1)].left(bytes).leftJustified(bytes, '\0'));
        Table.post();
    }
}

void registerSharp450GraphicLogoForm()
{
    registerMaintenanceForm<TFrmEcrPrgSharp450GraphicLogo>(QStringLiteral("TFrmEcrPrgSharp450GraphicLogo"));
}
