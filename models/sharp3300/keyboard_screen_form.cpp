/*
 * Opens one register screen in the layout editor and writes the result back. FormActivate finds
 * and opens the linked tables, btnKeyboardClick does the whole round trip, and done closes them.
 * On a click the keyboard rows become a KeyLayout, with captions and colours replaced from the
 * linked rows that sourceOf finds; after the editor accepts, the same lookup decides where they
 * are stored. Lookups work by moving the shared tables' current row, so a found source must be
 * used before the next search.
 */
#include "models/sharp3300/keyboard_screen_form.h"

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "editing/keyboard_form.h"
#include "models/sharp3300/keyboard_screen_functions.h"
#include "models/sharp3300/keyboard_table.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace kbscreen3300 {

using namespace kb3300;

// Field names of the linked tables; those of the keyboard table itself come from kb3300.
const QString kKeySize = QStringLiteral("Key Size");
const QString kWindowSize = QStringLiteral("Window Size");
const QString kKeyType = QStringLiteral("Key Type");
const QString kKeyText = QStringLiteral("Key Text");
const QString kKeyAttribute = QStringLiteral("Key Attribute");
const QString kKeyAttrib = QStringLiteral("Key Attrib");
const QString kText = QStringLiteral("Text");

const QString kNotSaved = QStringLiteral("You must first save the keyboard from the register.");
const QString kNoKeySize = QStringLiteral(
    "The keys of this screen have no height or width: save the keyboard from the register again.");

constexpr int kScreens = 18;
constexpr int kDirectKeyLevels = 10;
constexpr int kPriceLevels = 5;
// A row with this key number holds no key and is passed over when the layout is read.
constexpr int kEndOfScreen = 255;
// The register's screen is 80 units wide and 24 high.
constexpr int kScreenWidth = 80;
constexpr int kScreenHeight = 24;
// A caption of this one character is a key shown without one.
using sharp::keylook::kEmptyCaption;
// Colour given to a key whose function was taken away in the editor; it lies exactly on palette
// entry 7.
constexpr base::WinColor kEmptyKeyColor{0x00C0C0C0};

// Position plus one is the screen number, so the order is fixed: the condiment entries must stay
// at screens 7 to 9, which IsCondimentScreen tests for.
const char* const kScreenNames[kScreens] = {
    "Home",           "Main2",           "Main3",           "Sub",         "Sub2",        "Sub3",
    "Condiment/Menu", "Condiment/Menu2", "Condiment/Menu3", "Func.Menu01", "Func.Menu02", "Func.Menu03",
    "Func.Menu04",    "Func.Menu05",     "Func.Menu06",     "Func.Menu07", "Payment",     "Drive Through"};

// Builds a titled box of radio buttons whose ids are the item positions from 0, and adds it to the
// given layout. The list must not be empty, as button 0 is checked at the end.
QButtonGroup* radioGroup(QWidget* parent, QLayout* into, const char* name, const QString& caption,
                         const QStringList& items, int columns)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(box);
    auto* group = new QButtonGroup(box);
    // Rounds up so that every item gets a place, and fills column by column: 18 screens in 2
    // columns give 9 rows, and id 9 starts the second column at row 0.
    const int perColumn = (int(items.size()) + columns - 1) / columns;
    for (int id = 0; id < items.size(); ++id) {
        auto* item = new QRadioButton(items[id], box);
        grid->addWidget(item, id % perColumn, id / perColumn);
        group->addButton(item, id);
    }
    // With one button checked from the start, checkedId never gives -1 and the handlers can add 1
    // to it without a test.
    group->button(0)->setChecked(true);
    into->addWidget(box);
    return group;
}

QStringList levelItems(int count)
{
    QStringList items;
    for (int n = 1; n <= count; ++n)
        items << QString::number(n);
    return items;
}

} // namespace kbscreen3300

// A linked row a key's caption and colour come from and go back to.
struct TfrmEcrPrgSharp3300Keyboard::KeySource
{
    // Not owned; its current row is the row meant, and it stays so only until the next search in
    // that table.
    db::Table* table = nullptr;
    QString textField;
    QString attributeField;
};

TfrmEcrPrgSharp3300Keyboard::TfrmEcrPrgSharp3300Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TfrmEcrPrgSharp3300Keyboard(AOwner, Prg, Table, Source, sharp3300::kKeyboardScreenTables)
{
}

