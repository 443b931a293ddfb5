// The 550's transaction presets: the one record of 31 keys received into a row a key and sent back
// byte for byte, each pattern's fields at their places, a table without its 31 keys or a value the
// record cannot hold refused, a record cut short refused; the key list opens each key's record
// form, and every form stores a received key back unchanged.
#include "models/sharp550/transaction_presets.h"

#include "editing/grid_form.h"
#include "editing/program_form.h"
#include "models/sharp550/transaction_preset_forms.h"
#include "platform/db/table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp550/machine_550.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testsupport::s;
using T550 = sim::Sharp550Tables;

// The class name by which serve, sendBlocks and program all find the transaction preset.
constexpr const char kTrans[] = "tEcrPrgSharp550TransactnPrst";

// Moves the preset in both directions as one record: receive spreads it over the rows, sentRecord
// collects the rows into the record again, and setValues and valueOf reach a single key's row in
// between.
class TransPresets550 : public Sharp550Machine
{
protected:
    void receive(const QByteArray& record) { serve(kTrans, {record}); }
    // The record of the next send; empty when the send was refused.
    QByteArray sentRecord(TransferResult* result = nullptr)
    {
        const std::vector<QByteArray> blocks = sendBlocks(kTrans, result);
        // A refused send yields no blocks. The empty array passes that on, and the reason is left
        // in `result`.
        if (blocks.empty())
            return {};
        EXPECT_EQ(blocks.size(), 2u);
        // A setting file's head: byte offset 0, 115 bytes, the last block.
        EXPECT_EQ(blocks[1].left(8), QByteArray("0000"
                                                "73"
                                                "01"));
        // The head takes 4 + 2 + 2 characters; everything after it is the record.
        return blocks[1].mid(8);
    }
    void setValues(int key, const std::vector<std::pair<const char*, QVariant>>& values)
    {
        db::Table& table = program(kTrans).OpenTable();
        ASSERT_TRUE(table.findKey({key}));
        // All values go in under one edit and one post, so the row changes as a whole.
        table.edit();
        for (const auto& [field, value] : values)
            table.setValue(s(field), value);
        table.post();
        program(kTrans).CloseTable();
    }
    QVariant valueOf(int key, const char* field)
    {
        db::Table& table = program(kTrans).OpenTable();
        // A missing key gives an invalid QVariant. The value is taken before the table is closed.
        const QVariant value = table.findKey({key}) ? table.value(s(field)) : QVariant();
        program(kTrans).CloseTable();
        return value;
    }
};

} // namespace

TEST_F(TransPresets550, TheProgramIsOneRecordABlockOfTwoHundredThirtyCharacters)
{
    const tEcrPrg& prg = program(kTrans);
    EXPECT_EQ(prg.GetPrgCode(), 216);
    EXPECT_EQ(prg.GetPrgName(), s("Transaction Preset"));
    // 230 hex characters are 115 bytes, the 73 (hex) that sentRecord expects in the head of the
    // data block.
    EXPECT_EQ(prg.GetPrgRecSize(), 230);
    EXPECT_EQ(prg.GetMaxRecsInBlk(), 1);
    EXPECT_EQ(prg.GetPrgRjeCode(), QByteArray("4300"));
    EXPECT_EQ(prg.PrgCapSet(), tEcrPrgCapSet::fromBits(7));
    EXPECT_EQ(prg.GetFormClass(), s("TFrmEcrPrgSharp550TransPreset"));
    // There is neither a detail form nor a grid report: the list form named by GetFormClass is the
    // way in, and it opens a form for each key itself.
    EXPECT_TRUE(prg.GetDetailForm().isEmpty());
    EXPECT_TRUE(prg.GetGrdRptForm().isEmpty());
}

