/*
 * Carries a keyboard between a simulated register and the program under test, as a fixture laid
 * over any machine fixture. SetUp gives the register its key codes; receive() stores the
 * register's blocks in a file and imports it, and sent() exports the table and returns the blocks
 * of that file. Results are read from the table by position or from the layout editor by cell. The
 * table holds the register's codes only once a test has called receive().
 */
#pragma once

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "editing/keyboard_form.h"
#include "platform/db/table.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/qt_application.h"

#include <QDir>

#include <gtest/gtest.h>

#include <vector>

// A keyboard of the 600's kind (the 600, the 700) on the family's new machine: the simulated
// register's keyboard file received into it, its table sent, and what the layout editor shows.
template <class Machine>
class KeyboardRig600 : public Machine
{
protected:
    KeyboardRig600(const char* keyboardClass, std::vector<int> registerCodes)
        : m_class(keyboardClass), m_registerCodes(std::move(registerCodes))
    {
    }

    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Machine::SetUp();
        m_register.setKeyboard600(m_registerCodes);
    }

    // `this->` is needed because Machine is a template parameter, so its members are not found by
    // plain name.
    tEcrPrg& prg() const { return *this->m_ecr->FindPrgByClass(m_class); }
    db::Table& rows() const { return prg().OpenTable(); }
    QVariant value(int position, const char* field) const
    {
        db::Table& table = rows();
        EXPECT_TRUE(table.findKey({position})) << position;
        return table.value(QString::fromLatin1(field));
    }

    void receive()
    {
        // rows() and value() leave the table open, so it is closed before the import.
        prg().CloseTable();
        const QString path = QDir(this->m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(m_register.tableBlocks(sim::Sharp600Tables::kKeyboardCode)));
        const TransferResult result = prg().FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    std::vector<QByteArray> sent()
    {
        prg().CloseTable();
        const QString path = QDir(this->m_root.path()).filePath(QStringLiteral("SND.ECR"));
        const TransferResult result = prg().FileFromTbl(path, true);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return result.ok ? workfile::read(path) : std::vector<QByteArray>{};
    }

    static QString shownIn(TKeyboard& editor, const keyboard::LayoutCell& cell)
    {
        // A cell without a key gives "none", so a test can compare empty cells as well.
        const std::optional<std::size_t> key = editor.model().keyAt(cell);
        return key ? editor.model().keys()[*key].face.Title : QStringLiteral("none");
    }

    sim::Sharp600Tables m_register;

private:
    const char* m_class;
    std::vector<int> m_registerCodes;
};