// The table names are kept by reference, so the object passed must outlive the form, as the
// namespace constant kKeyboardScreenTables does. A derived form can pass the class names of its
// own model here.
TfrmEcrPrgSharp3300Keyboard::TfrmEcrPrgSharp3300Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source,
                                                         const sharp::KeyboardScreenTables& tables)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source), m_tables(tables),
      m_btnKeyboard(new QPushButton(QStringLiteral("Display Keyboard Screen"), this)),
      m_editor(new TLayoutEditor(this))
{
    using namespace kbscreen3300;
    setWindowTitle(QStringLiteral("Keyboard Overlay"));
    QStringList screens;
    for (const char* name : kScreenNames)
        screens << QString::fromLatin1(name);
    auto* groups = new QHBoxLayout;
    m_rgpKeyboardScreen =
        radioGroup(this, groups, "rgpKeyboardScreen", QStringLiteral("Key Board Screen"), screens, 2);
    m_rgpDirectKeyLevel = radioGroup(this, groups, "rgpDirectKeyLevel", QStringLiteral("Direct Key Level"),
                                     levelItems(kDirectKeyLevels), 1);
    m_rgpPriceLevel = radioGroup(this, groups, "rgpPriceLevel", QStringLiteral("PLU Price Level"),
                                 levelItems(kPriceLevels), 1);
    body()->addLayout(groups);
    m_btnKeyboard->setObjectName(QStringLiteral("btnKeyboard"));
    // Keeps the Enter key in a dialog from pressing the button and opening the editor by accident.
    m_btnKeyboard->setAutoDefault(false);
    body()->addWidget(m_btnKeyboard);
    connect(m_btnKeyboard, &QPushButton::clicked, this, &TfrmEcrPrgSharp3300Keyboard::btnKeyboardClick);
}

TfrmEcrPrgSharp3300Keyboard::~TfrmEcrPrgSharp3300Keyboard() = default;

// Looks each linked program up by class name in the owning register model and opens its table. A
// model without one of them leaves a null entry, which sourceOf and the click handler treat as
// nothing found.
void TfrmEcrPrgSharp3300Keyboard::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    const tEcr* owner = EcrPrg() != nullptr ? EcrPrg()->Owner() : nullptr;
    if (owner == nullptr)
        return;
    // The order must be that of the Linked enumeration, whose values index both this array and the
    // member arrays.
    const std::array<const char*, LinkedCount> names{m_tables.keySize, m_tables.attribute, m_tables.directKey,
                                                     m_tables.plu,     m_tables.dept,      m_tables.combo};
    for (int which = 0; which < LinkedCount; ++which) {
        tEcrPrg* prg = tEcr::FindPrgByClass(owner, names[std::size_t(which)]);
        m_linkedPrgs[std::size_t(which)] = prg;
        m_linked[std::size_t(which)] = prg != nullptr ? &prg->OpenTable() : nullptr;
    }
}

void TfrmEcrPrgSharp3300Keyboard::done(int result)
{
    // Starts after KeySize, the first enumerator, so that table stays open and its pointer stays
    // set.
    for (int which = Attribute; which < LinkedCount; ++which) {
        // The pointer is cleared as it is taken, so a second call to done does not close the same
        // table twice.
        if (tEcrPrg* prg = std::exchange(m_linkedPrgs[std::size_t(which)], nullptr))
            prg->CloseTable();
        m_linked[std::size_t(which)] = nullptr;
    }
    TFrmEcrPrgMntCtrl::done(result);
}

// Functions lead straight to an attribute row; a direct key leads first to its own row, whose key
// type chooses between department, PLU and combo meal. On success the table in the result stands
// on the row found, ready to be read or edited.
std::optional<TfrmEcrPrgSharp3300Keyboard::KeySource>
TfrmEcrPrgSharp3300Keyboard::sourceOf(int screen, int code, qint64 attributeNum) const
{
    using namespace kbscreen3300;
    // Searches and, on a hit, packs the table with its field names; a null table or a missing row
    // gives an empty result.
    const auto found = [](db::Table* table, const QVariant& key, QString text, QString attribute) {
        std::optional<KeySource> source;
        if (table != nullptr && table->findKey({key}))
            source = KeySource{table, std::move(text), std::move(attribute)};
        return source;
    };
    if (code >= sharp3300::kFirstFunctionCode)
        return found(linked(Attribute), attributeNum, kText, kKeyAttribute);
    db::Table* directKeys = linked(DirectKey);
    // Direct keys are stored by the plain screen number 1 to 18, not by the number shifted for the
    // 4 x 8 layout, so callers must pass the unshifted screen.
    if (directKeys == nullptr || !directKeys->findKey({screen, code}))
        return std::nullopt;
    // The button ids start at 0 and the fields at 1: the first button reads Level1, the tenth
    // Level10.
    const QString level = QStringLiteral("Level%1").arg(m_rgpDirectKeyLevel->checkedId() + 1);
    switch (directKeys->value(kKeyType).toInt()) {
    case 1:
        // A department is taken from Level1 whatever direct key level is chosen.
        return found(linked(Dept), directKeys->value(QStringLiteral("Level1")), kKeyText, kKeyAttribute);
    case 2:
        // The direct key level picks the PLU, and the price level picks which of its texts is
        // meant: the third price button gives "Key Text3". The colour field is the same for all
        // price levels.
        return found(linked(Plu), directKeys->value(level),
                     kKeyText + QString::number(m_rgpPriceLevel->checkedId() + 1), kKeyAttrib);
    case 3:
        return found(linked(Combo), directKeys->value(level), kKeyText, kKeyAttribute);
    default:
        return std::nullopt;
    }
}

