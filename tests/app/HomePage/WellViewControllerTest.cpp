#include "HomeFixture.h"
#include "InkExtent.h"

#include "Controller/Collect/CollectionListViewController.h"
#include "Controller/Form/FormListViewController.h"
#include "Controller/User/LoginViewController.h"
#include "Controller/V3/InputViewController.h"
#include "Service/FormRecord.h"
#include "View/ActivityAlertView.h"
#include "View/WellCollectStrip.h"
#include "foundation/NetworkActivity.h"
#include "foundation/Logger.h"
#include "ui/AttributedLabel.h"
#include "View/ExactImageView.h"
#include "ui/ExactPlacement.h"
#include "ui/TabBar.h"
#include "ui/TableView.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>

#include <atomic>
#include <functional>
#include <cmath>

#include <gtest/gtest.h>

namespace {

const QColor kYellow(248, 231, 28);

class WellHeaderTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        HomeTab::storeProfile();
    }
    QStringList labels() const
    {
        return home->collectCountTexts();
    }
    // The size a label of those words in that font asks for.
    static QSize labelSizeHint(const AttributedString &runs)
    {
        QLabel label;
        label.setFont(runs.baseFont());
        label.setTextFormat(Qt::PlainText);
        label.setText(runs.string());
        return label.sizeHint();
    }
    static void storeCounts(const QString &sch, const QString &major, const QString &schmaj, const QString &job)
    {
        setUser("user_collect_sch_count", sch);
        setUser("user_collect_major_count", major);
        setUser("user_collect_scjmaj_count", schmaj);
        setUser("user_collect_job_count", job);
    }
    static QStringList storedCounts()
    {
        return {user("user_collect_sch_count").toString(), user("user_collect_major_count").toString(),
                user("user_collect_scjmaj_count").toString(), user("user_collect_job_count").toString()};
    }
};

// The count stands after the format's first two characters, larger and yellow; the whole line is
// spaced by 2; the sizes follow the screen's width up to their caps.
TEST_F(WellHeaderTest, FormLineEnlargesTheCountInYellow)
{
    struct Case
    {
        int count;
        qreal width;
        qreal base;
        qreal big;
    };
    for (const Case &c : {Case{0, 375, 18, 24}, Case{7, 375, 18, 24}, Case{12, 320, 18 * 320 / 375.0, 24 * 320 / 375.0},
                          Case{305, 414, 18, 24}}) {
        SCOPED_TRACE(c.count);
        const AttributedString line = WellViewController::formTitleText(c.count, c.width);
        const QString n = QString::number(c.count);
        EXPECT_EQ(line.string(), QStringLiteral("我有%1份志愿表").arg(n));
        for (int i = 0; i < line.length(); ++i) {
            const bool inCount = i >= 2 && i < 2 + n.size();
            EXPECT_EQ(line.colorAt(i), inCount ? kYellow : QColor(Qt::white)) << i;
            EXPECT_EQ(line.fontAt(i).pixelSize(), qRound(inCount ? c.big : c.base)) << i;
            EXPECT_EQ(line.fontAt(i).letterSpacing(), 2) << i;
        }
    }
}

// The tag over the counters is centred and stands 51.5 above the header's bottom: at 375 wide its
// 80 x 20 image lies from the half points 147.5 and 99.5, so its 1-point line (the image's middle,
// 109 to 110) is centred on the pixel row boundary 219 of the header at ratio 2, not on 220; and it
// starts at the image's first point, 148.5, and ends 1 point inside its right edge, at 226.5.
// The tag paints its words over its picture: a screen reader meets them as the tag's one text, across
// the tag.
TEST_F(WellHeaderTest, TheCollectionTagsWordsAreItsOneTextForScreenReaders)
{
    showHome();
    QWidget *tag = home->view()->findChild<QWidget *>(QStringLiteral("homeCollectionTag"));
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(tag->findChildren<QWidget *>().isEmpty()) << "no widget for the words";
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(tag);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->childCount(), 1);
    QAccessibleInterface *words = view->child(0);
    EXPECT_EQ(words->role(), QAccessible::StaticText);
    EXPECT_EQ(words->text(QAccessible::Name), Strings::localized("home_collection_title"));
    EXPECT_EQ(words->rect(), QRect(tag->mapToGlobal(QPoint(0, 0)), tag->size()));
}