TEST_F(TransPresets550, AReceivedRecordGivesTheThirtyOneKeysAndGoesBackByteForByte)
{
    receive(T550::transPreset550());
    db::Table& table = program(kTrans).OpenTable();
    QList<int> keys;
    QList<int> patterns;
    for (bool more = table.first(); more; more = table.next()) {
        keys << table.value(s("Key Number")).toInt();
        patterns << table.value(s("Key Pattern")).toInt();
    }
    program(kTrans).CloseTable();
    QList<int> expectedKeys;
    for (int k = 1; k <= 31; ++k)
        expectedKeys << k;
    EXPECT_EQ(keys, expectedKeys);
    // Key counts per pattern: 4, 4, 3, 5, 11, 1, 2 and 1, together 31. With 14, 10, 8, 2, 6, 10, 8
    // and 8 characters a key they fill 56 + 40 + 24 + 10 + 66 + 10 + 16 + 8 = 230, which gives the
    // positions used in the tests below.
    EXPECT_EQ(patterns, (QList<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4,
                                    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 7, 7, 8}));

    EXPECT_EQ(sentRecord(), T550::transPreset550());
}

TEST_F(TransPresets550, EachPatternReadsItsOwnFields)
{
    receive(T550::transPreset550());
    struct Case
    {
        int key;
        const char* field;
        QVariant value;
    };
    const Case cases[] = {
        {1, "Rate", 10.0},
        {1, "Halo", 250.5},
        {1, "Tax 1", true},
        {1, "Tax 2", false},
        {1, "Is Neg", true},
        {4, "Rate", 999.99},
        {4, "ItemSBTL", true},
        {4, "FStamp", true},
        {4, "Tax 1", false},
        {5, "Rate", 25.0},
        {5, "Halo", 10},
        {5, "Is Neg", true},
        {9, "Rate", 1.5},
        {10, "Rate", 123.4567},
        {12, "Halo", 5},
        {15, "Halo", 99},
        {17, "Halo", 7},
        {17, "Drawer Not Open", true},
        {17, "Tend Compuls", false},
        {17, "Tax 2", true},
        {18, "Tend Compuls", true},
        {18, "VP Compuls", true},
        {18, "Change Disable", true},
        {18, "Non Add Compuls", true},
        {18, "Footer Compuls", true},
        {18, "Tax 4", true},
        {28, "Halo", 9999999999.0},
        {29, "Halo", 100000},
        {30, "Halo", 5000},
        {31, "Desc", s("US")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("key %1 %2").arg(c.key).arg(QLatin1String(c.field)).toStdString());
        // Numbers are compared as doubles, since a case may state an int where the table holds
        // another numeric type. Everything else is compared as text: a stored false reads "false"
        // while a missing row reads as an empty string, so the two cannot be confused.
        if (c.value.typeId() == QMetaType::Double || c.value.typeId() == QMetaType::Int)
            EXPECT_DOUBLE_EQ(valueOf(c.key, c.field).toDouble(), c.value.toDouble());
        else
            EXPECT_EQ(valueOf(c.key, c.field).toString(), c.value.toString());
    }
}

