#pragma once

#include "editing/record_forms.h"
#include "models/common/keyboard_screen_tables.h"

#include <array>
#include <optional>

class QButtonGroup;
class QPushButton;
class TLayoutEditor;

namespace sharp3300 {
inline constexpr sharp::KeyboardScreenTables kKeyboardScreenTables{
    "tEcrPrgSharp3300KeySizeTable", "tEcrPrgSharp3300AttributeTbl", "tEcrPrgSharp3300DirectKey",
    "tEcrPrgSharp3300PLU",          "tEcrPrgSharp3300Dept",         "tEcrPrgSharp3300ComboMealTbl"};
} // namespace sharp3300

// "Keyboard Overlay" of the 3300: one of the 18 touch screens opened in the layout editor. The
// keys come from the keyboard table (with the screen's key size, the screens of the 4 x 8 size
// being 19-36), their captions and colours from where the register takes key texts: the
// department, PLU (at the chosen price level) or combo meal a direct key calls up at the chosen
// direct-key level, or a function's attribute. Write-back puts the functions and shapes into the
// keyboard table, and the captions and colours back where they came from. The keyboard table's
// own captions, colours, fonts and pictures are shown but never written.
class TfrmEcrPrgSharp3300Keyboard : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp3300Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                ui::TableModel* Source = nullptr);
    ~TfrmEcrPrgSharp3300Keyboard() override;


    QPushButton* btnKeyboard() const { return m_btnKeyboard; }
    // Item ids from 0, as the items are listed.
    QButtonGroup* rgpKeyboardScreen() const { return m_rgpKeyboardScreen; }
    QButtonGroup* rgpDirectKeyLevel() const { return m_rgpDirectKeyLevel; }
    QButtonGroup* rgpPriceLevel() const { return m_rgpPriceLevel; }
    TLayoutEditor& layoutEditor() const { return *m_editor; }

    // Opens the linked tables the owner's model has.
    void FormActivate() override;
    // Shows the chosen screen in the layout editor and writes back what it returns.
    void btnKeyboardClick();
    // Closes the linked tables, the key sizes aside.
    void done(int result) override;

protected:
    TfrmEcrPrgSharp3300Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                const sharp::KeyboardScreenTables& tables);

private:
    enum Linked { KeySize, Attribute, DirectKey, Plu, Dept, Combo, LinkedCount };
    struct KeySource;

    db::Table* linked(Linked which) const { return m_linked[which]; }
    // Where a key of `code` takes its caption and colour from on screen `screen`; nothing when
    // a table is not open or a row is not found.
    std::optional<KeySource> sourceOf(int screen, int code, qint64 attributeNum) const;

    const sharp::KeyboardScreenTables& m_tables;
    QPushButton* m_btnKeyboard;
    QButtonGroup* m_rgpKeyboardScreen;
    QButtonGroup* m_rgpDirectKeyLevel;
    QButtonGroup* m_rgpPriceLevel;
    TLayoutEditor* m_editor;
    std::array<db::Table*, LinkedCount> m_linked{};
    std::array<tEcrPrg*, LinkedCount> m_linkedPrgs{};
};

void registerSharp3300KeyboardForm();
