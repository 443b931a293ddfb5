// A key picture file, as the keyboard layout editor's "Button Type" takes it from the picture
// chooser: a bitmap or an icon it draws, a metafile it keeps without drawing, or a file of any
// other bytes under one of those names. A file it takes goes where a key picture goes: the
// "Test" key and the keys of the editor's grids, the keyboard table's "Picture" (written and read
// back as every keyboard does), and the printed layout. A picture must come back from the table
// byte for byte, a file it refuses must leave the key as it was; never a crash.
//
// The input: a byte whose two low bits pick the file's name (kSuffixes), then the file.
#include "core/model/table_fields.h"
#include "editing/key_dialogs.h"
#include "editing/keyboard_layout.h"
#include "editing/keyboard_print.h"
#include "editing/layout_button.h"
#include "editing/layout_keys.h"
#include "fuzz/fuzz_support.h"
#include "models/common/key_look.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/prompter.h"

#include <QFile>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The picture chooser's kinds: bitmaps and icons are drawn, metafiles kept as read.
constexpr std::array kSuffixes{"bmp", "ico", "emf", "wmf"};

// The keyboard table's key field, before the look.
constexpr FieldSpec kKeyFields[] = {{"Key Code", db::FieldKind::LongInt}};
constexpr IndexSpec kKeyIndexes[] = {{"", "Key Code", true}};

// A 750 keyboard's keys at their real size.
keyboard::KeyboardUnits printUnits()
{
    return keyboard::KeyboardUnits::fromRegisterSizes(0.689, 0.578, 0.042, 0.030, 0.13, false);
}

// The keys' sizes on the editor's grids: the "Test" key, a single key, a quad key.
constexpr std::array kKeySizes{QSize(30, 25), QSize(46, 39), QSize(96, 81)};

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The user picks `path` in the chooser; a box the editor shows is counted and answered.
class ChoosingPrompter final : public ui::Prompter
{
public:
    explicit ChoosingPrompter(QString path) : m_path(std::move(path)) {}

    ui::Button message(ui::MessageKind, const QString&, ui::Buttons, ui::Button defaultButton,
                       const QString&) override
    {
        ++boxes;
        return defaultButton;
    }
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override
    {
        return m_path;
    }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> directory(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }

    int boxes = 0;

private:
    QString m_path;
};

class Harness
{
public:
    Harness() : m_database(m_workplace.scratchFile(QStringLiteral("keyboard")))
    {
        db::TableDef def = sharp::keylook::TableDef(kKeyFields, kKeyIndexes);
        def.name = QStringLiteral("Keyboard");
        m_database.createTable(def);
        m_table = std::make_unique<db::Table>(m_database, def.name);
        m_table->open();
        m_function.Title = QStringLiteral("PLU");
        m_functions.push_back({m_function.Title, &m_function});
    }

    void run(const char* suffix, const QByteArray& bytes)
    {
        const QString path = m_workplace.scratchFile(QStringLiteral("key.") + QString::fromLatin1(suffix));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            fault("The picture file cannot be written");
        file.close();

        const TButtonProps key = choose(path);
        if (!key.HasPicture)
            return;
        if (key.Picture.bytes() != bytes)
            fault("The key's picture differs from its file");
        for (const QSize& size : kKeySizes)
            showOnKey(key, size);
        if (!(storedAndReadBack(key).Picture == key.Picture))
            fault("The keyboard table gave back another picture");
        print(key);
    }

private:
    // "Button Type" on a plain key, its picture taken from the file; what the dialog then holds.
    TButtonProps choose(const QString& path)
    {
        TButtonProps plain;
        plain.BtnType = int(KeyShape::Single);
        plain.FunctionIndex = 0;
        plain.Title = QStringLiteral("Tea");
        ChoosingPrompter prompter(path);
        const ui::ScopedPrompterOverride scope(prompter);
        TButtonType dialog;
        dialog.load(m_functions, plain);
        dialog.IconBtnClick();
        (void)dialog.preview()->grab();
        TButtonProps key = dialog.chosen();
        // A refused file is said so, and the key keeps its look.
        if (key.HasPicture == (prompter.boxes > 0))
            fault("A picture file was neither taken nor refused");
        return key;
    }

    static void showOnKey(const TButtonProps& key, const QSize& size)
    {
        TLayoutButton button;
        button.setCaption(key.Title);
        button.setPicture(key.Picture);
        button.resize(size);
        (void)button.grab();
    }

    TButtonProps storedAndReadBack(const TButtonProps& key)
    {
        m_table->append();
        m_table->setValue(QStringLiteral("Key Code"), 1);
        sharp::keylook::write(*m_table, key, true);
        m_table->post();
        if (!m_table->first())
            fault("The keyboard table lost its key");
        const TButtonProps stored = sharp::keylook::read(*m_table);
        m_table->deleteRecord();
        return stored;
    }

    void print(const TButtonProps& key)
    {
        keyboard::KeyboardLayout layout(printUnits(), {2, 2});
        if (!layout.createKey({0, 0, 0}, key))
            fault("The key does not fit its keyboard");
        keyboard::PdfPrintTarget target(m_workplace.scratchFile(QStringLiteral("keyboard.pdf")), 72);
        keyboard::printKeyboard(layout, {}, target);
    }

    fuzz::Workplace m_workplace;
    db::Database m_database;
    std::unique_ptr<db::Table> m_table;
    TFunctionKey m_function;
    FunctionList m_functions;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness* const harness = new Harness;
    if (size < 1)
        return 0;
    harness->run(kSuffixes[data[0] % kSuffixes.size()],
                 QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    return 0;
}