TEST_F(TransPresets550, EachKeyIsSentAtItsPlace)
{
    struct Case
    {
        int key;
        std::vector<std::pair<const char*, QVariant>> values;
        // The offset in characters within the record, without the block's head. Key 6, for
        // example, follows four keys of 14 and one of 10: 56 + 10 = 66.
        int position;
        QByteArray chars;
    };
    // In the first case 001000 is the rate 10.00, 025050 the limit 250.50, and the last byte, 81,
    // carries Is Neg and Tax 1 together. A pattern 3 rate has four decimals in eight digits, so
    // 1.5 is sent as 00015000.
    const Case cases[] = {
        {1, {{"Rate", 10}, {"Halo", 250.5}, {"Tax 1", true}, {"Is Neg", true}}, 0, "00100002505081"},
        {6, {{"Rate", 0.05}, {"Halo", 3}, {"FStamp", true}}, 66, "0000050310"},
        {9, {{"Rate", 1.5}}, 96, "00015000"},
        {16, {{"Halo", 42}}, 128, "42"},
        {17, {{"Halo", 7}, {"Drawer Not Open", true}, {"Tax 2", true}}, 130, "070202"},
        {27, {{"Halo", 1}, {"Footer Compuls", true}, {"Tax 3", true}}, 190, "014004"},
        // Ten digits go whole: past what a 32-bit number holds.
        {28, {{"Halo", 9876543210.0}}, 196, "9876543210"},
        {30, {{"Halo", 12345678}}, 214, "12345678"},
        // Every number is cut toward zero to its places, never rounded.
        {1, {{"Rate", 12.349}, {"Halo", 0.129}}, 0, "001234000012"},
        {6, {{"Rate", 12.345}, {"Halo", 2.9}}, 66, "00123402"},
        {9, {{"Rate", 1.23456}}, 96, "00012345"},
        {31, {{"Desc", s("US")}}, 222, "55530000"},
        // A descriptor keeps its first four characters; "~" and "`" go as 253 and 255.
        {31, {{"Desc", s("~`ABCD")}}, 222, "FDFF4142"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Starting from a record of zeros leaves the edited key as the only source of other
        // characters.
        receive(QByteArray(230, '0'));
        setValues(c.key, c.values);
        const QByteArray record = sentRecord();
        ASSERT_EQ(record.size(), 230);
        EXPECT_EQ(record.mid(c.position, c.chars.size()), c.chars);
        QByteArray rest = record;
        // With the expected characters blanked out again the record must be all zeros, which shows
        // that no neighbouring key was touched.
        rest.replace(c.position, c.chars.size(), QByteArray(c.chars.size(), '0'));
        EXPECT_EQ(rest, QByteArray(230, '0'));
    }
}

TEST_F(TransPresets550, ASendTheRecordCannotCarryIsRefusedWhole)
{
    struct Case
    {
        const char* what;
        // Gets the open table and brings it into a state that cannot be sent; the loop closes the
        // table afterwards.
        std::function<void(db::Table&)> change;
    };
    const Case cases[] = {
        {"a key missing",
         [](db::Table& t) {
             // Thirty rows remain, and the place of key 20 in the record would have no source.
             ASSERT_TRUE(t.findKey({20}));
             t.deleteRecord();
         }},
        {"a limit of three digits in a two-digit field",
         [](db::Table& t) {
             ASSERT_TRUE(t.findKey({12}));
             t.edit();
             t.setValue(s("Halo"), 100);
             t.post();
         }},
        {"a rate past its six digits",
         [](db::Table& t) {
             // A pattern 1 rate has six digits, two of them decimals, so it ends at 9999.99;
             // 10000.00 would need seven.
             ASSERT_TRUE(t.findKey({2}));
             t.edit();
             t.setValue(s("Rate"), 10000);
             t.post();
         }},
        {"a key number past 31",
         [](db::Table& t) {
             // The table still has 31 rows, but key 31 is gone and 32 has no place in the record:
             // counting rows would not be enough.
             ASSERT_TRUE(t.findKey({31}));
             t.edit();
             t.setValue(s("Key Number"), 32);
             t.post();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh receive undoes the change of the case before, so each refusal has just one
        // cause.
        receive(T550::transPreset550());
        c.change(program(kTrans).OpenTable());
        program(kTrans).CloseTable();
        TransferResult result;
        EXPECT_TRUE(sentRecord(&result).isEmpty());
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
    }
}

TEST_F(TransPresets550, ARecordCutShortIsRefusedAndTheTableKeepsItsKeys)
{
    receive(T550::transPreset550());
    // 200 characters instead of 230. The file is written and loaded directly because receive does
    // not hand back a TransferResult. The ones differ from the stored data, so a partly accepted
    // record would be noticed.
    workfile::write(workFile("RCV.ECR"), served(kTrans, {QByteArray(200, '1')}));
    const TransferResult result = program(kTrans).FileToTbl(workFile("RCV.ECR"));
    EXPECT_FALSE(result.ok);
    EXPECT_DOUBLE_EQ(valueOf(1, "Halo").toDouble(), 250.5);
    // Sending the table again covers all 31 keys, where the line above looks at one field.
    EXPECT_EQ(sentRecord(), T550::transPreset550());
}

namespace {

class TransPresetForms550 : public TransPresets550
{
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is made, so this comes before
        // everything else.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        TransPresets550::SetUp();
        // Fills the registry in which onList looks up the list form by its class name.
        registerMaintenanceForms();
    }
    // The list form over the table, and what `drive` does with it.
    void onList(const std::function<void(TFrmEcrPrgSharp550TransPreset&)>& drive)
    {
        tEcrPrg& prg = program(kTrans);
        const MaintenanceFormFactory* factory = findMaintenanceForm(prg.GetFormClass());
        ASSERT_NE(factory, nullptr);
        db::Table& table = prg.OpenTable();
        {
            // The inner block destroys the form before CloseTable, since the form works on this
            // open table.
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, table, nullptr));
            auto* list = dynamic_cast<TFrmEcrPrgSharp550TransPreset*>(form.get());
            ASSERT_NE(list, nullptr);
            form->show();
            drive(*list);
        }
        prg.CloseTable();
    }
};

} // namespace

