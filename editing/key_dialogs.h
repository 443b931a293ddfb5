#pragma once

#include "editing/layout_commands.h"
#include "editing/layout_keys.h"

#include <QDialog>
#include <QGroupBox>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TLayoutButton;

// The keyboard editor's own dialogs: "Button Type" for one key, and the range dialogs of its
// fill and multi-select commands.

struct ButtonTypeAnswer
{
    // Shape, title, function, colour, font at the normal zoom, picture.
    TButtonProps key;
    // Whether the key is to be recorded as changed.
    bool changed = false;
};

enum class MultiSelectAction { Cut, Copy, Delete };

struct MultiSelectAnswer
{
    keyboard::CellRange range;
    MultiSelectAction action = MultiSelectAction::Copy;
};

// How the editor asks for a key or a range; nothing when the user cancels. The editor's own
// opens the dialogs below, a test's answers from its script.
class KeyDialogs
{
public:
    virtual ~KeyDialogs() = default;
    virtual std::optional<ButtonTypeAnswer> buttonType(const FunctionList& functions,
                                                       const TButtonProps& key) = 0;
    virtual std::optional<keyboard::CellRange> fillRange(const keyboard::KeyArea& grid) = 0;
    virtual std::optional<MultiSelectAnswer> multiSelect(const keyboard::KeyArea& grid) = 0;
};

// "Button Type": a key's title, function, shape, colour, font and picture, with a "Test" key
// that shows them.
class TButtonType : public QDialog
{
    Q_OBJECT

public:
    // The picture chooser's filter; metafiles are kept as read, shown as a placeholder.
    static QString pictureFilter();

    explicit TButtonType(QWidget* owner = nullptr);

    // Fills the dialog from `key` and makes the "Test" key.
    void load(const FunctionList& functions, const TButtonProps& key);
    // What the dialog now shows.
    TButtonProps chosen() const;
    // load(), then the dialog modally; nothing when cancelled.
    std::optional<ButtonTypeAnswer> ask(const FunctionList& functions, const TButtonProps& key);

    void ColorBtnClick();
    void FontBtnClick();
    void IconBtnClick();
    void ClearBtnClick();

    QLineEdit* EditTitle;
    QComboBox* FunctCB;
    QComboBox* BtnTypeCBox;
    // The key font being edited, and the font as it was when the dialog opened.
    QLabel* FontL;
    QLabel* LOnEnterFont;
    TLayoutButton* preview() const { return m_preview; }

    bool Cancelled = true;
    bool Changed = false;

private:
    void showPreview();

    base::WinColor m_color;
    KeyFont m_font;
    KeyPicture m_picture;
    TButtonProps m_atOpening;
    TLayoutButton* m_preview = nullptr;
};

// Four spin boxes: columns and rows, each from and to, none beyond the grid, no "to" below its
// "from".
class CellRangeBox : public QGroupBox
{
    Q_OBJECT

public:
    CellRangeBox(const QString& title, QWidget* parent);

    void setGrid(const keyboard::KeyArea& grid);
    keyboard::CellRange range() const;
    void setRange(const keyboard::CellRange& range);

private:
    QSpinBox* m_columnFrom;
    QSpinBox* m_columnTo;
    QSpinBox* m_rowFrom;
    QSpinBox* m_rowTo;
};

// "Fill With Key".
class TKeyFillForm : public QDialog
{
    Q_OBJECT

public:
    explicit TKeyFillForm(const keyboard::KeyArea& grid, QWidget* parent = nullptr);

    CellRangeBox* Cells;
};

// "Multi Selelect" (sic): a range of the main area and what to do with its keys.
class TMultiSel : public QDialog
{
    Q_OBJECT

public:
    explicit TMultiSel(const keyboard::KeyArea& grid, QWidget* parent = nullptr);

    CellRangeBox* Keys;
    MultiSelectAction Action = MultiSelectAction::Copy;
};

// The dialogs themselves. "Button Type" is made once with its editor and goes with it.
class WidgetKeyDialogs final : public KeyDialogs
{
public:
    explicit WidgetKeyDialogs(QWidget* editor);

    std::optional<ButtonTypeAnswer> buttonType(const FunctionList& functions,
                                               const TButtonProps& key) override;
    std::optional<keyboard::CellRange> fillRange(const keyboard::KeyArea& grid) override;
    std::optional<MultiSelectAnswer> multiSelect(const keyboard::KeyArea& grid) override;

    TButtonType& buttonTypeDialog() { return *m_buttonType; }

private:
    QWidget* m_editor;
    TButtonType* m_buttonType;
};