TEST_F(WellHeaderTest, TheCollectionTagStandsOnItsHalfPoints)
{
    showHome();
    QWidget *header = home->view()->findChild<QWidget *>(QStringLiteral("homeTopView"));
    ASSERT_NE(header, nullptr);
    QImage drawn(header->size() * 2, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(2);
    drawn.fill(Qt::black);
    header->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    const QColor blue(0, 175, 240);
    const auto tint = [&](int x, int y) { return drawn.pixelColor(x, y).red() - blue.red(); };

    // The line's middle, weighted by how much lighter than the blue each row is.
    qreal weight = 0, sum = 0;
    for (int y = 208; y < 230; ++y) {
        weight += tint(310, y);
        sum += tint(310, y) * (y + 0.5);
    }
    ASSERT_GT(weight, 0);
    EXPECT_NEAR(sum / weight, 219.0, 0.25);
    EXPECT_EQ(drawn.pixelColor(310, 214), blue);
    EXPECT_EQ(drawn.pixelColor(310, 223), blue);

    struct Case { int x; bool line; };
    for (const Case &c : {Case{296, false}, Case{297, true}, Case{452, true}, Case{453, false}}) {
        int lighter = 0;
        for (int y = 214; y < 224; ++y)
            lighter = qMax(lighter, tint(c.x, y));
        if (c.line)
            EXPECT_GT(lighter, 10) << c.x;
        else
            EXPECT_EQ(lighter, 0) << c.x;
    }
}

// The form icon (24 x 28) stands 48 in from the left and top; the form line is centred on the
// icon's middle, 62, at the height it needs (35: from 44.5), from 16 right of the icon to the arrow;
// the arrow (9 x 16) is centred on the line's middle, its right edge 18 inside the header's: from 54,
// not a point lower where a line rounded down to 45 would put it. Drawn at ratio 2,
// the arrow and the line are inked where each drawn alone at that place is.
TEST_F(WellHeaderTest, TheFormLineAndArrowAreCentredOnTheIcon)
{
    showHome();
    QWidget *header = home->view()->findChild<QWidget *>(QStringLiteral("homeTopView"));
    ASSERT_NE(header, nullptr);
    const qreal w = header->width();
    ASSERT_EQ(w, 375);
    AttributedLabel *line = home->formTitleLabel();
    const QSizeF lineSize = line->sizeThatFits(0);
    ASSERT_NE(std::fmod(lineSize.height(), 2.0), 0.0) << "a line whose top is not a whole point";
    const struct
    {
        const char *what;
        QRectF frame;
        QRectF expected;
    } cases[] = {{"icon", home->formIconView()->frame(), QRectF(48, 48, 24, 28)},
                 {"line", ExactPlacement::frame(line), QRectF(88, 62 - lineSize.height() / 2, w - 18 - 9 - 88, lineSize.height())},
                 {"arrow", home->arrowView()->frame(), QRectF(w - 18 - 9, 54, 9, 16)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.frame, c.expected);
    }

    QImage drawn(header->size() * 2, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(2);
    drawn.fill(Qt::black);
    header->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    const QColor ground = drawn.pixelColor(2 * 80, 2 * 40);
    // The same picture or words drawn alone on the ground at a place in the header.
    auto alone = [&](const std::function<void(QPainter &)> &draw) {
        QImage ref(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        ref.setDevicePixelRatio(2);
        ref.fill(ground);
        QPainter p(&ref);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        draw(p);
        p.end();
        return ref;
    };
    const QRect arrowArea(2 * int(w - 30), 2 * 40, 2 * 20, 2 * 40);
    const auto arrowInk = InkExtent::rows(drawn, arrowArea, ground);
    ASSERT_GE(arrowInk.first, 0) << "the arrow is inked";
    auto arrowFrom = [&](qreal top) {
        const QImage ref = alone([&](QPainter &p) {
            p.drawPixmap(QRectF(w - 27, top, 9, 16), home->arrowView()->image(), QRectF());
        });
        return InkExtent::rows(ref, arrowArea, ground);
    };
    EXPECT_EQ(arrowInk, arrowFrom(54));
    EXPECT_NE(arrowInk, arrowFrom(55)) << "not a point lower";

    const QRectF lineFrame = cases[1].expected;
    const QRect lineArea(2 * 88, 2 * 40, 2 * 150, 2 * 44);
    const auto lineInk = InkExtent::rows(drawn, lineArea, ground);
    ASSERT_GE(lineInk.first, 0) << "the line is inked";
    auto lineFrom = [&](const QRectF &at) {
        const QImage ref = alone([&](QPainter &p) { line->attributedText().draw(&p, at, line->alignment(), line->numberOfLines()); });
        return InkExtent::rows(ref, lineArea, ground);
    };
    EXPECT_EQ(lineInk, lineFrom(lineFrame));
    EXPECT_NE(lineInk, lineFrom(lineFrame.translated(0, 0.5))) << "not from the half point under it";
}

// Each of the strip's three columns (W / 3 wide, 55 high) holds its title m in from its left and its
// count m in from its right, m = (W / 3 - 53) / 2, both centred in the strip's height: a text of odd
// height from a half point. Drawn at ratio 2, each is inked where the same words drawn alone from its
// box are, never from the whole point a rounded place would give.
TEST_F(WellHeaderTest, TheStripsTitlesAndCountsAreCentredInItsHeight)
{
    storeCounts("3", "12", "0", "7");
    showHome();
    WellCollectStrip *strip = home->collectStrip();
    ASSERT_NE(strip, nullptr);
    QImage drawn(strip->size() * 2, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(2);
    const QColor blue(0, 175, 240);
    drawn.fill(blue);
    strip->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    const qreal column = strip->width() / 3.0;
    const qreal m = (column - 53) / 2;
    bool anyBetween = false;
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(strip->countText(i).isEmpty()) << i;
        // Each text's box is the size a label of its words and font would ask for.
        const QSize titleSize = labelSizeHint(strip->titleRuns(i));
        const QSize countSize = labelSizeHint(strip->countRuns(i));
        const struct
        {
            const char *what;
            const AttributedString &runs;
            QRectF frame;
            QSize size;
            qreal left; // in the strip
        } cases[] = {{"title", strip->titleRuns(i), strip->titleFrame(i), titleSize, i * column + m},
                     {"count", strip->countRuns(i), strip->countFrame(i), countSize, (i + 1) * column - m - countSize.width()}};
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(i));
            const QSizeF size = c.size;
            const QRectF box(c.left, (55 - size.height()) / 2, size.width(), size.height());
            EXPECT_EQ(c.frame, box);
            anyBetween = anyBetween || box.top() != std::floor(box.top());
            auto inkFrom = [&](const QRectF &at) {
                QImage ref(drawn.size(), QImage::Format_ARGB32_Premultiplied);
                ref.setDevicePixelRatio(2);
                ref.fill(blue);
                QPainter p(&ref);
                p.setRenderHint(QPainter::Antialiasing);
                c.runs.draw(&p, at, Qt::AlignLeft | Qt::AlignVCenter, 1);
                p.end();
                return InkExtent::rows(ref, QRect(int(2 * box.left()) - 2, 0, int(2 * box.width()) + 4, ref.height()), blue);
            };
            const auto inked = InkExtent::rows(drawn, QRect(int(2 * box.left()) - 2, 0, int(2 * box.width()) + 4, drawn.height()), blue);
            ASSERT_GE(inked.first, 0) << "inked";
            EXPECT_EQ(inked, inkFrom(box));
            const QRectF rounded(QPointF(qRound(box.left()), qRound(box.top())), box.size());
            if (rounded.topLeft() != box.topLeft()) {
                EXPECT_NE(inked, inkFrom(rounded)) << "not from the rounded place";
            }
        }
    }
    EXPECT_TRUE(anyBetween) << "some text of the strip lies on a half point";
}

// A count the server changes is placed again for its own width, m in from its column's right, and
// the form line for its new text; a count as shown stays where it is.
TEST_F(WellHeaderTest, ACountThatChangesIsPlacedAgainForItsWidth)
{
    storeCounts("1", "1", "1", "1");
    setUser("user_form_list_count", "1");
    signInStored("tok-9");
    setUser("user_wenli", "wen");
    setAnswer("/api/native_get_collect_count",
              R"({"code":0,"data":{"collect_list":[{"collect_type":"sch","count":1234},{"collect_type":"zyb","count":25}]}})");
    showHome();
    WellCollectStrip *strip = home->collectStrip();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return strip->countText(0) == QLatin1String("1234"); }));
    settle();
    const qreal column = strip->width() / 3.0;
    const qreal m = (column - 53) / 2;
    const auto boxOf = [&](int i) {
        const QSizeF size = labelSizeHint(strip->countRuns(i));
        return QRectF((i + 1) * column - m - size.width(), (55 - size.height()) / 2, size.width(), size.height());
    };
    EXPECT_EQ(strip->countFrame(0), boxOf(0)) << "the wider count moved left to keep its right margin";
    EXPECT_GT(strip->countFrame(0).width(), strip->countFrame(1).width());
    EXPECT_EQ(strip->countText(1), QStringLiteral("1"));
    EXPECT_EQ(strip->countFrame(1), boxOf(1));
    EXPECT_EQ(home->formTitleLabel()->text(), QStringLiteral("我有25份志愿表"));
    const QRectF line = ExactPlacement::frame(home->formTitleLabel());
    EXPECT_DOUBLE_EQ(line.height(), home->formTitleLabel()->sizeThatFits(0).height());
    EXPECT_DOUBLE_EQ(line.width(), home->arrowView()->frame().left() - line.left());
}

