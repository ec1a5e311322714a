/*
 * Tests the share sheet on its own and then as a web page uses it. The sheet's tests put fake
 * WeChat, QQ and Weibo SDKs in place of the shared ones, set which clients count as installed, and
 * read from the fakes what a click sent. Layout is checked twice, by the exact frames the views
 * report and by the pixels of a rendered picture. The last test opens the sheet from the share
 * button of a loaded page and follows it across further loads.
 */
#include "Screenshot.h"
#include "TempHome.h"
#include "TestUtil.h"
#include "WebPageFixture.h"

#include "Controller/HTML5/WebContentViewController.h"
#include "FakeQQSDK.h"
#include "FakeWeChatSDK.h"
#include "FakeWeiboSDK.h"
#include "View/CustomShareView.h"
#include "ui/ExactPlacement.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "ui/Fonts.h"
#include "foundation/Strings.h"
#include "ui/NavigationItem.h"

#include <QFontMetricsF>
#include <QToolButton>

namespace {

// The installed clients must be set before sheet() is called, because a sheet's items are expected
// to match the clients found at that time.
class ShareSheetTest : public AppHomeTest
{
protected:
    void SetUp() override
    {
        auto wechat = std::make_unique<FakeWeChatSDK>();
        auto qq = std::make_unique<FakeQQSDK>();
        auto weibo = std::make_unique<FakeWeiboSDK>();
        // The plain pointers are taken before the moves below hand ownership to the SDK holders.
        // They stay valid until TearDown replaces the fakes and must not be used after that.
        this->wechat = wechat.get();
        this->qq = qq.get();
        this->weibo = weibo.get();
        WeChatSDK::setShared(std::move(wechat));
        QQSDK::setShared(std::move(qq));
        WeiboSDK::setShared(std::move(weibo));
        host.resize(375, 667);
    }
    void TearDown() override
    {
        WeChatSDK::setShared(nullptr);
        QQSDK::setShared(nullptr);
        WeiboSDK::setShared(nullptr);
        // The installed flags are shared by the whole process, so one left set would change the
        // items seen by the next test.
        ClientProbe::resetForTesting();
    }
    // Each call adds another sheet to host, which owns it as its parent; earlier sheets stay
    // alive. The sheet covers all of host, and host is shown too, as a child cannot be visible
    // without its parent.
    CustomShareView *sheet()
    {
        auto *s = new CustomShareView(&host);
        s->shareTitle = QString::fromUtf8("分享标题");
        s->shareText = QString::fromUtf8("同分去向报告");
        s->shareUrl = "https://w.example.cn/report?score=600";
        s->setGeometry(host.rect());
        host.show();
        s->show();
        return s;
    }
    static QStringList texts(CustomShareView *s)
    {
        QStringList out;
        for (QToolButton *b : s->itemButtons())
            out << b->text();
        return out;
    }
    // The tag tells which service an item stands for, whatever its position: 0 and 1 are WeChat, 2
    // and 3 QQ, 4 Weibo.
    static QList<int> tags(CustomShareView *s)
    {
        QList<int> out;
        for (QToolButton *b : s->itemButtons())
            out << b->property("tag").toInt();
        return out;
    }

