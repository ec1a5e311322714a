// How the title bands and the no-data panel of the school page's tabs are drawn.
#include "SchoolPageFixture.h"

#include "Screenshot.h"
#include "TabStrip.h"

#include "Controller/School/SchoolEmploymentViewController.h"
#include "View/SchoolSectionTitleNode.h"
#include "View/SwitchView.h"
#include "foundation/Strings.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/NodeTableView.h"
#include "ui/Screen.h"

#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

SchoolSectionTitleNode *band(NodeTableView *table, const QString &title)
{
    for (int i = 0; i < table->count(); ++i)
        if (auto *node = qobject_cast<SchoolSectionTitleNode *>(table->nodeAt(i)); node && node->title() == title)
            return node;
    return nullptr;
}

} // namespace

TEST_F(SchoolPageTest, TabTitleBandsAreDrawnInTheirFacesHeightsAndEdges)
{
    SchoolViewController *page = openSchool();
    const QColor grey(246, 246, 246);
    const QColor edge(220, 220, 220);
    const QColor white(Qt::white);
    const struct
    {
        int tab;
        const char *titleKey;
        int height;
        int panelTop;
        bool bordered;
        const char *face;
        int size;
    } cases[] = {
        // The enrolment tab sets its two titles in the light face at 16; its advice band is 55 high.
        {0, "school_enroll_advice", 55, 5, false, "STHeitiSC-Light", 16},
        {0, "school_major_touch_avg_score", 50, 0, true, "STHeitiSC-Light", 16},
        // The intro tab's bands are 50 high, the first with its panel from 5 down.
        {1, "school_intro", 50, 5, true, "STHeitiSC-Medium", 15},
        {1, "fm_ratio", 50, 0, true, "STHeitiSC-Medium", 15},
        {3, "school_emp_salary", 50, 0, false, "STHeitiSC-Medium", 15},
        {3, "school_emp_major_ranking", 50, 0, true, "STHeitiSC-Medium", 15},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.titleKey);
        TabStrip::tap(page->switchView(), c.tab);
        settle();
        NodeTableView *table = page->currentVC()->tableView();
        SchoolSectionTitleNode *node = nullptr;
        ASSERT_TRUE(TestUtil::waitUntil([&] { return (node = band(table, Strings::localized(QString::fromLatin1(c.titleKey)))) != nullptr; }));
        EXPECT_EQ(node->height(), c.height);
        EXPECT_EQ(node->titleFont(), Fonts::fontWithName(QString::fromLatin1(c.face), c.size));
        const QImage drawn = Screenshot::render(node);
        const int x = node->width();   // the band's middle, away from the marker and the title
        const int panelTop = c.panelTop * 2;
        if (c.panelTop > 0) {
            EXPECT_EQ(drawn.pixelColor(x, panelTop - 1), grey) << "the strip above the panel";
        }
        EXPECT_EQ(drawn.pixelColor(x, panelTop), c.bordered ? edge : white) << "the panel's top";
        EXPECT_EQ(drawn.pixelColor(x, panelTop + 1), white) << "a hairline, one device pixel";
        EXPECT_EQ(drawn.pixelColor(x, c.height * 2 - 1), c.bordered ? edge : white) << "the panel's bottom";
        // The marker: a third of the band's height, centred on the panel.
        const qreal middle = c.panelTop + (c.height - c.panelTop) / 2.0;
        EXPECT_EQ(drawn.pixelColor(4, int(middle * 2)), QColor(0, 175, 240));
        EXPECT_EQ(drawn.pixelColor(4, int((middle - c.height / 6.0) * 2) - 2), white) << "the panel above the marker";
    }
}

TEST_F(SchoolPageTest, TheNoDataPanelIsAsLargeAsTheScreenWithItsLineAtATenth)
{
    QJsonObject answer = json(kEmployment);
    QJsonObject data = answer["data"].toObject();
    data["stat_item"] = QJsonObject{{"sample_count", 12}};
    answer["data"] = data;
    server.setReply("/api/native_get_sch_employment", FakeServer::Reply::json(answer));
    auto tab = std::make_unique<SchoolEmploymentViewController>();
    tab->view()->resize(375, 565);
    tab->setSchId("10001");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return tab->reportedHeight() > 0; }));
    QWidget *panel = tab->noDataView();
    ASSERT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->geometry(), QRect(0, 0, Screen::width(), Screen::height()));
    auto *label = panel->findChild<QLabel *>("noDataLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->width(), panel->width());
    EXPECT_EQ(label->height(), 20);
    EXPECT_DOUBLE_EQ(ExactPlacement::frame(label).center().y(), Screen::height() / 10.0) << "its fraction kept";
    const QImage drawn = Screenshot::render(panel);
    EXPECT_EQ(drawn.pixelColor(10, panel->height() - 10), QColor(246, 246, 246)) << "grey to its bottom";
    // The message in its own grey-blue over the panel's grey, and nothing but those two and their
    // blends within its line.
    const QColor ink(184, 184, 203);
    const QRect line = QRectF(ExactPlacement::frame(label).topLeft() * 2, ExactPlacement::frame(label).size() * 2).toAlignedRect();
    int inked = 0;
    for (int y = line.top(); y <= line.bottom(); ++y) {
        for (int x = line.left(); x <= line.right(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            inked += c == ink;
            EXPECT_TRUE(c.blue() >= c.red() && c.red() >= ink.red() - 1 && c.red() <= 246) << x << "," << y << " " << c.name().toStdString();
        }
    }
    EXPECT_GT(inked, 20) << "the message drawn in its colour";
}

// At the phone's pixel ratio a bordered band's frame covers exactly the device pixels the stroked
// half-point frame just inside its panel covers, and no others.
TEST(SchoolSectionTitleNodeFrameTest, AtRatioTwoItCoversThePixelsOfTheHalfPointFrame)
{
    const QColor edge(220, 220, 220);
    const struct
    {
        int width;
        int height;
        int panelTop;
        int panelHeight;
    } cases[] = {{375, 50, 0, -1}, {375, 55, 5, -1}, {374, 50, 5, 30}, {320, 61, 0, 40}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 from %3").arg(c.width).arg(c.height).arg(c.panelTop).toStdString());
        SchoolSectionTitleNode::Look look;
        look.height = c.height;
        look.panelTop = c.panelTop;
        look.panelHeight = c.panelHeight;
        look.marker = SchoolSectionTitleNode::Look::Marker::None; // the marker would lie over the left side
        SchoolSectionTitleNode node(QStringLiteral("开设专业"), look);
        node.resize(c.width, c.height);
        const QImage drawn = Screenshot::render(&node);

        // The old frame stroked in red over what the band drew: every pixel it lands on turns red.
        QImage stroked = drawn.copy();
        stroked.setDevicePixelRatio(2);
        {
            QPainter p(&stroked);
            p.setPen(QPen(Qt::red, 0.5));
            const QRectF panel(0, c.panelTop, c.width, c.panelHeight < 0 ? c.height - c.panelTop : c.panelHeight);
            p.drawRect(panel.adjusted(0.25, 0.25, -0.25, -0.25));
        }
        int framed = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const bool onStroke = stroked.pixelColor(x, y) == QColor(Qt::red);
                ASSERT_EQ(drawn.pixelColor(x, y) == edge, onStroke) << x << "," << y;
                framed += onStroke;
            }
        }
        const int panelRows = (c.panelHeight < 0 ? c.height - c.panelTop : c.panelHeight) * 2;
        EXPECT_EQ(framed, 2 * c.width * 2 + 2 * (panelRows - 2)) << "one device pixel all round";
    }
}