// Signed out, the header shows the stored counts (or "0") and no count request is sent; signed in,
// the stored counts show at once and the server's answer replaces them.
TEST_F(WellHeaderTest, SignedOutShowsStoredCountsAndAsksTheServerForNone)
{
    struct Case
    {
        bool stored;
        QStringList labels;
        QString formLine;
    };
    for (const Case &c : {Case{false, {"0", "0", "0"}, "我有0份志愿表"}, Case{true, {"3", "4", "6"}, "我有2份志愿表"}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored) {
            storeCounts("3", "4", "5", "6");
            setUser("user_form_list_count", "2");
        }
        server.clearRequests();
        showHome();
        EXPECT_EQ(labels(), c.labels);
        EXPECT_EQ(home->formTitleLabel()->text(), c.formLine);
        EXPECT_EQ(home->formTitleLabel()->accessibleName(), c.formLine);
        TestUtil::spin(50);
        EXPECT_TRUE(requestsTo("/api/native_get_collect_count").isEmpty());
    }
}

TEST_F(WellHeaderTest, SignedInCountsComeFromTheServerAndAreStored)
{
    struct Case
    {
        const char *name;
        const char *answer; // null: the request fails
        QStringList labels;
        QStringList slotTexts;
        QStringList stored;
        QString formLine;
    };
    const QStringList before{"1", "1", "1", "1"};
    const Case cases[] = {
        {"every type",
         R"({"code":0,"data":{"collect_list":[{"collect_type":"sch","count":12},{"collect_type":"major","count":3},
            {"collect_type":"schmaj","count":9},{"collect_type":"zhineng","count":4},{"collect_type":"zyb","count":2}]}})",
         {"12", "3", "4"}, {"12", "3", "9", "4"}, {"12", "3", "9", "4"}, "我有2份志愿表"},
        {"school-majors only: no column shows them",
         R"({"code":0,"data":{"collect_list":[{"collect_type":"schmaj","count":9}]}})", {"1", "1", "1"},
         {"1", "1", "9", "1"}, {"1", "1", "9", "1"}, "我有1份志愿表"},
        {"unknown type and a count that is no number change nothing",
         R"({"code":0,"data":{"collect_list":[{"collect_type":"other","count":5},{"collect_type":"sch","count":"many"}]}})",
         {"1", "1", "1"}, before, before, "我有1份志愿表"},
        {"no list", R"({"code":0,"data":{}})", {"1", "1", "1"}, before, before, "我有1份志愿表"},
        {"failed request", nullptr, {"1", "1", "1"}, before, before, "我有1份志愿表"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storeCounts("1", "1", "1", "1");
        setUser("user_form_list_count", "1");
        signInStored("tok-9");
        setUser("user_wenli", "wen");
        if (c.answer)
            setAnswer("/api/native_get_collect_count", c.answer);
        else
            server.setReply("/api/native_get_collect_count", FakeServer::Reply::text("down", "text/plain", 500));
        server.clearRequests();
        showHome();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return !requestsTo("/api/native_get_collect_count").isEmpty(); }));
        TestUtil::spin(100);
        const FakeServer::Request request = requestsTo("/api/native_get_collect_count").first();
        EXPECT_EQ(request.queryValue("token"), "tok-9");
        EXPECT_EQ(request.queryValue("wl"), "wen");
        EXPECT_EQ(labels(), c.labels);
        EXPECT_EQ(home->collectionCount, c.slotTexts);
        EXPECT_EQ(storedCounts(), c.stored);
        EXPECT_EQ(home->formTitleLabel()->text(), c.formLine);
        EXPECT_FALSE(ProgressHUD::isVisible()) << "a failed count request shows nothing";
    }
}