// Reads the size, then the keys, then runs the editor, and writes only if it accepts. The steps
// before the editor change no table row, so the early returns need no undoing.
void TfrmEcrPrgSharp3300Keyboard::btnKeyboardClick()
{
    using namespace kbscreen3300;
    ui::TableModel& model = *dtsToUse();
    // Drops an edit still pending in the form before the table's current row is moved about.
    model.cancel();
    db::Table& table = tblToUse();

    const int screen = m_rgpKeyboardScreen->checkedId() + 1;
    int tableScreen = screen;
    int windowSize = 0;
    if (db::Table* sizes = linked(KeySize); sizes != nullptr && sizes->first()) {
        // The set flag means 4 x 8, whose screens follow the first 18: screen 3 is then stored as
        // 21.
        if (sizes->value(kKeySize).toBool())
            tableScreen += kScreens;
        // Without a key size row this stays 0, and no cell counts as part of the window.
        windowSize = sizes->value(kWindowSize).toInt();
    }
    // Takes the unshifted number, as the condiment keys are offered by screens 7 to 9. The list
    // owns the function keys that the editor and the write-back point to, so it must live to the
    // end of this method.
    const sharp3300::ScreenFunctionList functions(screen);

    // Besides proving that the screen exists, this puts the table on key 1, which supplies the key
    // size and is where the reading loop starts.
    if (!table.findKey({tableScreen, 1})) {
        ui::prompter().error(kNotSaved);
        return;
    }
    const int keyHeight = table.value(kHeight).toInt();
    const int keyWidth = table.value(kWidth).toInt();
    // The sizes are divisors just below, so zero or less has to stop here.
    if (keyHeight <= 0 || keyWidth <= 0) {
        ui::prompter().error(kNoKeySize);
        return;
    }
    // Whole cells only: keys 10 wide and 8 high give 8 columns and 3 rows.
    const int columns = kScreenWidth / keyWidth;
    const int rows = kScreenHeight / keyHeight;

    KeyLayout layout;
    // Runs on from key 1 until the screen number changes or the table ends. The write-back takes
    // layout position 0 as key number 1, position 1 as key number 2 and so on, so the rows have to
    // come in key order without gaps.
    for (bool more = true; more && table.value(kScreen).toInt() == tableScreen; more = table.next()) {
        if (table.value(kKeyNum).toInt() == kEndOfScreen)
            continue;
        TButtonProps key;
        // A code that is not in the list gives the index of INHIBIT, so at() returns a key here
        // and may be dereferenced.
        key.FunctionIndex = functions.indexOfCode(table.value(kSoftKeyNum).toInt());
        const TFunctionKey& function = *functions.at(key.FunctionIndex);
        key.Title = table.value(kTitle).toString();
        // An empty stored caption falls back to the function's name, while the special empty
        // caption is turned into a blank one afterwards. In the other order a key meant to be
        // blank would show the function's name.
        if (key.Title.isEmpty())
            key.Title = function.Title;
        if (key.Title == kEmptyCaption)
            key.Title.clear();
        key.BtnType = table.value(kBtnType).toInt();
        if (key.BtnType == kNoKey)
            key.Title.clear();
        // Colour, font name and size replace the defaults of TButtonProps only when the row really
        // has a value.
        if (!table.value(kColor).isNull())
            key.Color = base::WinColor::fromInt32(table.value(kColor).toInt());
        if (!table.value(kFontName).toString().isEmpty())
            key.Font.name = table.value(kFontName).toString();
        if (table.value(kFontSize).toInt() > 0)
            key.Font.size = table.value(kFontSize).toInt();
        key.Font.color = base::WinColor::fromInt32(table.value(kFontColor).toInt());
        key.Font.bold = table.value(kFontBold).toBool();
        key.Font.italic = table.value(kFontItalic).toBool();
        key.Font.underline = table.value(kFontUnderline).toBool();
        key.Font.strikeOut = table.value(kFontStrikeOut).toBool();
        const QByteArray picture = table.value(kPicture).toByteArray();
        if (!picture.isEmpty()) {
            key.Picture = KeyPicture::fromBytes(picture);
            key.HasPicture = true;
        }
        // Linked rows win over the keyboard table's own caption and colours, so this comes after
        // they are read. The caption is taken even if empty; the colours are replaced only when
        // the attribute is a valid palette index.
        if (key.BtnType != kNoKey) {
            if (const std::optional<KeySource> source =
                    sourceOf(screen, function.KeyNumber, table.value(kAttributeNum).toLongLong())) {
                key.Title = source->table->value(source->textField).toString();
                if (const auto colors =
                        sharp3300::PaletteEntry(source->table->value(source->attributeField).toLongLong())) {
                    key.Color = colors->face;
                    key.Font.color = colors->caption;
                }
            }
        }
        layout.push_back(key);
    }

    // The editor works on layout itself, which is read again below. If it returns false the method
    // ends with nothing written.
    if (!m_editor->EditKeyboard(0, quint8(columns), quint8(rows), 0, 0, keyWidth * 0.1, keyHeight * 0.2, 0.25,
                                0.25, 0.25, false, functions.list(), layout, false, true))
        return;

    try {
        // Covers the keyboard rows and the linked rows together, so a failure halfway does not
        // leave functions and captions out of step.
        db::Transaction transaction(model.database());
        for (int index = 0; index < int(layout.size()); ++index) {
            // Cells without a row are skipped: the write-back changes existing rows and adds none.
            if (!table.findKey({tableScreen, index + 1}))
                continue;
            table.edit();
            TButtonProps entry = layout[std::size_t(index)];
            const TFunctionKey* function = functions.at(entry.FunctionIndex);
            // Tested first, so a cell under the window is written as empty area without a key,
            // whatever the editor put there.
            if (sharp3300::IsWindowCell(index, columns, windowSize)) {
                entry.BtnType = kNoKey;
                function = &functions.emptyArea();
            } else if (function == nullptr) {
                // No function assigned means an inhibited key of single size, blank and grey, so
                // no old caption or shape remains.
                function = &functions.inhibit();
                entry.BtnType = int(KeyShape::Single);
                entry.Title.clear();
                entry.Color = kEmptyKeyColor;
            }
            // A shape that DisplaySizeOf does not know leaves the stored display size as it was.
            if (const auto size = sharp3300::DisplaySizeOf(entry.BtnType, keyHeight, keyWidth)) {
                table.setValue(kDispHeight, size->height);
                table.setValue(kDispWidth, size->width);
            }
            table.setValue(kSoftKeyNum, function->KeyNumber);
            table.setValue(kBtnType, entry.BtnType);
            // Must come before the search below, which reads the number back from this row: after
            // a change of function the old number would lead to the former function's attribute
            // row. A code without a known number keeps the stored one.
            if (const std::optional<int> attribute = sharp3300::AttributeNumOf(function->KeyNumber))
                table.setValue(kAttributeNum, *attribute);
            if (entry.BtnType != kNoKey) {
                // Keys that share a linked row, such as two with the same PLU, write it in turn,
                // and the last one stays.
                if (const std::optional<KeySource> source =
                        sourceOf(screen, function->KeyNumber, table.value(kAttributeNum).toLongLong())) {
                    source->table->edit();
                    source->table->setValue(source->textField, entry.Title);
                    // The linked row holds only a palette index, so a freely chosen colour is
                    // rounded to the closest entry and the caption colour is not stored.
                    source->table->setValue(source->attributeField,
                                            sharp3300::NearestPaletteIndex(entry.Color));
                    source->table->post();
                }
            }
            table.post();
        }
        transaction.commit();
    } catch (const db::Error& e) {
        // The transaction has put every row back: no edit may stay pending on them.
        table.cancel();
        for (db::Table* other : m_linked)
            if (other != nullptr)
                other->cancel();
        ui::prompter().error(e.text());
    }
    // The rows were changed through the table and its current row was moved, so the model reads
    // them anew, after a failure as well.
    model.reload();
}

void registerSharp3300KeyboardForm()
{
    registerMaintenanceForm<TfrmEcrPrgSharp3300Keyboard>(QStringLiteral("TfrmEcrPrgSharp3300Keyboard"));
}