    QWidget host;
    FakeWeChatSDK *wechat = nullptr;
    FakeQQSDK *qq = nullptr;
    FakeWeiboSDK *weibo = nullptr;
};

TEST_F(ShareSheetTest, WeChatItemsOnlyWhenItsClientIsInstalled)
{
    CustomShareView *without = sheet();
    EXPECT_EQ(texts(without), (QStringList{Strings::localized("share_qq"), Strings::localized("share_qzone"),
                                           Strings::localized("share_weibo")}));
    // The tags start at 2 here, so leaving WeChat out does not renumber the other items.
    EXPECT_EQ(tags(without), (QList<int>{2, 3, 4}));
    // One row of three.
    EXPECT_EQ(without->itemButtons().at(0)->y(), without->itemButtons().at(2)->y());

    ClientProbe::setInstalledForTesting("weixin", true);
    // A new sheet is made after the change; the one above keeps its three items.
    CustomShareView *with = sheet();
    EXPECT_EQ(tags(with), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(with->itemButtons().at(0)->text(), Strings::localized("share_weixin_session"));
    // Three in the first row, two in the second.
    EXPECT_EQ(with->itemButtons().at(2)->y(), with->itemButtons().at(0)->y());
    EXPECT_GT(with->itemButtons().at(3)->y(), with->itemButtons().at(2)->y());
    EXPECT_EQ(with->itemButtons().at(3)->x(), with->itemButtons().at(0)->x());
    // The width is that of host less 20 on either side, 375 - 40 = 335, and 172 is the height with
    // two rows.
    EXPECT_EQ(ExactPlacement::frame(with->panel()).size(), QSizeF(375 - 40, 172));
    host.show();
    Screenshot::save(&host, "share_sheet");
}

// The panel is centred at a half point; each item's image stands centred above its middle and its
// text below, at their exact places, the first item 56 high and the others as high as their image.
TEST_F(ShareSheetTest, PanelImagesAndTextsLieAtTheirExactPlaces)
{
    ClientProbe::setInstalledForTesting("weixin", true);
    CustomShareView *s = sheet();
    // The top comes to (667 - 172) / 2 = 247.5. A widget can only sit at whole pixels, so the
    // exact frame is asked from ExactPlacement and not from geometry().
    const QRectF panel(20, (667 - 172) / 2.0, 335, 172);
    ASSERT_EQ(ExactPlacement::frame(s->panel()), panel);
    const QFont font = Fonts::systemFont(14);
    const qreal textHeight = QFontMetricsF(font).height();
    struct Case
    {
        QRectF item;         // in the panel
        QPointF imageOrigin; // in the panel
        QPointF inkAt;       // a point of the image (in its points) away from its edges
        QColor ink;          // and its colour there
    } const cases[] = {
        {{20, 20, 85, 56}, {37.5, 13}, {25, 4}, QColor(0x2d, 0xc1, 0x00)},
        {{125, 20, 85, 50}, {142.5, 10}, {25, 10}, QColor(0x2d, 0xc1, 0x00)},
        {{230, 20, 85, 50}, {247.5, 10}, {25, 4}, QColor(0x12, 0xb7, 0xf5)},
        {{20, 90, 85, 50}, {37.5, 80}, {10, 25}, QColor(0xfe, 0xce, 0x00)},
        {{125, 90, 85, 50}, {142.5, 80}, {25, 4}, QColor(0xe6, 0x16, 0x2d)},
    };
    ASSERT_EQ(s->itemButtons().size(), 5);
    const QImage image = Screenshot::render(&host);
    // Cases are in panel coordinates: adding toSheet moves them to the sheet. The views' own
    // frames are relative to the panel widget's whole pixel position, so panelPos - toSheet takes
    // out the half point between the two.
    const QPointF toSheet = panel.topLeft();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Case &c = cases[i];
        const QPointF panelPos(s->panel()->pos());
        EXPECT_EQ(s->itemButtons().at(i)->geometry(), c.item.translated(toSheet - panelPos).toRect());
        const ExactImageView *icon = s->itemImages().at(i);
        EXPECT_EQ(icon->frame().translated(panelPos - toSheet), QRectF(c.imageOrigin, QSizeF(50, 50)));
        const PlacedLabel *title = s->itemTitles().at(i);
        EXPECT_EQ(title->text(), s->itemButtons().at(i)->text());
        EXPECT_EQ(title->font().pixelSize(), 14);
        EXPECT_EQ(title->textColor(), QColor(Qt::black));
        const qreal width = title->naturalWidth();
        // The text is centred across the item and begins where the image ends. For the first item
        // and a text height of 20 its top is 20 + (56 - 20 + 50) / 2 = 63, which is the image's 13
        // + 50.
        const QRectF text(c.item.left() + (85 - width) / 2, c.item.top() + (c.item.height() - textHeight + 50) / 2,
                          width, textHeight);
        EXPECT_EQ(title->frame().translated(panelPos - toSheet), text);
        // Drawn there: the image's ink, the white panel in the device pixel left of the image, and
        // the text's black ink inside its box.
        const QPointF origin = toSheet + c.imageOrigin;
        // The picture has two device pixels to a point, so positions in points are doubled before
        // a pixel is read.
        EXPECT_EQ(image.pixelColor(((origin + c.inkAt) * 2).toPoint()), c.ink);
        EXPECT_EQ(image.pixelColor(((origin + QPointF(-0.5, 25)) * 2).toPoint()), QColor(Qt::white));
        int ink = 0;
        // The text box may begin at a fraction of a point, so it is widened to whole points to
        // lose no ink. QRect's bottom() and right() are the last row and column inside, hence the
        // + 1 in the loops.
        const QRect box = text.translated(toSheet).toAlignedRect();
        for (int y = box.top() * 2; y < (box.bottom() + 1) * 2; ++y)
            for (int x = box.left() * 2; x < (box.right() + 1) * 2; ++x)
                ink += image.pixelColor(x, y).lightness() < 80;
        // Antialiased edges are lighter than the limit of 80, so only the dark core of the strokes
        // is counted; more than 40 such pixels show that text was drawn.
        EXPECT_GT(ink, 40);
    }
    // The white panel starts at its half point (one device pixel row of white below the dimmed
    // row) and has round corners of 2.
    const int topRow = int(panel.top() * 2);
    EXPECT_EQ(image.pixelColor(200, topRow), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(200, topRow - 1), QColor(Qt::white));
    // Pixel 40 is the panel's left edge, 20 * 2, and is cut off by the round corner. Four device
    // pixels further in both ways the corner has ended.
    EXPECT_NE(image.pixelColor(40, topRow), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(44, topRow + 4), QColor(Qt::white));
}

TEST_F(ShareSheetTest, EachItemRecordsItsRequestAndClosesTheSheet)
{
    ClientProbe::setInstalledForTesting("weixin", true);
    CustomShareView *s = sheet();
    const QUrl address("https://w.example.cn/report?score=600");
    for (int i = 0; i < 5; ++i) {
        // Every click closes the sheet, so it is shown again before the next item is clicked.
        s->show();
        QTest::mouseClick(s->itemButtons().at(i), Qt::LeftButton);
        EXPECT_FALSE(s->isVisible()) << "item " << i << " left the sheet open";
    }
    // Items 0 and 1 go to WeChat, as a chat message and as a timeline post in this order, 2 and 3
    // to QQ and 4 to Weibo.
    ASSERT_EQ(wechat->sentPages.size(), 2);
    EXPECT_EQ(wechat->sentPages[0].scene, WeChatWebPage::Scene::Session);
    EXPECT_EQ(wechat->sentPages[1].scene, WeChatWebPage::Scene::Timeline);
    for (const WeChatWebPage &p : wechat->sentPages) {
        EXPECT_EQ(p.title, QString::fromUtf8("分享标题"));
        EXPECT_EQ(p.description, QString::fromUtf8("同分去向报告"));
        EXPECT_EQ(p.pageUrl, address);
        EXPECT_FALSE(p.thumbnail.isNull());
    }
    ASSERT_EQ(qq->sharedItems.size(), 2);
    EXPECT_EQ(qq->sharedItems[0].title, QString::fromUtf8("分享标题"));
    EXPECT_EQ(qq->sharedItems[0].description, QString::fromUtf8("同分去向报告"));
    EXPECT_EQ(qq->sharedItems[1].pageUrl, address);
    // Without the Weibo client the address travels in the text as well.
    ASSERT_EQ(weibo->sentPages.size(), 1);
    EXPECT_EQ(weibo->sentPages[0].title, QString::fromUtf8("分享标题"));
    EXPECT_EQ(weibo->sentPages[0].description,
              QString::fromUtf8("分享标题 - 同分去向报告 https://w.example.cn/report?score=600"));
    EXPECT_EQ(weibo->sentPages[0].pageUrl, address);
}

TEST_F(ShareSheetTest, TapsOutsideTheItemsAndEscapeCloseTheSheet)
{
    CustomShareView *s = sheet();
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(5, 5)); // the dimmed area
    EXPECT_FALSE(s->isVisible());
    s->show();
    // This point is on the panel but left of its items. It is measured from the panel's own
    // height, because a sheet with one row need not be 172 high.
    QTest::mouseClick(s->panel(), Qt::LeftButton, {}, QPoint(2, s->panel()->height() - 2)); // the panel
    EXPECT_FALSE(s->isVisible());
    s->show();
    s->setFocus();
    QTest::keyClick(s, Qt::Key_Escape);
    EXPECT_FALSE(s->isVisible());
    // Closing in these three ways must not send anything to any of the services.
    EXPECT_TRUE(wechat->sentPages.isEmpty() && qq->sharedItems.isEmpty() && weibo->sentPages.isEmpty());
}