TEST_F(WellHeaderTest, CountsStoredByOtherScreensShowWhenTheTabAppearsAgain)
{
    signInStored();
    storeCounts("1", "2", "3", "4");
    showHome();
    homeNav->pushViewController(new BaseViewController, false);
    settle();
    storeCounts("5", "6", "7", "8");
    setUser("user_form_list_count", "3");
    homeNav->popViewController(false);
    settle();
    EXPECT_EQ(labels(), (QStringList{"5", "6", "8"}));
    EXPECT_EQ(home->formTitleLabel()->text(), "我有3份志愿表");
    // Another screen saved a form: the line follows the stored count at once.
    setUser("user_form_list_count", "4");
    NotificationCenter::defaultCenter().post(FormRecord::kNotificationFormAdded);
    EXPECT_EQ(home->formTitleLabel()->text(), "我有4份志愿表");
}

TEST_F(WellHeaderTest, ACountAnswerAfterSignOutIsDropped)
{
    signInStored();
    storeCounts("1", "1", "1", "1");
    server.setReply("/api/native_get_collect_count",
                    // Long enough that the sign-out below comes first however slowly the home tab is built.
                    FakeServer::Reply::slow(1500, FakeServer::Reply::json(json(
                                                     R"({"code":0,"data":{"collect_list":[{"collect_type":"sch","count":40}]}})"))));
    showHome();
    storeCounts("0", "0", "0", "0");
    setUser("user_didLogin", false);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !requestsTo("/api/native_get_collect_count").isEmpty(); }));
    TestUtil::spin(2000);
    EXPECT_EQ(user("user_collect_sch_count").toString(), "0");
    EXPECT_EQ(home->collectionCount.value(0), "1") << "the slot keeps what it showed";
}

