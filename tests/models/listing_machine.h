#pragma once

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/program_listing.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_application.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// One table's printed listing: a row put into the table of `program`, and texts the listing
// must show.
struct ListingCase
{
    std::string name;
    const char* program;
    std::map<QString, QVariant> row;
    QStringList printed;
};

inline void PrintTo(const ListingCase& c, std::ostream* os)
{
    *os << c.name;
}

// The printed listings of a family's tables on a new machine (`Machine`, a ModelMachine), each
// written to PDF and read back as pdftotext reads it.
template <class Machine> class ListingMachine : public Machine, public ::testing::WithParamInterface<ListingCase>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Machine::SetUp();
    }
    // The listing of `className`'s table holding `rows` and nothing else.
    QString printed(const char* className, const std::vector<std::map<QString, QVariant>>& rows)
    {
        tEcrPrg* prg = this->m_ecr->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        if (prg == nullptr)
            return {};
        db::Table& table = prg->OpenTable();
        while (table.first())
            table.deleteRecord();
        for (const auto& row : rows) {
            table.append();
            for (const auto& [field, value] : row)
                table.setValue(field, value);
            table.post();
        }
        const QString pdf = m_scratch.filePath(QStringLiteral("listing.pdf"));
        report::writePdf(programListing(*prg), pdf);
        prg->CloseTable();
        return testsupport::pdfText(pdf);
    }

    QTemporaryDir m_scratch;
};