// The message is title, " - " and text; the address follows after a space only while the Weibo
// client is missing.
TEST_F(ShareSheetTest, WeiboMessageCarriesTheAddressOnlyWithoutItsClient)
{
    EXPECT_EQ(CustomShareView::messageToShare("T", "D", "https://a.cn/x"), "T - D https://a.cn/x");
    ClientProbe::setInstalledForTesting("weibo", true);
    EXPECT_EQ(CustomShareView::messageToShare("T", "D", "https://a.cn/x"), "T - D");
}

// The share button of a web page opens one sheet with the first page's title and address.
class WebPageShareTest : public WebPageFixture
{
};

TEST_F(WebPageShareTest, ShareButtonSharesTheFirstPagesTitleAndAddress)
{
    auto *page = new WebContentViewController;
    page->url = host() + "/tools/analyze/analysis_report_v2?score=600";
    nav->pushViewController(page, false);
    QSignalSpy settled(page->webView(), &WebView::loadSettled);
    ASSERT_TRUE(waitForLoad(page->webView(), 0, settled));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->title() == QString::fromUtf8("同分去向报告"); }));
    // The title can be there before anything is drawn, so the screenshot waits for the painted
    // page as well.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return painted(page->webView()); }, 10000));
    Screenshot::save(window.get(), "web_page_share_button");

    // value(0) gives null for an empty list, so a missing button fails the next assertion instead
    // of reading past the end.
    auto *share = qobject_cast<QAbstractButton *>(page->navigationItem()->rightBarButtonItems().value(0));
    ASSERT_TRUE(share);
    EXPECT_FALSE(share->accessibleName().isEmpty());
    QTest::mouseClick(share, Qt::LeftButton);
    CustomShareView *sheet = page->shareView();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    // The sheet's title is a fixed localized string; the title of the page goes into its text.
    EXPECT_EQ(sheet->shareTitle, Strings::localized("share_title"));
    EXPECT_EQ(sheet->shareText, QString::fromUtf8("同分去向报告"));
    const QString firstAddress = sheet->shareUrl;
    // The trailing "&" shows that the page's address has been given further parameters behind the
    // score.
    EXPECT_TRUE(firstAddress.startsWith(host() + "/tools/analyze/analysis_report_v2?score=600&"));
    sheet->clickClose();

    // Another page later: the same sheet with the same values.
    int before = settled.count();
    page->webView()->loadAddress(QUrl(host() + "/activity/summer"));
    ASSERT_TRUE(waitForLoad(page->webView(), before, settled));
    share = qobject_cast<QAbstractButton *>(page->navigationItem()->rightBarButtonItems().value(0));
    ASSERT_TRUE(share);
    QTest::mouseClick(share, Qt::LeftButton);
    EXPECT_EQ(page->shareView(), sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->shareUrl, firstAddress);

    // A page whose address holds "quiz" hides the share button.
    before = settled.count();
    // The word stands in the query here and not in the path, and that is enough to hide the
    // button.
    page->webView()->loadAddress(QUrl(host() + "/user_protocol?quiz=1"));
    ASSERT_TRUE(waitForLoad(page->webView(), before, settled));
    EXPECT_TRUE(page->navigationItem()->rightBarButtonItems().isEmpty());
}

} // namespace