// The header's tap opens the form list when it lands within 20 points above or below the form line,
// wherever across.
TEST_F(WellHeaderTest, HeaderTapsNearTheFormLineOpenTheFormList)
{
    signInStored();
    showHome();
    const QRect line = home->formTitleLabel()->geometry();
    struct Case
    {
        int y;
        bool opens;
    };
    for (const Case &c : {Case{line.top() - 20, true}, Case{line.top() - 21, false},
                          Case{line.top() + line.height() + 20, true}, Case{line.top() + line.height() + 21, false}}) {
        SCOPED_TRACE(c.y - line.top());
        tap(home->topView(), QPoint(8, c.y));
        EXPECT_EQ(pushedTop<FormListViewController>() != nullptr, c.opens);
        if (c.opens) {
            EXPECT_TRUE(tabs->isTabBarHidden());
            homeNav->popViewController(false);
            settle();
        }
        ASSERT_EQ(homeNav->topViewController(), home);
    }
    EXPECT_EQ(events().count("well_home_form_list"), 2);
}

// Signed out, the form line asks for a sign-in and opens the list after it, once: a later sign-in
// started elsewhere opens nothing. Giving up opens nothing and remembers it.
TEST_F(WellHeaderTest, SignedOutFormLineOpensTheListAfterSignInOnce)
{
    showHome();
    tap(home->formTitleLabel());
    ASSERT_NE(presentedTop<LoginViewController>(), nullptr);
    EXPECT_EQ(home->selectedIndex, WellViewController::TargetFormList);
    completeSignIn();
    ASSERT_NE(pushedTop<FormListViewController>(), nullptr);
    EXPECT_EQ(home->selectedIndex, WellViewController::NoTarget);
    homeNav->popViewController(false);
    settle();
    NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginSuccess);
    settle();
    EXPECT_TRUE(onlyHomeShown()) << "a later sign-in does not open the list again";

    setUser("user_didLogin", false);
    tap(home->formTitleLabel());
    ASSERT_NE(presentedTop<LoginViewController>(), nullptr);
    giveUpSignIn();
    EXPECT_EQ(home->selectedIndex, WellViewController::TargetGaveUp);
    EXPECT_TRUE(onlyHomeShown());
}

TEST_F(WellHeaderTest, ColumnsOpenTheirCollectionsWhenSignedIn)
{
    signInStored();
    storeCounts("2", "3", "4", "5");
    showHome();
    struct Case
    {
        int column;
        int condition;
        const char *event;
        const char *name;
    };
    for (const Case &c : {Case{0, 1, "well_home_collect_sch", "院校 2"}, Case{1, 2, "well_home_collect_maj", "专业 3"},
                          Case{2, 4, "well_home_collect_job", "职业 5"}}) {
        SCOPED_TRACE(c.column);
        // The collections screen keeps the counts in step with the server: stored again for each column.
        storeCounts("2", "3", "4", "5");
        home->reloadCollectCountNative();
        WellCollectStrip *strip = home->collectStrip();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->paintedItemName(c.column), c.name);
        // Read as handed over, before the screen's own requests answer.
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->paintedItemRect(c.column).center());
        auto *list = pushedTop<CollectionListViewController>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->conditionIndex, c.condition);
        EXPECT_EQ(list->collectionCount, (QStringList{"2", "3", "4", "5"}));
        EXPECT_TRUE(list->isOpenFromHome);
        EXPECT_EQ(events().last(), c.event);
        homeNav->popViewController(false);
        settle();
    }

    // Signed out: the sign-in, no event, no pending target.
    setUser("user_didLogin", false);
    const int recorded = int(events().size());
    tap(home->collectStrip(), home->collectStrip()->paintedItemRect(1).center());
    EXPECT_NE(presentedTop<LoginViewController>(), nullptr);
    EXPECT_EQ(events().size(), recorded);
    EXPECT_EQ(home->selectedIndex, WellViewController::NoTarget);
}

