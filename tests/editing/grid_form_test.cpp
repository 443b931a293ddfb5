/*
 * Drives the maintenance grid of a program table through its widgets and checks what ends up
 * stored, shown, printed or written to file. The base fixture supplies the table, which starts
 * with Apples, Bananas and Cherries, and the program whose members the tests change to switch on
 * details, listings, ranges or PLU behaviour. A test sets those members and any files first, opens
 * the grid, acts on it and then reads the table back. Message boxes are answered by a scripted
 * prompter created before the step that asks. The export dialog's runner, the printout output and
 * the form registries are shared by all tests, so a test that sets one takes it back.
 */
#include "editing/grid_form.h"

#include "core/model/polls/printout.h"
#include "core/settings/settings_file.h"
#include "editing/grid_listing.h"
#include "editing/record_forms.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "platform/ui/navigator.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "tests/editing/program_table_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ui::Button;
using ui::MessageKind;

// The model column of the Name field. Num is column 0 and Dept column 3, and these numbers stay
// the same when a form shows its columns in another order.
constexpr int kName = 1;

class GridForms : public edittest::ProgramTableTest
{
protected:
    // The new row is posted before the cursor goes back to the first row, so a grid opened next
    // starts at the top and not on the row just added.
    void addGoods(qint64 num, const QString& name, int dept)
    {
        m_table->append();
        m_table->setValue(QStringLiteral("Num"), num);
        m_table->setValue(QStringLiteral("Name"), name);
        m_table->setValue(QStringLiteral("Dept"), dept);
        m_table->post();
        m_table->first();
    }
    // Each stored row as "Num:Name:Price".
    QStringList stored()
    {
        QStringList rows;
        // A null price turns into an empty last part, while a stored zero shows as 0. "1:Apples:"
        // and "0:Plums:0" therefore tell a blank price from a default one.
        for (const QVariantList& row : storedRows({QStringLiteral("Num"), QStringLiteral("Name"), QStringLiteral("Price")}))
            rows << QStringLiteral("%1:%2:%3").arg(row[0].toString(), row[1].toString(), row[2].toString());
        return rows;
    }
    // The form has no parent and works on the fixture's table and program by reference, so the
    // caller's pointer has to be gone before the fixture is.
    std::unique_ptr<TFrmEcrPrgMntGrd> openGrid()
    {
        auto form = std::make_unique<TFrmEcrPrgMntGrd>(nullptr, &m_prg, *m_table);
        form->show();
        return form;
    }
    static QString currentName(TFrmEcrPrgMntGrd& form)
    {
        return form.dtsToUse()->index(form.dtsToUse()->currentRow(), kName).data().toString();
    }
    // Keyboard focus needs an active window. The assertion leaves just this helper when it fails:
    // the test is marked as failed but its body goes on.
    static void showActive(QWidget& form)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Opens the editor of the first row's cell of `field` and types `text`; false when no
    // editor opened.
    static bool typeInCell(TFrmEcrPrgMntGrd& form, const QString& field, const QString& text)
    {
        ui::TableGrid* grid = form.DBGrid1();
        const QModelIndex cell = form.dtsToUse()->index(0, form.dtsToUse()->column(field));
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // Item views place the open editor inside their viewport, which is where it is looked up.
        // A cell that refuses editing leaves none to find.
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        if (editor == nullptr)
            return false;
        // Replaces the cell's whole text and commits nothing. The caller decides whether
        // commitCellEditor() or closing the form hands the text over.
        editor->setText(text);
        return true;
    }
    // The place where an export writes and the comma separated import reads. The extension is
    // passed with its dot.
    QString exportsFile(const QString& extension)
    {
        return QDir(m_root.paths().programExports()).filePath(m_prg.ProgramTableName() + extension);
    }
};

TEST_F(GridForms, ShowsTheCountTheIndexesAndNoDetailWithoutARegisteredForm)
{
    auto form = openGrid();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Goods"));
    EXPECT_EQ(form->lblCount()->text(), QStringLiteral("3"));
    QStringList items;
    for (QAbstractButton* item : form->searchItems()->buttons())
        items << item->text();
    // An index is offered under its field names, so the one called DeptName appears here as
    // "Dept;Name". The order matters as well, since the search tests pick an item by its position.
    EXPECT_EQ(items, (QStringList{QStringLiteral("Num"), QStringLiteral("Name"), QStringLiteral("Dept;Name")}));
    EXPECT_TRUE(form->searchItems()->button(0)->isChecked());
    EXPECT_FALSE(form->btnDetail()->isVisible());

    // A named class that is not registered counts as none.
    m_prg.m_detail = QStringLiteral("TFrmNotYetThere");
    // Activates the form by hand so that it looks again at the detail class named after it was
    // opened.
    form->FormActivate();
    EXPECT_FALSE(form->btnDetail()->isVisible());
    EXPECT_EQ(form->DBNavigator()->button(ui::Navigator::Action::First)->toolTip(), QStringLiteral("First record  Ctrl F"));

    form->DBNavigator()->insert();
    // Row 3 is the inserted one, after the three stored rows 0 to 2. The count label moves on to 4
    // once the row is posted.
    form->dtsToUse()->setData(form->dtsToUse()->index(3, 0), 4);
    form->DBNavigator()->post();
    EXPECT_EQ(form->lblCount()->text(), QStringLiteral("4"));
}

