#pragma once

#include "core/model/sharp/register_settings.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "tests/sim/report_fixture.h"

#include <QByteArray>

#include <set>
#include <stdexcept>

namespace sim {

// Gives the PC's program tables of `model` the rows a report fixture names, as received from the
// register: each table named is emptied first, then holds exactly the fixture's rows. std::invalid_argument for a program the
// model lacks.
inline void applyProgramRows(const ReportFixture& fixture, const tEcr& model)
{
    std::set<QByteArray> emptied;
    for (const ReportFixture::ProgramRow& row : fixture.programRows) {
        tEcrPrg* prg = model.FindPrgByClass(row.programClass);
        if (prg == nullptr)
            throw std::invalid_argument("the model has no program " + row.programClass.toStdString());
        db::Table& table = prg->OpenTable();
        if (emptied.insert(row.programClass).second)
            while (table.first())
                table.deleteRecord();
        table.append();
        for (const auto& [field, value] : row.values)
            table.setValue(field, value);
        table.post();
        // As the register gave them: what a decoder reads of them (the system parameters'
        // scale, say) is no guess.
        if (tEcrSharp::IsSrv(*prg))
            RegisterSettings::Learn(&model, RegisterSettings::InTable(table));
        prg->CloseTable();
        prg->SetLastSvd(base::clock().now());
    }
}

// Gives the system parameters of `model` "Fractional Quantity" `fractional`, as received from
// the register. std::invalid_argument for a model without system parameters.
inline void setReceivedFractional(const tEcr& model, bool fractional)
{
    tEcrPrg* srv = model.FindPrgByClass(tEcrSharp::ProgramClassOf(&model, SharpProgram::Srv));
    if (srv == nullptr)
        throw std::invalid_argument("the model has no system parameters");
    db::Table& table = srv->OpenTable();
    if (table.isEmpty())
        table.append();
    else
        table.edit();
    table.setValue(QStringLiteral("Fractional Quantity"), fractional);
    table.post();
    srv->CloseTable();
    srv->SetLastSvd(base::clock().now());
    RegisterSettings::Learn(&model, {fractional});
}

// The same with the fixture's "@fractional"; nothing when the fixture names none.
inline void applyFractional(const ReportFixture& fixture, const tEcr& model)
{
    if (fixture.fractional.has_value())
        setReceivedFractional(model, *fixture.fractional);
}

} // namespace sim