TEST_F(WellHeaderTest, SelectingTheMeTabRecordsItsEvent)
{
    showHome();
    const QList<TabBarButton *> buttons = tabs->tabBar()->buttons();
    ASSERT_EQ(buttons.size(), 2);
    tap(buttons[1]);
    EXPECT_EQ(events().count("well_home_my_tab"), 1);
    tap(buttons[0]);
    EXPECT_EQ(events().count("well_home_my_tab"), 1);
}

// ---------------------------------------------------------------- launch decision and campaign

class WellCampaignTest : public HomeTest
{
protected:
    void answerCampaign(const QString &showType, const QJsonValue &id, const QString &image, const QString &page, int code = 0)
    {
        QJsonObject data{{"showType", showType}, {"imageUrl", image}, {"url", page}};
        if (!id.isUndefined())
            data.insert("id", id);
        server.setReply("/api/query_activity", FakeServer::Reply::json(QJsonObject{{"code", code}, {"msg", "活动已结束"}, {"data", data}}));
    }
    QString web(const QString &path) const { return server.baseUrl() + path; }
    bool popUpShown()
    {
        TestUtil::waitUntil([&] { return !requestsTo("/api/query_activity").isEmpty(); });
        TestUtil::spin(80);
        return home->activityAlertView() != nullptr;
    }
};

TEST_F(WellCampaignTest, NoProfileOpensScoreEntryAndAsksForNoCampaign)
{
    answerCampaign("all", 7, web("img/7.png"), web("activity/7"));
    setUser("user_last_score", "600"); // a score without a track is no profile
    showHome();
    ASSERT_NE(presentedTop<InputViewController>(), nullptr) << "score entry over the home tab";
    TestUtil::spin(100);
    EXPECT_TRUE(requestsTo("/api/query_activity").isEmpty());
    EXPECT_EQ(home->activityAlertView(), nullptr);
}

