// A key picture file, as the keyboard layout editor's "Button Type" takes it from the picture
// chooser, and the key that carries it through the editor: a bitmap or an icon it draws, a
// metafile it keeps without drawing, or a file of any other bytes under one of those names.
//
// Qt reads the picture's bytes; this program only keeps them. What it does itself is what a run
// varies: the key's shape, its cell on a grid of any size, its neighbours, the register's key
// sizes in inches or centimetres, the order the cells are handed back in, the table's round trip
// and the printed layout, grids or none, either way up, picture or caption. A file the dialog
// takes must come back byte for byte from the layout and the table, on the key's own entry only;
// a file it refuses must leave the key as it was; never a crash.
//
// The input: seven bytes of layout (Header::kSize, see Header), the key's title, then the file.
#include "core/model/table_fields.h"
#include "editing/key_dialogs.h"
#include "editing/keyboard_layout.h"
#include "editing/keyboard_print.h"
#include "editing/layout_button.h"
#include "editing/layout_commands.h"
#include "editing/layout_keys.h"
#include "fuzz/fuzz_support.h"
#include "models/common/key_look.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/prompter.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The picture chooser's kinds: bitmaps and icons are drawn, metafiles kept as read.
constexpr std::array kSuffixes{"bmp", "ico", "emf", "wmf"};
constexpr int kShapes = int(KeyShape::TripleHorizontal) + 1;

// The keyboard table's key field, before the look.
constexpr FieldSpec kKeyFields[] = {{"Key Code", db::FieldKind::LongInt}};
constexpr IndexSpec kKeyIndexes[] = {{"", "Key Code", true}};

// The keys' sizes on the editor's grids: the "Test" key, a single key, a quad key.
constexpr std::array kKeySizes{QSize(30, 25), QSize(46, 39), QSize(96, 81)};

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// What the input's first bytes say about the key and its keyboard.
//   0: bits 0-1 the file's name (kSuffixes); 2 no grids; 3 portrait; 4 sizes in centimetres;
//      5 cells handed back row by row (as the register numbers its keys), else column by column;
//      6 a second area, its columns and rows swapped; 7 a single key on each of the other cells.
//   1: bits 0-2 the shape (modulo kShapes); 3-7 the title's length.
//   2: the main area's columns (low four bits) and rows (high four), each less one.
//   3: the key's cell, counted in the hand-back order (modulo the cells).
//   4, 5: the key's width and height: a fifth and the byte in hundredths (of an inch, or of a
//      centimetre).
//   6: the gaps between keys in hundredths (low four bits); the key's font size in points, halved
//      (high four; 0 is a font without a size, as a small one becomes at the smallest zoom).
struct Header
{
    static constexpr std::size_t kSize = 7;

    explicit Header(const std::uint8_t* data)
    {
        const std::uint8_t flags = data[0];
        suffix = kSuffixes[flags & 3];
        grids = (flags & 0x04) == 0;
        portrait = (flags & 0x08) != 0;
        metric = (flags & 0x10) != 0;
        columnMajor = (flags & 0x20) == 0;
        secondArea = (flags & 0x40) != 0;
        neighbours = (flags & 0x80) != 0;
        shape = KeyShape((data[1] & 7) % kShapes);
        titleLength = data[1] >> 3;
        main = {1 + (data[2] & 0x0f), 1 + (data[2] >> 4)};
        cell = data[3];
        keyWidth = 0.2 + data[4] / 100.0;
        keyHeight = 0.2 + data[5] / 100.0;
        gap = (data[6] & 0x0f) / 100.0;
        fontSize = 2 * (data[6] >> 4);
    }

    keyboard::KeyboardUnits units() const
    {
        return keyboard::KeyboardUnits::fromRegisterSizes(keyWidth, keyHeight, gap, gap, 0.13, metric);
    }
    std::optional<keyboard::KeyArea> second() const
    {
        if (!secondArea)
            return std::nullopt;
        return keyboard::KeyArea{main.rows, main.columns};
    }