TEST_F(TransPresetForms550, TheListNamesTheKeysAndOpensEachKeysFormOnItsRow)
{
    receive(T550::transPreset550());
    struct Case
    {
        const char* entry;
        int key;
        const char* caption;
    };
    // Cash2, Check and Charge 8 are all pattern 5 and still open under three captions, so a key's
    // pattern alone does not decide its form.
    const Case cases[] = {
        {"% 1", 1, "Percent"},
        {"(-) 4", 8, "Negative"},
        {"Conversion 2", 10, "Conversion"},
        {"PO2", 16, "PO/RA/Tax"},
        {"Cash2", 18, "Cash"},
        {"Check", 19, "Check"},
        {"Charge 8", 27, "Charge"},
        {"CID", 28, "CID"},
        {"CHK/CHANGE HALO", 30, "CA/CHK/CHN"},
        {"CHK CURRENCY DISCRIPTOR", 31, "Check Currency Discriptor"},
    };
    onList([&](TFrmEcrPrgSharp550TransPreset& list) {
        EXPECT_EQ(list.windowTitle(), s("Transaction Preset"));
        EXPECT_EQ(list.lstKeys()->count(), 31);
        EXPECT_EQ(list.lstKeys()->currentRow(), 0); // the keys start in the list, on its first key
        // Clearing the current row must give no form at all, rather than fall back to the first
        // key.
        list.lstKeys()->setCurrentRow(-1);
        EXPECT_EQ(list.OpenSelectedKey(), nullptr); // nothing chosen
        for (const Case& c : cases) {
            SCOPED_TRACE(c.entry);
            // Rows count from 0 and keys from 1, hence key - 1.
            EXPECT_EQ(list.lstKeys()->item(c.key - 1)->text(), s(c.entry));
            list.lstKeys()->setCurrentRow(c.key - 1);
            TFrmEcrPrgMntCtrlDtl* form = list.OpenSelectedKey();
            ASSERT_NE(form, nullptr);
            // The record form belongs to the list as its parent but is a window of its own, and
            // the list stays visible behind it.
            EXPECT_EQ(form->parent(), &list);
            EXPECT_TRUE(form->isWindow());
            EXPECT_TRUE(form->isVisible());
            EXPECT_TRUE(list.isVisible());
            EXPECT_EQ(form->windowTitle(), s(c.caption));
            // Opening a key also moves the table shared with the list to that key's row; the
            // record form edits whatever row is current.
            EXPECT_EQ(list.tblToUse().value(s("Key Number")).toInt(), c.key);
            form->btnCancelClick();
        }
    });
}