TEST_F(WellCampaignTest, ACampaignShowsOncePerIdAndOnlyFromTheWebHost)
{
    HomeTab::storeProfile("600", "li");
    struct Case
    {
        const char *name;
        QString showType;
        QJsonValue id;
        QString image;
        QString page;
        int code;
        bool shown;
        QVariant rememberedAfter;
    };
    const QString foreign = QStringLiteral("https://elsewhere.example/a");
    const Case cases[] = {
        {"a new campaign", "all", 7, web("img/7.png"), web("activity/7"), 0, true, 7},
        {"the same id again", "all", 7, web("img/7.png"), web("activity/7"), 0, false, 7},
        {"another campaign", "all", 8, web("img/8.png"), web("activity/8"), 0, true, 8},
        {"the first one again after it", "all", 7, web("img/7.png"), web("activity/7"), 0, true, 7},
        {"not for everyone", "some", 9, web("img/9.png"), web("activity/9"), 0, false, 7},
        {"an error answer", "all", 9, web("img/9.png"), web("activity/9"), 5, false, 7},
        {"a foreign page", "all", 9, web("img/9.png"), foreign, 0, false, 7},
        {"a foreign image", "all", 9, foreign, web("activity/9"), 0, false, 7},
        {"plain http off the loopback", "all", 9, web("img/9.png"), "http://elsewhere.example/a", 0, false, 7},
        {"a script address", "all", 9, web("img/9.png"), "javascript:alert(1)", 0, false, 7},
        {"no id", "all", QJsonValue(), web("img/9.png"), web("activity/9"), 0, false, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answerCampaign(c.showType, c.id, c.image, c.page, c.code);
        server.clearRequests();
        showHome();
        EXPECT_EQ(popUpShown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(home->activityAlertView()->imgUrl, c.image);
            EXPECT_EQ(home->activityAlertView()->webUrl, c.page);
        }
        EXPECT_EQ(ToolsUtil::getAppConfig().value("former_activity_id").toLongLong(), c.rememberedAfter.toLongLong());
        EXPECT_TRUE(onlyHomeShown());
    }
    // Signed out the token goes as "(null)"; the track always.
    const FakeServer::Request request = requestsTo("/api/query_activity").first();
    EXPECT_EQ(request.queryValue("token"), "(null)");
    EXPECT_EQ(request.queryValue("wl"), "li");
}

TEST_F(WellCampaignTest, AnErrorAnswerIsLoggedAndAFailureShowsNothing)
{
    HomeTab::storeProfile();
    QStringList log;
    Logger::setCaptureHook([&](Logger::Level, const QString &line) { log << line; }, false);
    answerCampaign("all", 3, web("i.png"), web("p"), 5);
    showHome();
    EXPECT_FALSE(popUpShown());
    Logger::setCaptureHook({});
    EXPECT_TRUE(log.join('\n').contains("活动已结束")) << log.join('\n').toStdString();

    server.setReply("/api/query_activity", FakeServer::Reply::text("down", "text/plain", 500));
    server.clearRequests();
    showHome();
    EXPECT_FALSE(popUpShown());
    EXPECT_FALSE(ProgressHUD::isVisible());
}

// ---------------------------------------------------------------- forms saved while signed out

class WellUploadTest : public HomeTest
{
protected:
    static QJsonObject form(const QString &name)
    {
        return QJsonObject{{"zyb_name", name}, {"zyb_info", "[]"}, {"score", "600"}, {"wl", "li"}, {"batch", "bk1"},
                           {"token", ""}};
    }
    int formsAdded = 0;
    QObject observer;
    void SetUp() override
    {
        HomeTest::SetUp();
        HomeTab::storeProfile();
        NotificationCenter::defaultCenter().addObserver(&observer, FormRecord::kNotificationFormAdded,
                                                        [this](const QVariant &) { ++formsAdded; });
    }
    void TearDown() override
    {
        NotificationCenter::defaultCenter().removeObserver(&observer);
        HomeTest::TearDown();
    }
    bool uploadDone() const { return home && !home->isUploadingCachedForms(); }
};

TEST_F(WellUploadTest, ASignInUploadsTheCachedFormAndDropsItOnlyWhenSaved)
{
    PendingFormSaves::add(form("离线志愿表"));
    // Refused first: the form stays for the next sign-in.
    setAnswer("/api/save_zyb_info", R"({"code":1,"msg":"稍后再试","data":{}})");
    showHome();
    completeSignIn("tok-5");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !requestsTo("/api/save_zyb_info").isEmpty() && uploadDone(); }));
    TestUtil::spin(50);
    const FakeServer::Request first = requestsTo("/api/save_zyb_info").first();
    EXPECT_EQ(first.partValue("token"), "tok-5");
    EXPECT_EQ(first.partValue("zyb_name"), "离线志愿表");
    EXPECT_EQ(PendingFormSaves::entries().size(), 1);
    EXPECT_EQ(formsAdded, 0);

    // The next sign-in tries again; this time the server keeps it.
    setAnswer("/api/save_zyb_info", R"({"code":0,"data":{"zyb_id":"z-77"}})");
    setAnswer("/api/native_get_collect_count", R"({"code":0,"data":{"collect_list":[{"collect_type":"zyb","count":1}]}})");
    server.clearRequests();
    completeSignIn("tok-5");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return formsAdded == 1; }));
    EXPECT_TRUE(PendingFormSaves::entries().isEmpty());
    EXPECT_EQ(requestsTo("/api/save_zyb_info").size(), 1);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return home->formTitleLabel()->text() == "我有1份志愿表"; }));
    EXPECT_TRUE(onlyHomeShown());
}

TEST_F(WellUploadTest, SignInsDuringAnUploadSendEachFormOnce)
{
    PendingFormSaves::add(form("表一"));
    PendingFormSaves::add(form("表二"));
    server.setReply("/api/save_zyb_info",
                    FakeServer::Reply::slow(300, FakeServer::Reply::json(json(R"({"code":0,"data":{"zyb_id":"z-1"}})"))));
    showHome();
    completeSignIn();
    completeSignIn();
    completeSignIn();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return formsAdded == 2 && uploadDone(); }));
    TestUtil::spin(400);
    EXPECT_EQ(requestsTo("/api/save_zyb_info").size(), 2);
    EXPECT_TRUE(PendingFormSaves::entries().isEmpty());
}