// A column is as wide as its title, the rows first shown and, where the register gives the
// field a range, its longest number: a code of thirteen digits typed later shows whole. A number
// bounded only by its kind (fifteen digits of money) is not made that wide.
TEST_F(GridForms, ColumnsFitTheirRowsAndTheLongestNumberTheRegisterHolds)
{
    // The members are lowest value, highest value and number of decimals. Both the range and the
    // wide name are in place before the grid is opened.
    m_prg.m_ranges[QStringLiteral("Num")] = {0, 9999999999999, 0};
    addGoods(4, QStringLiteral("WWWWWWWWWWWWWWWW"), 1);
    const auto form = openGrid();
    const ui::TableGrid& grid = *form->DBGrid1();
    const QFontMetrics metrics(grid.font());
    // A cell keeps a margin either side of its text.
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    EXPECT_GE(grid.columnWidth(form->dtsToUse()->column(QStringLiteral("Num"))),
              metrics.horizontalAdvance(QStringLiteral("9999999999999")) + margins);
    EXPECT_GE(grid.columnWidth(kName),
              metrics.horizontalAdvance(QStringLiteral("WWWWWWWWWWWWWWWW")) + margins);
    EXPECT_LT(grid.columnWidth(form->dtsToUse()->column(QStringLiteral("Price"))),
              metrics.horizontalAdvance(QStringLiteral("-10000000000000.00")));
}

// A family's buttons beyond the form's width go on in a second row of the panel, each whole and
// inside the form; the items to search by sit side by side.
TEST_F(GridForms, APanelWiderThanTheFormWrapsItsButtons)
{
    // Made without openGrid(), because the extra buttons have to be in the panel before the form
    // is first shown.
    auto form = std::make_unique<TFrmEcrPrgMntGrd>(nullptr, &m_prg, *m_table);
    for (int i = 1; i <= 8; ++i) {
        auto* button = new QPushButton(QStringLiteral("Family Button %1").arg(i), form->PnlCtrl());
        form->PnlCtrl()->layout()->addWidget(button);
    }
    showActive(*form);
    form->resize(640, form->height());
    // The resize leaves its layout requests in the event queue. Delivering them now makes the
    // positions read below those of the new width.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QSet<int> rows;
    for (const QPushButton* button : form->PnlCtrl()->findChildren<QPushButton*>()) {
        if (!button->isVisible())
            continue;
        // Buttons of one row share the same y, so the number of different values is the number of
        // rows. More than one means the panel has wrapped.
        rows.insert(button->y());
        EXPECT_GE(button->mapTo(form.get(), QPoint()).x(), 0) << button->text().toStdString();
        // A button's own position is relative to its parent, so both edges are mapped to the form
        // before they are compared with its width.
        EXPECT_LE(button->mapTo(form.get(), QPoint(button->width(), 0)).x(), form->width())
            << button->text().toStdString();
        // A button narrower than its size hint would have its caption cut, which would be
        // squeezing it in and not wrapping.
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
    EXPECT_GT(rows.size(), 1);
    const QList<QAbstractButton*> items = form->searchItems()->buttons();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->y(), items[2]->y()) << "side by side";
}

// A click on the given model column, with the index name and the first row's name expected after
// it.
struct TitleCase
{
    const char* name;
    int column;
    const char* index;
    const char* firstName;
};

class GridTitleClick : public GridForms, public ::testing::WithParamInterface<TitleCase>
{
};

TEST_P(GridTitleClick, OrdersByTheFirstIndexThatStartsWithTheColumn)
{
    const TitleCase& c = GetParam();
    auto form = openGrid();
    // Emits the header's own signal, which takes the path of a real click without having to work
    // out where the section is on screen.
    form->DBGrid1()->horizontalHeader()->sectionClicked(c.column);
    EXPECT_EQ(m_table->indexName(), QString::fromLatin1(c.index));
    EXPECT_EQ(form->dtsToUse()->index(0, kName).data().toString(), QString::fromLatin1(c.firstName));
}

