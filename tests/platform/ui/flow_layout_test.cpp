#include "platform/ui/flow_layout.h"

#include "tests/support/qt_application.h"

#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
constexpr int kGap = 10;
constexpr int kButtons = 5;

// Five buttons of 100x30 with gaps of 10: 540 pixels in one row.
class FlowLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_application, nullptr);
        m_layout = new ui::FlowLayout(&m_panel);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(kGap);
        for (int i = 0; i < kButtons; ++i) {
            auto* button = new QPushButton(QStringLiteral("Button %1").arg(i + 1), &m_panel);
            button->setFixedSize(kButtonWidth, kButtonHeight);
            m_layout->addWidget(button);
            m_buttons.push_back(button);
        }
    }

    // Lays the panel out at `width` and answers the rows the shown buttons are in, top to bottom.
    int rowsAt(int width)
    {
        m_panel.resize(width, m_layout->heightForWidth(width));
        m_layout->setGeometry(QRect(0, 0, width, m_panel.height()));
        QSet<int> tops;
        for (const QPushButton* button : m_buttons) {
            if (!button->isHidden())
                tops.insert(button->y());
        }
        return int(tops.size());
    }

    // The application comes before the panel, which cannot be made without one.
    QApplication* m_application = testsupport::ensureApplication();
    QWidget m_panel;
    ui::FlowLayout* m_layout = nullptr;
    std::vector<QPushButton*> m_buttons;
};

struct WrapCase
{
    const char* name;
    int width;
    int rows;
};

void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << c.name;
}

class FlowLayoutWrap : public FlowLayoutTest, public ::testing::WithParamInterface<WrapCase>
{
};

// The buttons go on in further rows where the next one would pass the right edge, never past
// it, each row as tall as its buttons and the panel as tall as its rows.
TEST_P(FlowLayoutWrap, WrapsWhereTheNextButtonWouldPassTheEdge)
{
    const WrapCase& c = GetParam();
    EXPECT_EQ(rowsAt(c.width), c.rows);
    EXPECT_EQ(m_layout->heightForWidth(c.width), c.rows * kButtonHeight + (c.rows - 1) * kGap);
    for (const QPushButton* button : m_buttons) {
        EXPECT_GE(button->x(), 0) << button->text().toStdString();
        EXPECT_LE(button->geometry().right(), c.width - 1) << button->text().toStdString();
    }
    // In the order added, left to right and row by row.
    for (size_t i = 1; i < m_buttons.size(); ++i) {
        const QRect before = m_buttons[i - 1]->geometry();
        const QRect after = m_buttons[i]->geometry();
        EXPECT_TRUE(after.y() > before.y() || (after.y() == before.y() && after.x() > before.right())) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, FlowLayoutWrap,
                         ::testing::Values(WrapCase{"OneRowExactly", 540, 1}, WrapCase{"APixelShort", 539, 2},
                                           WrapCase{"ThreeARow", 320, 2}, WrapCase{"TwoARow", 319, 3},
                                           WrapCase{"OneARow", 209, 5}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) {
                             return std::string(info.param.name);
                         });

// Its size hint is the single row, its least width the widest button: a window may be as narrow
// as one button.
TEST_F(FlowLayoutTest, HintsOneRowAndNeedsOnlyTheWidestButton)
{
    EXPECT_EQ(m_layout->sizeHint(), QSize(kButtons * kButtonWidth + (kButtons - 1) * kGap, kButtonHeight));
    EXPECT_EQ(m_layout->minimumSize(), QSize(kButtonWidth, kButtonHeight));
    EXPECT_TRUE(m_layout->hasHeightForWidth());
}

// A hidden button takes no room; one put in at the front comes first.
TEST_F(FlowLayoutTest, HiddenButtonsTakeNoRoomAndInsertedOnesKeepTheirPlace)
{
    m_buttons[1]->hide();
    EXPECT_EQ(m_layout->sizeHint().width(), (kButtons - 1) * kButtonWidth + (kButtons - 2) * kGap);
    EXPECT_EQ(rowsAt(430), 1);

    auto* first = new QPushButton(QStringLiteral("First"), &m_panel);
    first->setFixedSize(kButtonWidth, kButtonHeight);
    m_layout->insertWidget(0, first);
    EXPECT_EQ(m_layout->itemAt(0)->widget(), first);
    rowsAt(540);
    EXPECT_EQ(first->pos(), QPoint(0, 0));
    EXPECT_EQ(m_buttons[0]->pos(), QPoint(kButtonWidth + kGap, 0));
}

} // namespace
