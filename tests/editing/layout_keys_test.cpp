/*
 * Exercises a function key record, a picture that keeps its raw bytes, and a button widget that
 * shows a caption and a picture. The first two are checked as plain values. The button tests share
 * a fixture that shows the key in a real window and finds the child label carrying its caption:
 * mouse events are aimed at that label, while the signals are expected from the button.
 */
#include "editing/layout_keys.h"

#include "editing/layout_button.h"
#include "tests/editing/key_pictures.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using keytest::bitmapBytes;
using keytest::metafileBytes;

TEST(TFunctionKey, StartsEmptyAndMaintainsOnlyWithAHandler)
{
    TFunctionKey key;
    EXPECT_TRUE(key.Title.isEmpty());
    EXPECT_EQ(key.KeyNumber, 0);
    EXPECT_EQ(key.Pattern, 0);
    key.DoMaintain(); // no handler: nothing happens

    TFunctionKey* seen = nullptr;
    key.OnMaintain = [&seen](TFunctionKey& sender) { seen = &sender; };
    key.DoMaintain();
    // Comparing addresses proves that the handler receives the key itself and not a copy.
    EXPECT_EQ(seen, &key);
}

TEST(KeyPicture, KeepsItsBytesWhetherOrNotQtCanDrawThem)
{
    const KeyPicture bitmap = KeyPicture::fromBytes(bitmapBytes());
    EXPECT_TRUE(bitmap.isDrawable());
    EXPECT_EQ(bitmap.displayImage().size(), QSize(8, 6));

    const KeyPicture metafile = KeyPicture::fromBytes(metafileBytes());
    EXPECT_FALSE(metafile.isEmpty());
    EXPECT_FALSE(metafile.isDrawable());
    EXPECT_EQ(metafile.bytes(), metafileBytes());
    EXPECT_FALSE(metafile.displayImage().isNull()) << "an undrawable picture shows a placeholder";

    // No bytes at all gives a null image, unlike undrawable bytes, which give the placeholder.
    EXPECT_TRUE(KeyPicture().displayImage().isNull());
    EXPECT_TRUE(KeyPicture::fromBytes({}).isEmpty());
}

class TLayoutButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        window = std::make_unique<QWidget>();
        window->resize(200, 100);
        // The window owns the key as its parent, so the raw pointer must not be deleted here.
        key = new TLayoutButton(window.get());
        key->setGeometry(10, 10, 92, 39);
        key->setCaption(QStringLiteral("Coffee"));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        label = nullptr;
        // The label is found by its text, so the caption has to be set before this search.
        for (QLabel* part : key->findChildren<QLabel*>())
            if (part->text() == QStringLiteral("Coffee"))
                label = part;
        ASSERT_NE(label, nullptr);
    }

    std::unique_ptr<QWidget> window;
    TLayoutButton* key = nullptr;
    QLabel* label = nullptr;
};

TEST_F(TLayoutButtonTest, APressOnTheTextIsAPressOnTheKey)
{
    QSignalSpy pressed(key, &TLayoutButton::pressed);
    // Sent to the caption itself, and through the window at the caption's centre.
    QTest::mousePress(label, Qt::LeftButton, {}, label->rect().center());
    QTest::mouseRelease(label, Qt::LeftButton, {}, label->rect().center());
    // With the label filling the key, its centre (45, 19) becomes (55, 29) in the window, because
    // the key sits at (10, 10).
    const QPoint onText = label->mapTo(window.get(), label->rect().center());
    QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, onText);
    QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, onText);
    ASSERT_EQ(pressed.count(), 2);
    EXPECT_EQ(pressed.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(pressed.at(1).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_TRUE(key->hasFocus());
}

TEST_F(TLayoutButtonTest, ADoubleClickOnTheTextIsOneOnTheKey)
{
    QSignalSpy doubleClicked(key, &TLayoutButton::doubleClicked);
    QTest::mouseDClick(label, Qt::LeftButton, {}, label->rect().center());
    EXPECT_EQ(doubleClicked.count(), 1);
}

TEST_F(TLayoutButtonTest, ShowsItsCaptionOverItsPicture)
{
    key->setPicture(KeyPicture::fromBytes(metafileBytes()));
    EXPECT_EQ(key->Caption(), QStringLiteral("Coffee"));
    // Setting a picture must neither shrink nor move the caption, which still covers the whole
    // key.
    EXPECT_EQ(label->geometry(), key->rect());
}

} // namespace