// Column 2 starts no index, so the index name stays empty and Apples stays on top. Dept has no
// index of its own but is the first field of DeptName, which brings up Cherries with the lowest
// department.
INSTANTIATE_TEST_SUITE_P(Columns, GridTitleClick,
                         ::testing::Values(TitleCase{"NoIndexLeavesTheOrder", 2, "", "Apples"},
                                           TitleCase{"Name", 1, "Name", "Apples"},
                                           TitleCase{"DeptStartsTheTwoFieldIndex", 3, "DeptName", "Cherries"}),
                         [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// The item is a position among the search buttons: 0 for Num, 1 for Name and 2 for Dept;Name.
struct SearchCase
{
    const char* name;
    int item;
    const char* value;
    const char* found; // the current row's name afterwards
};

class GridSearch : public GridForms, public ::testing::WithParamInterface<SearchCase>
{
};

TEST_P(GridSearch, FindsTheFirstRowWhoseIndexStartsWithTheValue)
{
    const SearchCase& c = GetParam();
    // Numbers 12 and 120 both start with "12", and Kiwis and Bananas share department 2. The
    // search thus has several matches to choose from and has to take the first in index order.
    addGoods(120, QStringLiteral("Lemons"), 5);
    addGoods(12, QStringLiteral("Kiwis"), 2);
    addGoods(5, QStringLiteral("Dates"), 6);
    auto form = openGrid();
    // Starts on the last row, which by number is 120, Lemons. A search that finds nothing or has
    // no value must leave the cursor there, so those cases expect Lemons.
    form->DBNavigator()->last();
    form->searchItems()->button(c.item)->setChecked(true);
    form->edtSearchValue()->setText(QString::fromLatin1(c.value));
    QTest::keyClick(form->edtSearchValue(), Qt::Key_Return);
    EXPECT_EQ(currentName(*form), QString::fromLatin1(c.found));
}

// "12" reaches Kiwis at 12 before Lemons at 120. "2" on the two field index matches Bananas and
// Kiwis, and Bananas comes first by name within the department.
INSTANTIATE_TEST_SUITE_P(
    Values, GridSearch,
    ::testing::Values(SearchCase{"PartialNumber", 0, "12", "Kiwis"},
                      SearchCase{"EmptyValueStays", 0, "", "Lemons"},
                      SearchCase{"NothingFoundStays", 0, "99", "Lemons"},
                      SearchCase{"AnyLetterCase", 1, "ch", "Cherries"},
                      // An index of several fields is searched on its first.
                      SearchCase{"FirstFieldOfTwo", 2, "2", "Bananas"}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// The copy is an inserted row that is not yet posted, with its first cell open so that the user
// can change the number before it is stored.
TEST_F(GridForms, CopyInsertsTheRowsValuesAndOpensTheFirstCell)
{
    auto form = openGrid();
    form->btnCopyClick();
    EXPECT_EQ(m_table->state(), db::RowState::Insert);
    EXPECT_EQ(m_table->value(QStringLiteral("Num")).toInt(), 1);
    EXPECT_EQ(m_table->value(QStringLiteral("Name")).toString(), QStringLiteral("Apples"));
    EXPECT_EQ(m_table->value(QStringLiteral("Dept")).toInt(), 3);
    // The price was blank: the copy keeps the new row's default.
    EXPECT_EQ(m_table->value(QStringLiteral("Price")).toDouble(), 0.0);
    EXPECT_FALSE(m_table->field(QStringLiteral("Price")).isNull());
    EXPECT_EQ(form->DBGrid1()->currentIndex().column(), 0);
    EXPECT_EQ(form->DBGrid1()->currentIndex().row(), 3);
    EXPECT_TRUE(form->DBGrid1()->isEditingCell());
    // The editor is closed first and then the row is dropped. Storing it as it stands would repeat
    // number 1, which Apples already has.
    form->DBGrid1()->commitCellEditor();
    form->dtsToUse()->cancel();
}

// A grid opened on a table without rows offers a new row to type into. The grid's own work (a
// title click, an export, closing) never stores it while nothing was typed into it; typed into,
// it is stored when the grid closes.
TEST_F(GridForms, AnEmptyGridOffersANewRowAndStoresItOnlyOnceTypedInto)
{
    tEcrPrg::ProgDatabase()->emptyTable(m_prg.ProgramTableName());
    {
        testsupport::ScriptedPrompter prompter;
        // The one message scripted is the export's report. The title click and the closing are not
        // expected to ask anything.
        prompter.expect(MessageKind::Information, ui::Button::Ok);
        auto form = openGrid();
        EXPECT_EQ(m_table->state(), db::RowState::Insert);
        // The model counts the offered row and the label counts stored rows, hence 1 here and 0
        // below.
        EXPECT_EQ(form->dtsToUse()->rowCount(), 1);
        EXPECT_EQ(form->lblCount()->text(), QStringLiteral("0"));
        form->DBGrid1TitleClick(kName);
        form->btnExportClick();
        // The export must not post the untouched row on its way, so the text file comes out blank.
        QFile text(exportsFile(QStringLiteral(".txt")));
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        EXPECT_TRUE(text.readAll().trimmed().isEmpty());
        form->close();
        EXPECT_TRUE(stored().isEmpty());
    }
    // The first grid was destroyed with its block, so this one opens on a table that is still
    // empty. Just the name is typed, and number and price are stored as their default 0.
    auto form = openGrid();
    ASSERT_TRUE(typeInCell(*form, QStringLiteral("Name"), QStringLiteral("Plums")));
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(stored(), QStringList{QStringLiteral("0:Plums:0")});
}

TEST_F(GridForms, DetailMakesTheProgramsDetailFormOnceOnTheSameRows)
{
    // The registry outlives the test, so the name is taken out again at the end. The grid and its
    // detail form live in the inner block and are destroyed before that.
    ASSERT_TRUE(registerMaintenanceForm<TFrmEcrPrgMntCtrlDtl>(QStringLiteral("TFrmGoodsDetail")));
    m_prg.m_detail = QStringLiteral("TFrmGoodsDetail");
    {
        auto form = openGrid();
        EXPECT_TRUE(form->btnDetail()->isVisible());
        form->btnDetailClick();
        TFrmEcrPrgMnt* detail = form->detailForm();
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(detail->isVisible());
        EXPECT_TRUE(detail->isWindow());
        // Both forms work on the same model, so they share the current row and any edit in
        // progress.
        EXPECT_EQ(detail->dtsToUse(), form->dtsToUse());
        detail->close();
        form->btnDetailClick();
        // Closing the detail form hides it without destroying it, and the second click shows the
        // same object again.
        EXPECT_EQ(form->detailForm(), detail);
        EXPECT_TRUE(detail->isVisible());
    }
    unregisterMaintenanceForm(QStringLiteral("TFrmGoodsDetail"));
}

// The detail form opened on an empty grid edits the grid's new row: what is typed there is stored
// by its OK.
TEST_F(GridForms, TheDetailFormOfAnEmptyGridStoresWhatIsTypedThere)
{
    // The smallest detail form that can be typed into, with a single field. Registration creates
    // it through this constructor, so the parameters have to stay as the template expects them.
    class NameDetail : public TFrmEcrPrgMntCtrlDtl
    {
    public:
        NameDetail(QWidget* owner, tEcrPrg* prg, db::Table& table, ui::TableModel* source)
            : TFrmEcrPrgMntCtrlDtl(owner, prg, table, source)
        {
            setFields({ui::textField(QStringLiteral("&Name:"), kName, 16)});
        }
    };
    ASSERT_TRUE(registerMaintenanceForm<NameDetail>(QStringLiteral("TFrmGoodsNameDetail")));
    m_prg.m_detail = QStringLiteral("TFrmGoodsNameDetail");
    tEcrPrg::ProgDatabase()->emptyTable(m_prg.ProgramTableName());
    {
        auto form = openGrid();
        form->btnDetailClick();
        // The cast is right as long as the class registered above under the program's detail name
        // is NameDetail.
        auto* detail = static_cast<NameDetail*>(form->detailForm());
        ASSERT_NE(detail, nullptr);
        static_cast<QLineEdit*>(detail->fieldForm()->editor(kName))->setText(QStringLiteral("Quinces"));
        // OK stores the shared row and returns true when that worked, so closing the grid
        // afterwards finds nothing left to write.
        EXPECT_TRUE(detail->btnOKClick());
        form->close();
    }
    unregisterMaintenanceForm(QStringLiteral("TFrmGoodsNameDetail"));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("0:Quinces:0")});
}

TEST_F(GridForms, PrintPreviewsTheListingOrPrintsTheFormWithoutOne)
{
    std::vector<std::pair<report::Document, bool>> out;
    // Keeps each document together with its flag: true sends it straight to print, false opens the
    // preview. The first click is made without a registered listing and the second with one.
    SetPrintoutOutput([&](const report::Document& document, bool print) { out.emplace_back(document, print); });
    auto form = openGrid();
    m_prg.m_listing = QStringLiteral("TFrmGoodsQr"); // named, not registered: the form's image
    form->btnPrintClick();
    ASSERT_TRUE(registerGridListing(QStringLiteral("TFrmGoodsQr"), [](db::Database& database, const QString& table,
                                                                      const QString& index) {
        auto listing = std::make_unique<TFrmEcrPrgMntGrdQr>(database, table, index);
        listing->addColumn(QStringLiteral("Number"), QStringLiteral("Num"), 60, Qt::AlignRight);
        listing->addColumn(QStringLiteral("Name"), QStringLiteral("Name"), 120);
        return listing;
    }));
    form->btnPrintClick();
    unregisterGridListing(QStringLiteral("TFrmGoodsQr"));
    // The output refers to the local vector, so it is removed before the vector goes out of scope.
    SetPrintoutOutput({});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].second);
    EXPECT_FALSE(out[1].second) << "a listing opens in the preview";
    EXPECT_NE(out[1].first.findText(0, QStringLiteral("Cherries")), nullptr);
    EXPECT_NE(out[1].first.findText(0, QStringLiteral("Goods")), nullptr);
}