// Right after a sign-in the form saved while signed out is still on its way to the server: the list
// that sign-in opens shows it is loading, never that there are no forms, and then shows the form.
TEST_F(WellUploadTest, TheListOpenedBySignInLoadsUntilTheUploadedFormIsThere)
{
    PendingFormSaves::add(form("离线志愿表"));
    // The server holds the upload's answer until the test lets it go; the list holds the form once
    // the upload was answered.
    auto release = std::make_shared<QSemaphore>();
    const auto letGo = qScopeGuard([release] { release->release(4); }); // never leave the server waiting
    auto stored = std::make_shared<std::atomic<bool>>(false);
    server.setResponder("/api/save_zyb_info", [release, stored](const FakeServer::Request &) {
        release->tryAcquire(1, 60000);
        *stored = true;
        return FakeServer::Reply::json(json(R"({"code":0,"data":{"zyb_id":"z-9"}})"));
    });
    // The list's first answer waits until the test listens for it.
    auto listGate = std::make_shared<QSemaphore>();
    const auto letListGo = qScopeGuard([listGate] { listGate->release(4); });
    server.setResponder("/api/get_zyb_list", [stored, listGate](const FakeServer::Request &) {
        listGate->tryAcquire(1, 60000);
        listGate->release(); // later asks pass
        return FakeServer::Reply::json(json(*stored ? R"({"code":0,"data":{"zyb_list":[
            {"zyb_id":"z-9","title":"离线志愿表","score":600,"m_time":"2026-06-20","sch_list":[]}]}})"
                                                    : R"({"code":0,"data":{"zyb_list":[]}})"));
    });
    showHome();
    tap(home->formTitleLabel());
    ASSERT_NE(presentedTop<LoginViewController>(), nullptr);
    completeSignIn();
    QPointer<FormListViewController> list = pushedTop<FormListViewController>();
    ASSERT_NE(list, nullptr);
    QSignalSpy answered(list.data(), &FormListViewController::listAnswerHandled);
    listGate->release();

    // The list's answer came while the upload is held: still loading, not empty.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return answered.count() >= 1; }));
    settle();
    EXPECT_EQ(ProgressHUD::mode(), ProgressHUD::Mode::Spinner);
    EXPECT_NE(ProgressHUD::status(), QStringLiteral("还没有添加志愿表"));
    EXPECT_TRUE(list->dataArr().isEmpty());

    release->release();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return list && list->dataArr().size() == 1; }));
    settle();
    EXPECT_EQ(list->tableView()->numberOfRows(0), 1);
    EXPECT_NE(ProgressHUD::status(), QStringLiteral("还没有添加志愿表"));
    EXPECT_TRUE(PendingFormSaves::entries().isEmpty());
}

// An upload the server refuses leaves the list as the server has it: empty, and it says so.
TEST_F(WellUploadTest, TheListSaysThereAreNoFormsOnceARefusedUploadIsAnswered)
{
    PendingFormSaves::add(form("离线志愿表"));
    auto release = std::make_shared<QSemaphore>();
    const auto letGo = qScopeGuard([release] { release->release(4); }); // never leave the server waiting
    server.setResponder("/api/save_zyb_info", [release](const FakeServer::Request &) {
        release->tryAcquire(1, 60000);
        return FakeServer::Reply::json(json(R"({"code":1,"msg":"稍后再试","data":{}})"));
    });
    auto listGate = std::make_shared<QSemaphore>();
    const auto letListGo = qScopeGuard([listGate] { listGate->release(4); });
    server.setResponder("/api/get_zyb_list", [listGate](const FakeServer::Request &) {
        listGate->tryAcquire(1, 60000);
        listGate->release();
        return FakeServer::Reply::json(json(R"({"code":0,"data":{"zyb_list":[]}})"));
    });
    showHome();
    tap(home->formTitleLabel());
    completeSignIn();
    QPointer<FormListViewController> list = pushedTop<FormListViewController>();
    ASSERT_NE(list, nullptr);
    QSignalSpy answered(list.data(), &FormListViewController::listAnswerHandled);
    listGate->release();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return answered.count() >= 1; }));
    settle();
    EXPECT_EQ(ProgressHUD::mode(), ProgressHUD::Mode::Spinner);

    release->release();
    ASSERT_TRUE(TestUtil::waitUntil([] { return ProgressHUD::mode() == ProgressHUD::Mode::Info; }));
    EXPECT_EQ(ProgressHUD::status(), QStringLiteral("还没有添加志愿表"));
    EXPECT_EQ(PendingFormSaves::entries().size(), 1) << "kept for the next sign-in";
}

TEST_F(WellUploadTest, NothingCachedSendsNothing)
{
    showHome();
    completeSignIn();
    // What the sign-in sends goes out together: once the counts' refresh has been answered and nothing is
    // in flight, an upload would have been sent too.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !requestsTo("/api/native_get_collect_count").isEmpty(); }))
        << "the sign-in still refreshes the counts";
    ASSERT_TRUE(TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; }));
    settle();
    EXPECT_TRUE(requestsTo("/api/save_zyb_info").isEmpty());
}

} // namespace