    const char* suffix = nullptr;
    bool grids = true;
    bool portrait = false;
    bool metric = false;
    bool columnMajor = true;
    bool secondArea = false;
    bool neighbours = false;
    KeyShape shape = KeyShape::Single;
    std::size_t titleLength = 0;
    keyboard::KeyArea main;
    std::size_t cell = 0;
    double keyWidth = 0;
    double keyHeight = 0;
    double gap = 0;
    int fontSize = 0;
};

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

    void run(const Header& header, const QString& title, const QByteArray& bytes)
    {
        const QString path =
            m_workplace.scratchFile(QStringLiteral("key.") + QString::fromLatin1(header.suffix));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            fault("The picture file cannot be written");
        file.close();

        TButtonProps plain;
        plain.BtnType = int(header.shape);
        plain.FunctionIndex = 0;
        plain.Title = title;
        plain.Font.size = header.fontSize;
        const TButtonProps key = choose(plain, path);
        if (key.HasPicture && key.Picture.bytes() != bytes)
            fault("The key's picture differs from its file");
        for (const QSize& size : kKeySizes)
            showOnKey(key, size);

        keyboard::KeyboardLayout layout(header.units(), header.main, header.second());
        const TButtonProps entry = handedBack(layout, header, key);
        const TButtonProps stored = storedAndReadBack(entry);
        if (stored.HasPicture != entry.HasPicture || (entry.HasPicture && !(stored.Picture == entry.Picture)))
            fault("The keyboard table gave back another picture");
        print(layout, header);
    }

private:
    // "Button Type" on `plain`, its picture taken from the file; what the dialog then holds.
    TButtonProps choose(const TButtonProps& plain, const QString& path)
    {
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
        if (key.BtnType != plain.BtnType)
            fault("Taking a picture changed the key's shape");
        if (key.HasPicture && !keyboard::buttonTypeChanged(plain, key))
            fault("A key that took a picture does not count as changed");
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

    // Places the key on its cell among the neighbours the input asks for and hands the layout
    // back as the keyboard forms store it; the key's entry, the only one that may carry a picture.
    TButtonProps handedBack(keyboard::KeyboardLayout& layout, const Header& header,
                            const TButtonProps& key) const
    {
        KeyLayout entries(std::size_t(layout.cellCount()));
        const std::size_t at = header.cell % entries.size();
        for (std::size_t index = 0; index < entries.size(); ++index) {
            TButtonProps& entry = entries[index];
            if (index == at) {
                entry = key;
            } else if (header.neighbours) {
                entry.BtnType = int(KeyShape::Single);
                entry.FunctionIndex = 0;
                entry.Title = QString::number(index);
            } else {
                entry.FunctionIndex = -1;
            }
        }
        if (layout.layoutFault(entries, header.columnMajor, m_functions))
            fault("The layout the harness made was refused");
        const std::vector<std::size_t> refused = layout.place(entries, header.columnMajor);
        layout.handBack(entries, header.columnMajor, m_functions);
        const bool placed = std::find(refused.begin(), refused.end(), at) == refused.end();
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const TButtonProps& entry = entries[index];
            if (index == at && placed) {
                if (entry.HasPicture != key.HasPicture || !(entry.Picture == key.Picture) ||
                    entry.BtnType != key.BtnType)
                    fault("The key came back from the layout with another picture or shape");
            } else if (entry.HasPicture) {
                fault("A picture came back on an entry that is not its key's");
            }
        }
        return entries[at];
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

    void print(const keyboard::KeyboardLayout& layout, const Header& header) const
    {
        keyboard::KeyboardPrintOptions options;
        options.grids = header.grids;
        options.orientation = header.portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
        keyboard::PdfPrintTarget target(m_workplace.scratchFile(QStringLiteral("keyboard.pdf")), 72);
        keyboard::printKeyboard(layout, options, target);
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
    if (size < Header::kSize)
        return 0;
    const Header header(data);
    data += Header::kSize;
    size -= Header::kSize;
    const std::size_t titleLength = std::min(header.titleLength, size);
    const char* const rest = reinterpret_cast<const char*>(data);
    harness->run(header, QString::fromLatin1(rest, qsizetype(titleLength)),
                 QByteArray(rest + titleLength, qsizetype(size - titleLength)));
    return 0;
}