TEST_F(TransPresetForms550, OkAndADoubleClickOpenTheChosenKeyAndTheListStaysOpen)
{
    receive(T550::transPreset550());
    onList([&](TFrmEcrPrgSharp550TransPreset& list) {
        // The clicks return no form, so the open ones are looked up among the list's children;
        // those not visible are left out.
        auto shownForms = [&] {
            QStringList captions;
            for (const TFrmEcrPrgMntCtrlDtl* form : list.findChildren<TFrmEcrPrgMntCtrlDtl*>())
                if (form->isVisible())
                    captions << form->windowTitle();
            return captions;
        };
        list.lstKeys()->setCurrentRow(-1);
        list.btnOK()->click(); // nothing chosen: nothing opens
        EXPECT_TRUE(shownForms().isEmpty());
        // Row 27 is key 28, the CID.
        list.lstKeys()->setCurrentRow(27);
        list.btnOK()->click();
        EXPECT_EQ(shownForms(), QStringList{s("CID")});
        EXPECT_TRUE(list.isVisible());
        QListWidgetItem* item = list.lstKeys()->item(30);
        list.lstKeys()->setCurrentItem(item);
        // The signal is emitted directly in place of a mouse event; the row is made current first,
        // as a real double click would do.
        emit list.lstKeys()->doubleClicked(list.lstKeys()->model()->index(30, 0));
        // The CID form was never closed, so the new caption is looked for among the open ones
        // instead of being expected alone.
        EXPECT_TRUE(shownForms().contains(s("Check Currency Discriptor")));
        EXPECT_EQ(list.tblToUse().value(s("Key Number")).toInt(), 31);
        EXPECT_TRUE(list.isVisible());
    });
}

TEST_F(TransPresetForms550, EveryRecordFormStoresAReceivedKeyBackUnchanged)
{
    receive(T550::transPreset550());
    onList([&](TFrmEcrPrgSharp550TransPreset& list) {
        // One key for each of the ten captions checked above, so every kind of record form is gone
        // through.
        for (int key : {1, 5, 9, 12, 17, 19, 20, 28, 29, 31}) {
            SCOPED_TRACE(key);
            list.lstKeys()->setCurrentRow(key - 1);
            TFrmEcrPrgMntCtrlDtl* form = list.OpenSelectedKey();
            ASSERT_NE(form, nullptr);
            // Called directly, so the test does not depend on the window system activating the
            // window.
            form->FormActivate();
            EXPECT_TRUE(form->btnOKClick());
        }
    });
    // Compared once after all the forms: any field altered by a form on its way through would
    // change the record.
    EXPECT_EQ(sentRecord(), T550::transPreset550());
}

TEST_F(TransPresetForms550, EachFormBoundsItsKeysFieldsAsTheRecordHoldsThem)
{
    receive(T550::transPreset550());
    struct Case
    {
        int key;
        const char* field;
        double high;
    };
    // The upper bounds follow from the digits in the record: six with two decimals give 9999.99,
    // eight with four give 9999.9999, and two, eight and ten whole digits give 99, 99999999 and
    // 9999999999.
    const Case cases[] = {{1, "Halo", 9999.99},       {5, "Halo", 99},
                          {9, "Rate", 9999.9999},     {12, "Halo", 99},
                          {28, "Halo", 9999999999.0}, {29, "Halo", 99999999}};
    onList([&](TFrmEcrPrgSharp550TransPreset& list) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            list.lstKeys()->setCurrentRow(c.key - 1);
            TFrmEcrPrgMntCtrlDtl* form = list.OpenSelectedKey();
            ASSERT_NE(form, nullptr);
            ASSERT_NE(form->fieldForm(), nullptr);
            // The form's field descriptors know their column by index, so the name is translated
            // first.
            const int column = list.dtsToUse()->column(s(c.field));
            bool found = false;
            for (const ui::FieldDescriptor& field : form->fieldForm()->fields()) {
                if (field.column != column)
                    continue;
                found = true;
                EXPECT_DOUBLE_EQ(field.high.toDouble(), c.high);
                EXPECT_EQ(field.low.units(), 0);
            }
            // Without this flag a form lacking the field would pass, as the loop would compare
            // nothing.
            EXPECT_TRUE(found);
            form->btnCancelClick();
        }
    });
}