// Lays out a listing without any grid form. Three rows fit on one page, and the same kind of
// listing on an emptied table has no pages at all, not even one with headings.
TEST_F(GridForms, AListingPrintsToPdfAndAnEmptyTablePrintsNothing)
{
    TFrmEcrPrgMntGrdQr listing(*tEcrPrg::ProgDatabase(), m_prg.ProgramTableName());
    listing.QuickRep().setTitle(QStringLiteral("Goods"));
    listing.addColumn(QStringLiteral("Number"), QStringLiteral("Num"), 60, Qt::AlignRight);
    listing.addColumn(QStringLiteral("Name"), QStringLiteral("Name"), 120);
    const report::Document document = listing.Layout();
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pageSetup.paper, report::PaperSize::Letter);
    EXPECT_EQ(document.pageSetup.orientation, report::Orientation::Portrait);
    EXPECT_NE(document.findText(0, QStringLiteral("Bananas")), nullptr);
    EXPECT_NE(document.findText(0, QStringLiteral("Page 1 of 1")), nullptr) << "the footer on the last page";
    const QString pdf = QDir(m_root.path()).filePath(QStringLiteral("goods.pdf"));
    report::writePdf(document, pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with the characters %PDF, so this shows that a real PDF was written and
    // not just a file of that name.
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));

    tEcrPrg::ProgDatabase()->emptyTable(m_prg.ProgramTableName());
    TFrmEcrPrgMntGrdQr empty(*tEcrPrg::ProgDatabase(), m_prg.ProgramTableName());
    empty.addColumn(QStringLiteral("Name"), QStringLiteral("Name"), 120);
    EXPECT_EQ(empty.Layout().pageCount(), 0);
}

// --- Export and import ------------------------------------------------------------------------------

enum class Choice { Cancel, Overwrite, Append, Neither, Update };

