#pragma once

#include "editing/layout_keys.h"

#include <QDialog>
#include <QPageLayout>

#include <functional>
#include <memory>

class QAction;
class QRadioButton;
class TLayoutButton;

namespace keyboard {
class KeyboardLayout;
class KeyboardPrintTarget;
} // namespace keyboard

// What a family's keyboard form asks of the editor, the sizes as the register's.
struct KeyboardRequest
{
    quint8 HasSecondArea = 0;
    quint8 Columns = 0;
    quint8 Rows = 0;
    quint8 Columns2 = 0;
    quint8 Rows2 = 0;
    double KeyWidth = 0;
    double KeyHeight = 0;
    double GapX = 0;
    double GapY = 0;
    double Margin = 0;
    bool Metric = false;
    bool ColumnMajor = true;
    bool Landscape = false;
};

using KeyboardPrintTargetFactory =
    std::function<std::unique_ptr<keyboard::KeyboardPrintTarget>(QWidget* parent)>;

// The editor form ("Keyboard"): the key areas as grids with the layout's keys on them. It
// writes the keys back into the layout whichever way it closes; the caller decides what to
// store.
class TKeyboard : public QDialog
{
    Q_OBJECT

public:
    TKeyboard(const KeyboardRequest& request, const FunctionList& functions, KeyLayout& layout,
              QWidget* parent = nullptr);
    ~TKeyboard() override;

    // Places the layout's keys, saying "No room for this button here" once for each that does
    // not fit. The layout must have passed the model's layoutFault().
    void PlaceLayout();

    keyboard::KeyboardLayout& model() { return *m_model; }
    QList<TLayoutButton*> keyButtons() const;
    QAction* gridsAction() const { return m_gridsAction; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    void setPrintTargetFactory(KeyboardPrintTargetFactory factory);

    void PageOrientationClick();
    void PrintClick();

    void done(int result) override;

private:
    void buildAreas();
    void showKeys();

    KeyboardRequest m_request;
    const FunctionList& m_functions;
    KeyLayout& m_layout;
    std::unique_ptr<keyboard::KeyboardLayout> m_model;
    std::vector<QWidget*> m_gridWidgets;
    QAction* m_gridsAction = nullptr;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    KeyboardPrintTargetFactory m_printTargetFactory;
    bool m_handedBack = false;
};

// The "Page Orientation" dialog of the printed layout.
class TPageSetup : public QDialog
{
    Q_OBJECT

public:
    explicit TPageSetup(QWidget* parent = nullptr);

    QRadioButton* RBPortrait;
    QRadioButton* RBLandscape;
    bool Accepted = false;

protected:
    void showEvent(QShowEvent* event) override;
};

// The component each family's keyboard form carries to edit a layout.
class TLayoutEditor : public QObject
{
    Q_OBJECT

public:
    explicit TLayoutEditor(QObject* owner = nullptr);

    // Shows the layout in "Keyboard" until the user closes it, then writes it back into
    // `Layout`. A layout the editor cannot show (too few entries, in row order a function
    // outside `Functions`, an unknown shape) is refused with a message and left as it was;
    // false then.
    bool EditKeyboard(quint8 HasSecondArea, quint8 Columns, quint8 Rows, quint8 Columns2, quint8 Rows2,
                      double KeyWidth, double KeyHeight, double GapX, double GapY, double Margin, bool Metric,
                      const FunctionList& Functions, KeyLayout& Layout, bool ColumnMajor, bool Landscape);

    // Where "&Print" prints; the system's printer unless a test or a caller says otherwise.
    void setPrintTargetFactory(KeyboardPrintTargetFactory factory)
    {
        m_printTargetFactory = std::move(factory);
    }

private:
    KeyboardPrintTargetFactory m_printTargetFactory;
};