void answerDialog(Choice choice, bool partial = false)
{
    TdlgExport::setRunner([choice, partial](TdlgExport& dialog) {
        switch (choice) {
        case Choice::Cancel: return false;
        case Choice::Overwrite: dialog.rbOverwrite()->setChecked(true); break;
        case Choice::Append: dialog.rbAppend()->setChecked(true); break;
        case Choice::Update: dialog.rbAppendUpdate()->setChecked(true); break;
        case Choice::Neither: break;
        }
        // Set after the buttons, because ticking the partial file moves a chosen update back to a
        // plain append.
        dialog.cbExportChanges()->setChecked(partial);
        return true;
    });
}

// The table has three rows and the file one line. A count of 3 means the file was written anew, 4
// that the rows were added to it and 1 that it was left alone.
struct ExportCase
{
    const char* name;
    bool pluFile; // the program asks how, as for a PLU file
    Choice choice;
    int lines; // of the text file afterwards; it held one line before
};

class GridExport : public GridForms, public ::testing::WithParamInterface<ExportCase>
{
};

TEST_P(GridExport, WritesOrAddsToTheTextFileAsChosen)
{
    const ExportCase& c = GetParam();
    m_prg.m_pluFile = c.pluFile;
    QFile before(exportsFile(QStringLiteral(".txt")));
    ASSERT_TRUE(before.open(QIODevice::WriteOnly));
    before.write("9,Old,,,,,,,0\r\n");
    before.close();
    answerDialog(c.choice);
    testsupport::ScriptedPrompter prompter;
    // Cancel suppresses the message just for a PLU-like program. For others the dialog is not
    // shown, so the export goes ahead whatever the choice says.
    if (c.choice != Choice::Cancel || !c.pluFile)
        prompter.expect(MessageKind::Information,
                        QStringLiteral("Data exported to ") + QDir::toNativeSeparators(exportsFile(QStringLiteral(".txt"))),
                        Button::Ok);
    auto form = openGrid();
    form->btnExportClick();
    TdlgExport::setRunner({});
    QFile after(exportsFile(QStringLiteral(".txt")));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll().count("\r\n"), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, GridExport,
    ::testing::Values(ExportCase{"Overwrite", true, Choice::Overwrite, 3},
                      ExportCase{"Append", true, Choice::Append, 4},
                      // Neither chosen: the lines already there stay.
                      ExportCase{"NeitherChosenAdds", true, Choice::Neither, 4},
                      ExportCase{"CancelWritesNothing", true, Choice::Cancel, 1},
                      // A program that is not PLU-like asks nothing and writes the file anew.
                      ExportCase{"NotPluLikeOverwrites", false, Choice::Cancel, 3}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

// A fresh dialog is in export mode with nothing chosen and the update button hidden. Import mode
// shows that button, and ticking the partial file switches to append and disables it until the
// tick is removed.
TEST_F(GridForms, TheImportDialogOffersThePartialFileOnlyWithoutCsvOptions)
{
    TdlgExport dialog;
    EXPECT_FALSE(dialog.rbOverwrite()->isChecked() || dialog.rbAppend()->isChecked());
    EXPECT_TRUE(dialog.rbAppendUpdate()->isHidden());
    dialog.setImportMode(true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import PLU File"));
    EXPECT_EQ(dialog.cbExportChanges()->text(), QStringLiteral("Import partial PLU file"));
    EXPECT_FALSE(dialog.rbAppendUpdate()->isHidden());
    dialog.rbAppendUpdate()->setChecked(true);
    dialog.cbExportChanges()->setChecked(true);
    EXPECT_TRUE(dialog.rbAppend()->isChecked());
    EXPECT_FALSE(dialog.rbAppendUpdate()->isEnabled());
    dialog.cbExportChanges()->setChecked(false);
    EXPECT_TRUE(dialog.rbAppendUpdate()->isEnabled());

    TdlgExport csv;
    // The argument says whether a partial file may be offered: false stands for an import with the
    // CSV options on.
    csv.setImportMode(false);
    EXPECT_FALSE(csv.cbExportChanges()->isEnabled());
}

// The choice matters just for a PLU-like program. For others the dialog is not shown, whatever is
// given here.
struct CsvCase
{
    const char* name;
    bool pluFile;
    bool fieldsOption;
    Choice choice;
    const char* lines;
    QStringList rows; // "Num:Name:Price" afterwards
};

class GridCsvImport : public GridForms, public ::testing::WithParamInterface<CsvCase>
{
};

TEST_P(GridCsvImport, ReadsTheCommaSeparatedFile)
{
    const CsvCase& c = GetParam();
    m_prg.m_pluFile = c.pluFile;
    // With the CSV option on, the import takes the file from the exports directory by the table's
    // name. No file name is scripted here, unlike in the text import test.
    const auto options = settings::OpenSettingsFile(QStringLiteral("ImportOptions"));
    options->writeBool(QStringLiteral("CSV"), true);
    options->writeBool(QStringLiteral("Fields"), c.fieldsOption);
    QFile file(exportsFile(QStringLiteral(".csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.lines);
    file.close();
    answerDialog(c.choice);
    testsupport::ScriptedPrompter prompter;
    // A program that is not PLU-like asks for a confirmation in place of the dialog. Both ways end
    // with the same kind of report message.
    if (!c.pluFile)
        prompter.expect(MessageKind::Confirmation, QStringLiteral("Are you sure you want to Import from file?"), Button::Yes);
    prompter.expect(MessageKind::Information, Button::Ok);
    auto form = openGrid();
    form->btnImportClick();
    TdlgExport::setRunner({});
    // Compares just the start of the message, as the row counts that follow differ from case to
    // case.
    EXPECT_TRUE(prompter.texts().back().startsWith(file.fileName() + QStringLiteral(" imported: ")))
        << prompter.texts().back().toStdString();
    EXPECT_EQ(stored(), c.rows);
    EXPECT_EQ(form->lblCount()->text(), QString::number(c.rows.size()));
}

// A price of 1.50 reads back as 1.5 because it is stored as a number. In the append case the line
// for number 2 leaves Bananas untouched while number 4 in the same file is added; with update,
// number 2 becomes Blueberries at 9. Lines may end in a line feed with or without a carriage
// return.
INSTANTIATE_TEST_SUITE_P(
    Files, GridCsvImport,
    ::testing::Values(
        CsvCase{"FillsTheFirstFields", true, false, Choice::Append, "17,Pears,1.50\r\n",
                {"1:Apples:", "2:Bananas:", "3:Cherries:", "17:Pears:1.5"}},
        CsvCase{"FieldsOptionTakesTheQuotesOff", true, true, Choice::Append, "\"17\",\"Pears\",\"1.50\"\n",
                {"1:Apples:", "2:Bananas:", "3:Cherries:", "17:Pears:1.5"}},
        CsvCase{"AKnownKeyWithoutUpdateStays", true, false, Choice::Append, "2,Blueberries,9\n4,Dates,2\n",
                {"1:Apples:", "2:Bananas:", "3:Cherries:", "4:Dates:2"}},
        CsvCase{"AKnownKeyWithUpdateChanges", true, false, Choice::Update, "2,Blueberries,9\n",
                {"1:Apples:", "2:Blueberries:9", "3:Cherries:"}},
        CsvCase{"OverwriteReplacesTheRows", true, false, Choice::Overwrite, "8,Figs,3\n", {"8:Figs:3"}},
        // Not PLU-like: no dialog, a confirmation, and the file replaces the rows.
        CsvCase{"NotPluLikeReplacesTheRows", false, false, Choice::Cancel, "2,Blueberries,9\n", {"2:Blueberries:9"}},
        // The file is windows-1252: "\x80" is the euro sign.
        CsvCase{"ReadsTheRegistersCodePage", true, false, Choice::Append, "17,Caf\xe9 \x80,1.5\n",
                {"1:Apples:", "2:Bananas:", "3:Cherries:", "17:Caf\u00e9 \u20ac:1.5"}}),
    [](const ::testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

TEST_F(GridForms, ACsvValueTheFieldCannotTakeLeavesTheTableAsItWas)
{
    m_prg.m_pluFile = true;
    settings::OpenSettingsFile(QStringLiteral("ImportOptions"))->writeBool(QStringLiteral("CSV"), true);
    QFile file(exportsFile(QStringLiteral(".csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first line is good and the second is not. An import that kept what it had read so far
    // would leave Dates behind, and one that overwrites would also have lost the three old rows.
    file.write("4,Dates,2\n5,Figs,cheap\n6,Grapes,1\n");
    file.close();
    // Adding, updating or emptying the table first: the table is as it was either way.
    for (const Choice choice : {Choice::Append, Choice::Update, Choice::Overwrite}) {
        answerDialog(choice);
        testsupport::ScriptedPrompter prompter;
        prompter.expect(MessageKind::Error,
                        QStringLiteral("There was an error importing the file.\n"
                                       "Line 2: 'cheap' is not a valid floating point value for field 'Price'."),
                        Button::Ok);
        auto form = openGrid();
        form->btnImportClick();
        TdlgExport::setRunner({});
        // The choice is printed as its number when this fails, to tell which turn of the loop it
        // was.
        EXPECT_EQ(stored(), (QStringList{"1:Apples:", "2:Bananas:", "3:Cherries:"})) << int(choice);
        EXPECT_EQ(form->lblCount()->text(), QStringLiteral("3"));
        EXPECT_TRUE(prompter.isDone());
    }
}

TEST_F(GridForms, TheTextImportAsksForThePartialFile)
{
    m_prg.m_pluFile = true;
    QFile file(QDir(m_root.path()).filePath(QStringLiteral("part.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first line names the fields, so the file can carry two of them. The price is not among
    // them and stays blank in the new row.
    file.write("\"Num\",\"Name\"\r\n7,Quinces\r\n");
    file.close();
    answerDialog(Choice::Append, true);
    testsupport::ScriptedPrompter prompter;
    // Without the CSV option the import asks for the file, so the file name is scripted before the
    // closing message.
    prompter.expectOpenFileName(file.fileName());
    prompter.expect(MessageKind::Information,
                    file.fileName() + QStringLiteral(" imported: 1 row added, 0 rows changed, 3 rows left as they were."),
                    Button::Ok);
    auto form = openGrid();
    form->btnImportClick();
    TdlgExport::setRunner({});
    EXPECT_EQ(stored(), (QStringList{"1:Apples:", "2:Bananas:", "3:Cherries:", "7:Quinces:"}));
}

// --- Number cells ---------------------------------------------------------------------------------

struct CellCase
{
    const char* name;
    const char* field;
    std::optional<tEcrFieldRange> range; // the register's, when it bounds the field
    const char* typed;
    QVariant stored;     // the field of the first row afterwards
    const char* refusal; // the range message, when the cell refuses
};

class GridNumberCell : public GridForms, public ::testing::WithParamInterface<CellCase>
{
};

TEST_P(GridNumberCell, KeepsTheFieldsDecimalsAndRefusesWhatIsOutOfRange)
{
    const CellCase& c = GetParam();
    const QString field = QString::fromLatin1(c.field);
    // The range has to be in place before the grid is opened. Without one, the field is bounded
    // just by its own kind.
    if (c.range)
        m_prg.m_ranges[field] = *c.range;
    testsupport::ScriptedPrompter prompter;
    if (c.refusal != nullptr)
        prompter.expect(MessageKind::Error, QString::fromLatin1(c.refusal), Button::Ok);
    auto form = openGrid();
    showActive(*form);
    ASSERT_TRUE(typeInCell(*form, field, QString::fromLatin1(c.typed)));
    form->DBGrid1()->commitCellEditor();
    // Posting after a refusal must not store the refused number: the price stays blank and the
    // department keeps its 3.
    form->DBNavigator()->post();
    EXPECT_EQ(storedRows({field}).front().front(), c.stored);
    EXPECT_TRUE(prompter.isDone());
}

// A range holds whole numbers scaled by its decimals: 0 to 99999 with three decimals is 0.000 to
// 99.999, so 100 is refused. 0.125 is exact in binary and thus a true half, which goes to the even
// 0.12 and not to 0.13. Without a register range, Dept stops at 32767 and refuses 40000.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridNumberCell,
    ::testing::Values(
        CellCase{"TheRegistersThirdDecimalStays", "Price", tEcrFieldRange{0, 99999, 3}, "0.125", 0.125, nullptr},
        CellCase{"PastTheRegistersRange", "Price", tEcrFieldRange{0, 99999, 3}, "100", QVariant(),
                 "Value for Price must be between 0.000 and 99.999."},
        // Without a register range a money field keeps two decimals, rounded half to even.
        CellCase{"MoneyKeepsTwoDecimals", "Price", std::nullopt, "0.125", 0.12, nullptr},
        CellCase{"PastTheKindsRange", "Dept", std::nullopt, "40000", qint64(3),
                 "Value for Dept must be between -32768 and 32767."},
        CellCase{"BelowTheRegistersRange", "Dept", tEcrFieldRange{1, 99, 0}, "0", qint64(3),
                 "Value for Dept must be between 1 and 99."},
        CellCase{"AWholeNumberInRange", "Dept", tEcrFieldRange{1, 99, 0}, "42", qint64(42), nullptr}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

// Num and Dept have equal ranges on purpose. The message has to take its name from the column
// being edited, not from the first field with a matching range.
TEST_F(GridForms, ARefusedNumberNamesItsOwnFieldWhereColumnsShareARange)
{
    m_prg.m_ranges[QStringLiteral("Num")] = tEcrFieldRange{1, 99, 0};
    m_prg.m_ranges[QStringLiteral("Dept")] = tEcrFieldRange{1, 99, 0};
    testsupport::ScriptedPrompter prompter;
    prompter.expect(MessageKind::Error, QStringLiteral("Value for Dept must be between 1 and 99."), Button::Ok);
    auto form = openGrid();
    showActive(*form);
    ASSERT_TRUE(typeInCell(*form, QStringLiteral("Dept"), QStringLiteral("0")));
    form->DBGrid1()->commitCellEditor();
    form->DBNavigator()->cancel();
    EXPECT_TRUE(prompter.isDone());
}

TEST_F(GridForms, ClosingOnARefusedNumberKeepsTheGridOpen)
{
    m_prg.m_ranges[QStringLiteral("Dept")] = tEcrFieldRange{1, 99, 0};
    testsupport::ScriptedPrompter prompter;
    prompter.expect(MessageKind::Error, QStringLiteral("Value for Dept must be between 1 and 99."), Button::Ok);
    auto form = openGrid();
    showActive(*form);
    ASSERT_TRUE(typeInCell(*form, QStringLiteral("Dept"), QStringLiteral("100")));
    // Closing commits the open editor first. 100 is above 99, so the message appears and the form
    // stays. The refused text is dropped with it, which is why the second close goes through with
    // no further message and the old 3 in place.
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(prompter.isDone());
    // Once nothing is refused, it closes.
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(storedRows({QStringLiteral("Dept")}).front().front(), QVariant(qint64(3)));
}

// --- Keys ---------------------------------------------------------------------------------------------

TEST_F(GridForms, CtrlCCopiesInTheSearchBoxAndCancelsTheRowInTheGrid)
{
    auto form = openGrid();
    showActive(*form);
    ui::TableModel& model = *form->dtsToUse();
    // Sets the cell through the model, which puts the row into edit without opening a cell editor.
    // The key pressed in the grid later thus reaches the grid itself.
    ASSERT_TRUE(model.setData(model.index(0, kName), QStringLiteral("Apricots")));
    form->edtSearchValue()->setFocus();
    form->edtSearchValue()->setText(QStringLiteral("12"));
    form->edtSearchValue()->selectAll();
    QTest::keyClick(form->edtSearchValue(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(model.isEditing()) << "a copy in the search box keeps the row's edit";

    form->DBGrid1()->setFocus();
    // The same key means cancel here: the row leaves its edit and shows the stored name again.
    QTest::keyClick(form->DBGrid1(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(model.isEditing());
    EXPECT_EQ(model.index(0, kName).data().toString(), QStringLiteral("Apples"));
}

TEST_F(GridForms, CtrlCInACellEditorKeepsWhatWasTyped)
{
    auto form = openGrid();
    showActive(*form);
    ui::TableGrid* grid = form->DBGrid1();
    grid->setFocus();
    grid->setCurrentIndex(form->dtsToUse()->index(0, kName));
    grid->edit(grid->currentIndex());
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Apricots"));
    editor->selectAll();
    // The third meaning of the place a key is pressed in: with a cell editor open, Ctrl+C belongs
    // to the editor's text and must not cancel the row around it.
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(grid->isEditingCell());
    EXPECT_EQ(editor->text(), QStringLiteral("Apricots"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate hands the text over once the editor has seen the key.
    ASSERT_TRUE(QTest::qWaitFor([grid] { return !grid->isEditingCell(); }, 10000));
    form->DBNavigator()->post();
    EXPECT_EQ(stored().front(), QStringLiteral("1:Apricots:"));
}

// The answer given to the question and the rows left of the three afterwards.
struct DeleteCase
{
    const char* name;
    Button answer;
    int rowsLeft;
};

class GridDeleteKey : public GridForms, public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(GridDeleteKey, CtrlDAsksFirst)
{
    const DeleteCase& c = GetParam();
    testsupport::ScriptedPrompter prompter;
    // The prompter has to be scripted before the key is pressed, since the question comes up while
    // the key is being handled.
    prompter.expect(MessageKind::Confirmation, QStringLiteral("Delete Current Record?"), c.answer);
    auto form = openGrid();
    showActive(*form);
    form->DBGrid1()->setFocus();
    QTest::keyClick(form->DBGrid1(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(int(stored().size()), c.rowsLeft);
    EXPECT_TRUE(prompter.shown().at(0).buttons.testFlag(Button::Ok));
}

INSTANTIATE_TEST_SUITE_P(Answers, GridDeleteKey,
                         ::testing::Values(DeleteCase{"Ok", Button::Ok, 2}, DeleteCase{"Cancel", Button::Cancel, 3}),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

TEST_F(GridForms, CtrlKeysMoveInsertAndSave)
{
    auto form = openGrid();
    showActive(*form);
    QWidget* grid = form->DBGrid1();
    grid->setFocus();
    // From Apples, Ctrl+L goes to the last row, P one back, F to the first and N one on, so the
    // names run Cherries, Bananas, Apples, Bananas.
    QTest::keyClick(grid, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(currentName(*form), QStringLiteral("Cherries"));
    QTest::keyClick(grid, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(currentName(*form), QStringLiteral("Bananas"));
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(currentName(*form), QStringLiteral("Apples"));
    QTest::keyClick(grid, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(currentName(*form), QStringLiteral("Bananas"));
    QTest::keyClick(grid, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(m_table->state(), db::RowState::Insert);
    ui::TableModel& model = *form->dtsToUse();
    // The place of the inserted row is asked of the model, as it need not be at the end. Number 9
    // sorts last once saved, which is why it is looked for at the back.
    model.setData(model.index(model.currentRow(), 0), 9);
    model.setData(model.index(model.currentRow(), kName), QStringLiteral("Limes"));
    QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored().back(), QStringLiteral("9:Limes:0"));
}

// A grid opens with the keys in its first row's first shown cell, on a table with rows and on an
// empty one; the arrows move between cells and Tab goes on to the navigator above the grid, then
// to the buttons beside it.
TEST_F(GridForms, TheKeysStartInTheFirstCellAndTabGoesOnToTheNavigator)
{
    // The pass with rows has to come first, since the second one empties the table for good.
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty table" : "three rows");
        if (empty)
            tEcrPrg::ProgDatabase()->emptyTable(m_prg.ProgramTableName());
        testsupport::ScriptedPrompter nothingAsked;
        // Made by hand so that the column order is set before the form is shown and its first cell
        // is chosen.
        TFrmEcrPrgMntGrd form(nullptr, &m_prg, *m_table);
        // A family shows its columns in its own order.
        form.setColumns({QStringLiteral("Name"), QStringLiteral("Num")});
        showActive(form);
        ui::TableGrid* grid = form.DBGrid1();
        ASSERT_EQ(QApplication::focusWidget(), grid);
        const int name = form.dtsToUse()->column(QStringLiteral("Name"));
        EXPECT_EQ(grid->currentIndex(), form.dtsToUse()->index(0, name));
        if (!empty) {
            // Down leads to row 1 and Right from Name to Num, shown second here. Num is still
            // column 0 of the model, so the expected cell is (1, 0).
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Right);
            EXPECT_EQ(grid->currentIndex(), form.dtsToUse()->index(1, 0));
            EXPECT_EQ(currentName(form), QStringLiteral("Bananas"));
        }
        QTest::keyClick(grid, Qt::Key_Tab);
        // Its first button that can be pressed.
        EXPECT_TRUE(form.DBNavigator()->isAncestorOf(QApplication::focusWidget()));
        // Going back from whichever button took the focus has to lead to the grid again, so the
        // grid stays in the tab chain in both directions.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), grid);
        form.close();
    }
}

TEST_F(GridForms, ClosingTheGridWritesTheRowBeingEdited)
{
    auto form = openGrid();
    ui::TableModel& model = *form->dtsToUse();
    // The row is changed through the model, so no cell editor is open: closing has to post a row
    // in edit even when there is no typed text to commit first.
    model.setData(model.index(1, kName), QStringLiteral("Blueberries"));
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(stored().at(1), QStringLiteral("2:Blueberries:"));
}

} // namespace
