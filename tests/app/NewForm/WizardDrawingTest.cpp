// What the wizard's steps paint, read from the window rendered at ratio 2 after their animations ended:
// the rows' texts in their colour, half-point rules one device pixel high in their places, the
// student's bar over its bucket, the job analysis' names and priority sheet. One table per screen.
#include "WizardFixture.h"

#include "Screenshot.h"

#include "Controller/Form/NewForm/FirstNewFormView.h"
#include "Controller/Form/NewForm/GatheringSummaryView.h"
#include "Controller/Form/NewForm/NewFormStyle.h"
#include "Controller/Form/NewForm/TradeRowsView.h"
#include "InkExtent.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "View/RuleView.h"
#include "ui/AttributedLabel.h"
#include "ui/BarButtonItem.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/SlotBarChartView.h"

#include <QAbstractButton>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kLine(231, 231, 231);
const QColor kDark(57, 57, 74);
const QColor kBlue(0, 175, 240);
const QColor kBar(237, 240, 242);

struct PixelCase
{
    std::string what;
    QPoint device; // in the image at ratio 2
    QColor expected;
};

class WizardDrawingTest : public WizardTest
{
protected:
    QImage shoot(const QString &name)
    {
        ProgressHUD::dismiss();
        settle();
        return Screenshot::save(window.get(), name);
    }

    // A place in points of a view's own coordinates, as a device pixel of the window's image.
    QPoint device(const QWidget *view, QPointF p) const
    {
        const QPointF origin = view->mapTo(window.get(), QPoint(0, 0));
        return QPoint(int(std::floor(2 * (origin.x() + p.x()))), int(std::floor(2 * (origin.y() + p.y()))));
    }

    static void expectPixels(const QImage &image, const std::vector<PixelCase> &cases)
    {
        for (const PixelCase &c : cases)
            EXPECT_EQ(image.pixelColor(c.device), c.expected) << c.what << " at " << c.device.x() << "," << c.device.y();
    }

    // The darkest pixel of a view's area in the image: the solid inside of its glyphs.
    QColor darkest(const QImage &image, const QWidget *view) const
    {
        return darkest(image, view, QRectF(0, 0, view->width(), view->height()));
    }
    // The same of an area in the view's points.
    QColor darkest(const QImage &image, const QWidget *view, const QRectF &area) const
    {
        const QPoint a = device(view, area.topLeft());
        const QPoint b = device(view, area.bottomRight());
        QColor best = kWhite;
        for (int y = a.y(); y < b.y(); ++y)
            for (int x = a.x(); x < b.x(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.lightness() < best.lightness())
                    best = c;
            }
        return best;
    }

    // Where runs drawn alone from a box (in the window's points) are first inked, row and column, inside
    // an area of the window's image at ratio 2.
    std::pair<int, int> firstInkFrom(const AttributedString &runs, const QRectF &box, Qt::Alignment alignment,
                                     const QRect &area) const
    {
        QImage ref(window->size() * 2, QImage::Format_ARGB32);
        ref.setDevicePixelRatio(2);
        ref.fill(kWhite);
        QPainter p(&ref);
        p.setRenderHint(QPainter::Antialiasing);
        runs.draw(&p, box, alignment, 1);
        p.end();
        return {InkExtent::rows(ref, area).first, InkExtent::columns(ref, area).first};
    }

    // The step's view in a phone window, laid out at its size, as the host shows it.
    template <typename Step>
    Step *showAlone(Step *step)
    {
        window = std::make_unique<AppWindow>();
        window->makeKeyAndVisible();
        auto *host = new NavigationController(new BaseViewController);
        window->setRootViewController(host);
        step->analyzeData = analysisData();
        step->loadViewIfNeeded();
        step->view()->setParent(host->topViewController()->view());
        step->view()->setGeometry(0, 0, 375, 603);
        step->view()->show();
        settle();
        return step;
    }
};

TEST_F(WizardDrawingTest, TheIndustryAndJobListsPaintTheirRowsTextsAndHalfPointRules)
{
    openWizard();
    tap(wizard->firstShowView()->startButton());
    tap(wizard->inputVC()->actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->selectTradeVC() != nullptr; }));
    FSelectTradeViewController *step = wizard->selectTradeVC();
    settle();
    QImage image = shoot("wizard_industries");

    // The list's place is 49.5 points under the heading's height; its rows are 59.5 points high from it.
    const qreal exactTop = 49.5 + step->titleLabel()->height();
    const qreal offset = exactTop - std::floor(exactTop);
    EXPECT_EQ(step->tableView()->y(), int(std::floor(exactTop)));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(step->rowsView()->rowRect(i).y(), int(std::floor(offset + i * 59.5))) << "row " << i;
    EXPECT_FALSE(step->tableView()->verticalScrollBar()->isVisible()) << "no scroll bar beside the rows";

    QWidget *view = step->view();
    auto ruleOfRow = [&](int i) { return exactTop + (i + 1) * 59.5 - 1; }; // its bottom half a point above the band's
    const qreal rowMiddle = exactTop + 59.5 / 2;
    expectPixels(image, {
                            {"split line, its bottom on the list's top", device(view, {200, exactTop - 0.5}), kLine},
                            {"above the split line", device(view, {200, exactTop - 1}), kWhite},
                            {"first row, just under the split line", device(view, {200, exactTop}), kWhite},
                            {"rule of row 0", device(view, {200, ruleOfRow(0)}), kLine},
                            {"above the rule of row 0", device(view, {200, ruleOfRow(0) - 0.5}), kWhite},
                            {"under the rule of row 0", device(view, {200, ruleOfRow(0) + 0.5}), kWhite},
                            {"rule of row 1", device(view, {200, ruleOfRow(1)}), kLine},
                            {"under the rule of row 1", device(view, {200, ruleOfRow(1) + 0.5}), kWhite},
                            {"the rule starts 35 points in", device(view, {34.5, ruleOfRow(1)}), kWhite},
                            {"the rule reaches the right edge", device(view, {374.5, ruleOfRow(1)}), kLine},
                            {"the first row at rest is white", device(view, {300, rowMiddle}), kWhite},
                            {"its right edge is white, no scroll bar", device(view, {374.5, rowMiddle}), kWhite},
                        });
    TradeRowsView *list = step->rowsView();
    ASSERT_GT(list->rowCount(), 2);
    const TradeRow &industry = list->row(1);
    const QPoint industryAt = list->rowRect(1).topLeft();
    ASSERT_FALSE(industry.nameFrame().isEmpty());
    EXPECT_EQ(darkest(image, list, industry.nameFrame().translated(industryAt)), kDark) << "an industry's name is dark, not black";
    EXPECT_NE(darkest(image, list, industry.spotFrame().translated(industryAt)), kWhite) << "the row draws its spot";

    // A held industry row does not highlight.
    const QPoint inside = list->rowRect(2).topLeft() + QPoint(300, list->rowRect(2).height() / 2);
    QTest::mousePress(list, Qt::LeftButton, {}, inside);
    image = Screenshot::render(window.get());
    EXPECT_EQ(image.pixelColor(device(list, inside)), kWhite);
    QTest::mouseMove(list, QPoint(300, -200));
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(300, -200));
    settle();
    EXPECT_FALSE(step->isJobTable) << "a press let go outside the row chose nothing";

    tapRow(step, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return step->isJobTable; }));
    advance(0);
    advance(0);
    settle();
    image = shoot("wizard_jobs");
    ASSERT_GT(list->rowCount(), 0);
    const TradeRow &job = list->row(0);
    const QPoint jobAt = list->rowRect(0).topLeft();
    ASSERT_FALSE(job.titleFrame().isEmpty());
    EXPECT_EQ(darkest(image, list, job.titleFrame().translated(jobAt)), kDark) << "a job's name is dark, not black";
    ASSERT_FALSE(job.valueFrame().isEmpty());
    EXPECT_GT(job.valueFrame().left(), job.titleFrame().right()) << "the salary stands right of the title";
    EXPECT_NE(darkest(image, list, job.valueFrame().translated(jobAt)), kWhite) << "the row draws its salary";
    expectPixels(image, {{"split line over the job list", device(view, {200, exactTop - 0.5}), kLine},
                         {"rule of the first job", device(view, {200, ruleOfRow(0)}), kLine},
                         {"under it", device(view, {200, ruleOfRow(0) + 0.5}), kWhite}});

    // A held job row shows the pressed colour.
    const QPoint held = list->rowRect(0).topLeft() + QPoint(200, 5);
    QTest::mousePress(list, Qt::LeftButton, {}, held);
    image = Screenshot::render(window.get());
    EXPECT_EQ(image.pixelColor(device(list, held)), TradeRow::kPressedColor);
    EXPECT_EQ(image.pixelColor(device(list, list->rowRect(1).topLeft() + QPoint(200, 5))), kWhite) << "only the held row";
    QTest::mouseMove(list, QPoint(200, -200));
    image = Screenshot::render(window.get());
    EXPECT_EQ(image.pixelColor(device(list, held)), kWhite) << "the pointer moved off the row: no longer held";
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(200, -200));
    settle();
    EXPECT_EQ(wizard->firstAnalyzeVC(), nullptr) << "a press let go outside the row chose nothing";
}

// A job row keeps its title's lines from one paint to the next: each paint must ink them exactly where
// the painter's own drawing of a word-wrapped, vertically centred text in the box's whole points,
// moved by the box's fraction, puts them. One line, two lines, a text cut at the box's bottom, a
// return, a tab, and a title or box changed after a paint.
TEST(TradeRowTitleTest, TheKeptTitleLinesAreInkedWhereThePaintersWrappedTextIs)
{
    const QFont font = Fonts::systemFont(15);
    const int line = QFontMetrics(font).lineSpacing();
    struct Case
    {
        std::string what;
        QString title;
        QRectF box;
    };
    const std::vector<Case> cases{
        {"one line on a half point", QStringLiteral("软件工程师"), QRectF(35, 17.5, 240, line)},
        {"two lines", QStringLiteral("人力资源管理与组织发展咨询顾问和培训与发展专员"), QRectF(35, 6.5, 150, 2 * line)},
        {"cut at the box's bottom", QStringLiteral("数据分析师 机器学习工程师 算法研究员 产品经理 运营"), QRectF(35, 4, 90, 2 * line)},
        {"a return", QStringLiteral("前端\n开发"), QRectF(35, 5.5, 200, 2 * line)},
        {"a tab", QStringLiteral("测试\t工程师"), QRectF(35, 18, 200, line)},
    };
    const QSize size(375, 60);
    auto drawn = [&](const std::function<void(QPainter &)> &paint) {
        QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        QPainter p(&image);
        paint(p);
        return image;
    };
    TradeRow row(true);
    row.setBand(0, size.height());
    // The title alone as the painter draws it, moved by the box's fraction onto the image's device pixels.
    const qreal ratio = 2;
    auto expected = [&](const QString &title, const QRectF &box) {
        return drawn([&](QPainter &p) {
            p.fillRect(QRect(QPoint(), size), Qt::white);
            const QRect whole(QPoint(int(std::ceil(box.left() - 0.5)), int(std::ceil(box.top() - 0.5))), box.size().toSize());
            const QPointF rest = box.topLeft() - QPointF(whole.topLeft());
            p.translate(std::floor(rest.x() * ratio + 0.5) / ratio, std::floor(rest.y() * ratio + 0.5) / ratio);
            p.setClipRect(whole);
            p.setFont(font);
            p.setPen(kDark);
            p.drawText(whole, Qt::AlignLeft | Qt::TextExpandTabs | Qt::TextWordWrap | Qt::AlignVCenter | Qt::TextForceLeftToRight,
                       title);
        });
    };
    auto rendered = [&] { return drawn([&](QPainter &p) { row.paint(p, size.width(), false); }); };
    for (const Case &c : cases) {
        row.setTitle(c.title, font, kDark, c.box);
        const QImage want = expected(c.title, c.box);
        EXPECT_EQ(rendered(), want) << c.what;
        EXPECT_EQ(rendered(), want) << c.what << ", painted again";
    }
    // The same title in another box: laid out for that box, not the last one.
    row.setTitle(cases[1].title, font, kDark, QRectF(35, 10, 300, line));
    EXPECT_EQ(rendered(), expected(cases[1].title, QRectF(35, 10, 300, line))) << "moved to a wider box";
}

// The start button and an industry row look the same held: their press and release paint nothing
// before the button says it was pressed or released (a repaint at once would draw the same pixels),
// and the tap still does its work. A job row, which shows the pressed colour, still repaints at once.
TEST_F(WizardDrawingTest, ButtonsThatLookTheSameHeldRepaintNothingAtOnceAndStillTakeTheTap)
{
    // How many times the button painted between the mouse event reaching it and its signal.
    struct Count
    {
        int paints = 0;
        int atPress = -1;
        int atRelease = -1;
    };
    class PaintCounter : public QObject
    {
    public:
        explicit PaintCounter(int &paints) : m_paints(paints) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++m_paints;
            return false;
        }

    private:
        int &m_paints;
    };
    auto tapCounting = [&](QAbstractButton *button) {
        Count count;
        PaintCounter counter(count.paints);
        button->installEventFilter(&counter);
        int before = 0;
        class Before : public QObject
        {
        public:
            Before(int &paints, int &at) : m_paints(paints), m_at(at) {}
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
                    m_at = m_paints;
                return false;
            }

        private:
            int &m_paints;
            int &m_at;
        } beforeMouse(count.paints, before);
        button->installEventFilter(&beforeMouse);
        const auto pressed = QObject::connect(button, &QAbstractButton::pressed, [&] { count.atPress = count.paints - before; });
        const auto released = QObject::connect(button, &QAbstractButton::released, [&] { count.atRelease = count.paints - before; });
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
        QObject::disconnect(pressed);
        QObject::disconnect(released);
        button->removeEventFilter(&beforeMouse);
        button->removeEventFilter(&counter);
        settle();
        return count;
    };
    // A row of the list: how many times the list painted while its press, then its release (and the
    // tap's work) were delivered.
    auto rowTapCounting = [&](TradeRowsView *list, int row) {
        Count count;
        PaintCounter counter(count.paints);
        list->installEventFilter(&counter);
        const QPoint at = list->rowRect(row).center();
        QTest::mousePress(list, Qt::LeftButton, {}, at);
        count.atPress = count.paints;
        QTest::mouseRelease(list, Qt::LeftButton, {}, at);
        count.atRelease = count.paints - count.atPress;
        list->removeEventFilter(&counter);
        settle();
        return count;
    };

    openWizard();
    const Count start = tapCounting(wizard->firstShowView()->startButton());
    EXPECT_EQ(start.atPress, 0) << "the start button, pressed";
    EXPECT_EQ(start.atRelease, 0) << "the start button, let go";
    ASSERT_NE(wizard->inputVC(), nullptr) << "the tap still opened the score step";

    tap(wizard->inputVC()->actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->selectTradeVC() != nullptr; }));
    FSelectTradeViewController *step = wizard->selectTradeVC();
    settle();
    const Count industry = rowTapCounting(step->rowsView(), 0);
    EXPECT_EQ(industry.atPress, 0) << "an industry row, pressed";
    EXPECT_EQ(industry.atRelease, 0) << "an industry row, let go";
    ASSERT_TRUE(TestUtil::waitUntil([&] { return step->isJobTable; })) << "the tap still chose the industry";
    advance(0);
    advance(0);
    settle();

    const Count job = rowTapCounting(step->rowsView(), 0);
    EXPECT_GT(job.atPress, 0) << "a job row shows the pressed colour at once";
    EXPECT_GT(job.atRelease, 0) << "and takes it off at once";
    EXPECT_NE(wizard->firstAnalyzeVC(), nullptr) << "the tap still chose the job";
}

TEST_F(WizardDrawingTest, TheGatheringSummaryRulesAreOneDevicePixelAtTheirHalfPoints)
{
    openWizard();
    reachJobList();
    tapRow(wizard->selectTradeVC(), 0);
    FirstAnalyzeViewController *step = wizard->firstAnalyzeVC();
    ASSERT_NE(step, nullptr);
    const QImage image = shoot("wizard_gathering");

    const QList<QRectF> rules = step->rules();
    ASSERT_EQ(rules.size(), 3);
    const QLabel *heading = step->titleLabel();
    EXPECT_EQ(rules.at(0).top(), heading->y() + heading->height() + 22.5) << "kept at its half point";
    for (int i = 0; i < rules.size(); ++i) {
        const QRectF f = rules.at(i);
        EXPECT_EQ(f.height(), 0.5) << "rule " << i;
        QWidget *in = step->firstView();
        expectPixels(image, {{"rule " + std::to_string(i), device(in, {f.left() + 10, f.top()}), kLine},
                             {"above rule " + std::to_string(i), device(in, {f.left() + 10, f.top() - 0.5}), kWhite},
                             {"under rule " + std::to_string(i), device(in, {f.left() + 10, f.top() + 0.5}), kWhite}});
    }
    EXPECT_EQ(rules.at(1).left(), step->firstView()->textFrame(GatheringSummaryView::Score).left())
        << "the middle rule starts under the captions";
}

// The gathering step's heading is centred across the step, 27 down; each caption stands 13 right of
// its 12-point mark, centred on it. Where the free width or the heights differ by an odd number these
// are half points: each text is kept there and inked where the same words drawn alone there are,
// not from the whole point a rounded place would give.
TEST_F(WizardDrawingTest, TheGatheringHeadingAndCaptionsAreCentredOnTheirHalfPoints)
{
    openWizard();
    reachJobList();
    tapRow(wizard->selectTradeVC(), 0);
    FirstAnalyzeViewController *step = wizard->firstAnalyzeVC();
    ASSERT_NE(step, nullptr);
    const QImage image = shoot("wizard_gathering_centred");
    const qreal w = step->view()->width();
    ASSERT_EQ(w, 375);

    auto *heading = qobject_cast<PlacedLabel *>(step->titleLabel());
    ASSERT_NE(heading, nullptr);
    const QSizeF headingSize = heading->sizeHint();
    // A text where it is drawn: its runs, its box and the view whose points the box is in.
    struct Case
    {
        std::string what;
        AttributedString runs;
        Qt::Alignment alignment;
        QRectF frame;
        const QWidget *in;
        QRectF expected;
    };
    std::vector<Case> cases{{"heading", heading->runs(), heading->alignment(), heading->frame(), heading->parentWidget(),
                             QRectF(QPointF((w - headingSize.width()) / 2, 27), headingSize)}};
    GatheringSummaryView *summary = step->firstView();
    const QList<QRectF> marks = summary->markFrames();
    ASSERT_EQ(marks.size(), 2);
    for (const auto &[key, which] : {std::pair{"nf_now_score", GatheringSummaryView::ScoreCaption},
                                     std::pair{"nf_to_do_future", GatheringSummaryView::JobCaption}}) {
        ASSERT_EQ(summary->text(which), Strings::localized(key));
        const QRectF caption = summary->textFrame(which);
        // Its mark: the one level with it.
        const QRectF m = std::abs(marks[0].center().y() - caption.center().y())
                                 < std::abs(marks[1].center().y() - caption.center().y())
                             ? marks[0]
                             : marks[1];
        EXPECT_EQ(m.left(), 25) << key;
        // Measured as a label of the caption measures itself.
        PlacedLabel alone;
        alone.setFont(summary->textRuns(which).baseFont());
        alone.setPlainText(summary->text(which));
        const QSizeF size = alone.sizeHint();
        cases.push_back({key, summary->textRuns(which), Qt::AlignLeft | Qt::AlignVCenter, caption, summary,
                         QRectF(QPointF(m.right() + 13, m.center().y() - size.height() / 2), size)});
    }
    bool anyBetween = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.frame, c.expected);
        const bool between = c.expected.left() != std::floor(c.expected.left()) || c.expected.top() != std::floor(c.expected.top());
        anyBetween = anyBetween || between;
        // Inked where the words drawn alone at the expected place are, in the window's device pixels.
        const QPointF parentAt = c.in->mapTo(window.get(), QPoint(0, 0));
        const QRectF box = c.expected.translated(parentAt);
        const QRect area(int(2 * box.left()) - 4, int(2 * box.top()) - 4, int(2 * box.width()) + 8, int(2 * box.height()) + 8);
        auto inkFrom = [&](const QRectF &at) {
            QImage ref(image.size(), QImage::Format_ARGB32_Premultiplied);
            ref.setDevicePixelRatio(2);
            ref.fill(kWhite);
            QPainter p(&ref);
            p.setRenderHint(QPainter::Antialiasing);
            c.runs.draw(&p, at, c.alignment, 1);
            p.end();
            return std::make_pair(InkExtent::columns(ref, area), InkExtent::rows(ref, area));
        };
        const auto inked = std::make_pair(InkExtent::columns(image, area), InkExtent::rows(image, area));
        ASSERT_GE(inked.first.first, 0) << "inked";
        EXPECT_EQ(inked, inkFrom(box));
        const QRectF rounded(QPointF(qRound(box.left()), qRound(box.top())), box.size());
        if (between) {
            EXPECT_NE(inked, inkFrom(rounded)) << "not from the rounded place";
        }
    }
    EXPECT_TRUE(anyBetween) << "some of these lie on a half point";
}

// The industry step's heading is centred across it, 27 down; each industry's name stands 35 in,
// centred on its row's 59.5-point band (which starts half a point into every other row: the names lie
// on quarter points); the chosen industry moves up to 18 and, set smaller, stays centred across. Each
// keeps its exact place and is inked where the same words drawn alone there are; where a rounded place
// lies a device pixel off, not there.
TEST_F(WizardDrawingTest, TheIndustryHeadingRowNamesAndTheChosenIndustryKeepTheirHalfPoints)
{
    openWizard();
    tap(wizard->firstShowView()->startButton());
    tap(wizard->inputVC()->actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->selectTradeVC() != nullptr; }));
    FSelectTradeViewController *step = wizard->selectTradeVC();
    settle();
    const qreal w = step->view()->width();
    ASSERT_EQ(w, 375);

    // In the window's device pixels: the extent of the ink around a box, and of the label's words
    // drawn alone there.
    auto inkAround = [&](const QImage &image, const QRectF &box) {
        const QRect area(int(2 * box.left()) - 4, int(2 * box.top()) - 4, int(2 * box.width()) + 8, int(2 * box.height()) + 8);
        return std::make_pair(InkExtent::columns(image, area), InkExtent::rows(image, area));
    };
    auto inkAlone = [&](const QImage &image, const AttributedString &runs, Qt::Alignment alignment, const QRectF &box,
                        const QRectF &at) {
        QImage ref(image.size(), QImage::Format_ARGB32_Premultiplied);
        ref.setDevicePixelRatio(2);
        ref.fill(kWhite);
        QPainter p(&ref);
        p.setRenderHint(QPainter::Antialiasing);
        runs.draw(&p, at, alignment, 1);
        p.end();
        return inkAround(ref, box);
    };
    // Words as drawn: by a placed label, or by a row that draws its name itself.
    struct Case
    {
        std::string what;
        const QWidget *parent; // the frames are in its points
        QRectF frame;          // where the words are said to lie
        AttributedString runs;
        Qt::Alignment alignment;
        QRectF expected;
    };
    auto labelCase = [](std::string what, PlacedLabel *label, const QRectF &expected) {
        return Case{std::move(what), label ? label->parentWidget() : nullptr, label ? label->frame() : QRectF(),
                    label ? label->runs() : AttributedString(), label ? label->alignment() : Qt::Alignment(), expected};
    };
    auto check = [&](const QImage &image, const std::vector<Case> &cases) -> bool {
        bool anyBetween = false;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_NE(c.parent, nullptr);
            if (!c.parent)
                continue;
            EXPECT_EQ(c.frame, c.expected);
            const QRectF box = c.expected.translated(c.parent->mapTo(window.get(), QPoint(0, 0)));
            const auto inked = inkAround(image, box);
            EXPECT_GE(inked.first.first, 0) << "inked";
            EXPECT_EQ(inked, inkAlone(image, c.runs, c.alignment, box, box));
            const QRectF rounded(QPointF(qRound(box.left()), qRound(box.top())), box.size());
            const QPointF off = rounded.topLeft() - box.topLeft();
            if (std::max(std::abs(off.x()), std::abs(off.y())) >= 0.5) { // a device pixel off
                anyBetween = true;
                EXPECT_NE(inked, inkAlone(image, c.runs, c.alignment, box, rounded)) << "not from the rounded place";
            }
        }
        return anyBetween;
    };

    PlacedLabel *heading = step->titleLabel();
    const QSizeF headingSize = heading->sizeHint();
    std::vector<Case> cases{labelCase("heading", heading, QRectF(QPointF((w - headingSize.width()) / 2, 27), headingSize))};
    const qreal exactTop = 27 + headingSize.height() + 22.5;
    for (int i = 0; i < 4; ++i) {
        TradeRowsView *list = step->rowsView();
        ASSERT_LT(i, list->rowCount());
        const TradeRow *row = &list->row(i);
        ASSERT_TRUE(row->name().has_value()) << i;
        const qreal bandTop = exactTop + i * 59.5; // in the view
        const int rowY = list->rowRect(i).y();
        const qreal rowTop = step->tableView()->y() + rowY;
        // The box a label of the name takes.
        PlacedLabel probe;
        probe.setFont(Fonts::systemFont(15));
        probe.setPlainText(step->tradeTitle.at(i));
        const QSizeF size = probe.sizeHint();
        EXPECT_EQ(row->name()->string(), step->tradeTitle.at(i));
        // In the list's points: the row's own moved by its place.
        cases.push_back({"row " + std::to_string(i), list, row->nameFrame().translated(0, rowY), *row->name(),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QRectF(QPointF(35, bandTop - rowTop + rowY + (59.5 - size.height()) / 2), size)});
    }
    const bool listBetween = check(shoot("wizard_industries_centred"), cases);

    // An industry whose name, set at 14, is of even width: centred from a half point.
    int odd = -1;
    for (int i = 0; i < step->tradeTitle.size() && odd < 0; ++i) {
        PlacedLabel probe;
        probe.setFont(Fonts::systemFont(14));
        probe.setPlainText(step->tradeTitle.at(i));
        if (probe.sizeHint().width() % 2 == 0)
            odd = i;
    }
    ASSERT_GE(odd, 0);
    tapRow(step, odd);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return step->isJobTable; }));
    advance(0); // the name moves up
    advance(0); // the job list slides in
    settle();
    PlacedLabel *chosen = step->selectedTradeLabel();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->font().pixelSize(), 14);
    const QSizeF chosenSize = chosen->sizeHint();
    const QRectF chosenAt(QPointF((w - chosenSize.width()) / 2, 18), chosenSize);
    EXPECT_NE(chosenAt.left(), std::floor(chosenAt.left()));
    const bool chosenBetween = check(shoot("wizard_chosen_industry_centred"), {labelCase("chosen industry", chosen, chosenAt)});
    EXPECT_TRUE(listBetween || chosenBetween) << "some of these lie a device pixel from a whole point";
}

TEST_F(WizardDrawingTest, TheStudentsBarCoversItsBucketBarAndTheFigureDividersStandHalfAPointIn)
{
    auto *step = showAlone(new FAnalyzeScoreViewController);
    step->showAnalyzeDataView();
    step->showBaseView();
    settle();
    const QImage image = shoot("wizard_distribution_drawn");

    SlotBarChartView *chart = step->scoreChart();
    const QRectF bucket = chart->barRect(step->scoreIndex);
    ASSERT_FALSE(bucket.isEmpty());
    const qreal y = bucket.bottom() - 10;
    // Across the bucket's slot no grey shows: the blue bar covers the grey one to the device pixel.
    int blue = 0;
    for (int x = device(chart, {bucket.left() - 2, y}).x(); x <= device(chart, {bucket.right() + 2, y}).x(); ++x) {
        const QColor c = image.pixelColor(x, device(chart, {0, y}).y());
        EXPECT_NE(c, kBar) << "grey beside the student's bar at device column " << x;
        blue += c == kBlue ? 1 : 0;
    }
    EXPECT_GE(blue, int(2 * bucket.width()) - 1);
    std::vector<PixelCase> cases{
        {"a neighbour bar stays grey", device(chart, {chart->barRect(step->scoreIndex + 1).center().x(), y}), kBar},
    };
    // The chart 24.5 from each side and 187.5 high: the first bar starts 2 points into its slot, at
    // 26.5, and the bars stand on a base 20 above the chart's bottom, on the half point too.
    QWidget *bg = chart->parentWidget();
    const QRectF frame = chart->frame();
    EXPECT_EQ(frame.left(), 24.5);
    EXPECT_EQ(frame.width(), 375 - 49);
    EXPECT_EQ(frame.height(), 187.5);
    EXPECT_NE(frame.bottom(), std::floor(frame.bottom()));
    const qreal firstLeft = 24.5 + 2;
    const qreal base = frame.bottom() - 20;
    const qreal barY = base - 5;
    cases.push_back({"first bar, right of its left edge", device(bg, {firstLeft, barY}), kBar});
    cases.push_back({"left of the first bar", device(bg, {firstLeft - 0.5, barY}), kWhite});
    cases.push_back({"first bar, above its base", device(bg, {firstLeft + 3, base - 0.5}), kBar});
    cases.push_back({"under the bars' base", device(bg, {firstLeft + 3, base}), kWhite});
    const QList<RuleView *> dividers = step->dividers();
    ASSERT_EQ(dividers.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QWidget *cell = dividers.at(i)->parentWidget();
        const qreal middle = cell->height() / 2.0;
        const std::string n = std::to_string(i);
        cases.push_back({"divider " + n, device(cell, {qreal(cell->width()) - 1.5, middle}), kLine});
        cases.push_back({"divider " + n + ", its right half", device(cell, {qreal(cell->width() - 1), middle}), kLine});
        cases.push_back({"half a point inside cell " + n + "'s edge", device(cell, {qreal(cell->width()) - 0.5, middle}), kWhite});
        cases.push_back({"left of divider " + n, device(cell, {qreal(cell->width() - 2), middle}), kWhite});
    }
    expectPixels(image, cases);

    // The caption over the grown bar: its bottom 2 points above the bar's top, centred on the bar, both
    // between pixels; inked in rows and columns as its text drawn from that exact place.
    PlacedLabel *you = step->myScoreLabel();
    const QRectF bar = step->myScoreView()->frame();
    EXPECT_DOUBLE_EQ(you->frame().bottom(), bar.top() - 2);
    EXPECT_DOUBLE_EQ(you->frame().center().x(), bar.center().x());
    for (QWidget *line : {static_cast<QWidget *>(step->firstLine()), static_cast<QWidget *>(step->secondLine())})
        if (line)
            line->hide(); // a batch line may pass behind the caption
    const QImage drawn = Screenshot::render(window.get());
    const QRect area(device(you, {0, 0}), you->size() * 2);
    QImage alone(you->size() * 2, QImage::Format_ARGB32);
    alone.setDevicePixelRatio(2);
    alone.fill(kWhite);
    {
        QPainter p(&alone);
        p.setRenderHint(QPainter::Antialiasing);
        you->runs().draw(&p, you->frame().translated(-QPointF(you->pos())), you->alignment(), 1);
    }
    ASSERT_GE(InkExtent::rows(drawn, area).first, 0) << "the caption is inked";
    EXPECT_EQ(InkExtent::rows(drawn, area), InkExtent::rows(alone, alone.rect()));
    EXPECT_EQ(InkExtent::columns(drawn, area), InkExtent::columns(alone, alone.rect()));
    delete step;
}

TEST_F(WizardDrawingTest, TheJobAnalysisFliesNamesAboveTheRingsCentreAndTintsItsSheet)
{
    auto *step = showAlone(new FAnalyzeJobViewController);
    step->moveLabelAnimation();
    advance(0); // the first name's flight, ended at once: it is removed on the next pass of the loop
    const QList<PlacedLabel *> names = step->flyingNames();
    ASSERT_EQ(names.size(), 3);
    const QPointF centre = names.first()->frame().center();
    EXPECT_DOUBLE_EQ(centre.x(), 375 / 2.0);
    EXPECT_DOUBLE_EQ(centre.y(), 603 / 2.0 - 64) << "the view's centre raised by 64 points";

    step->showAlertView();
    AlertController *sheet = AlertController::current();
    ASSERT_NE(sheet, nullptr);
    settle();
    const QImage image = shoot("wizard_priority_sheet_drawn");
    QPushButton *school = sheet->actionButtons().value(0);
    ASSERT_NE(school, nullptr);
    EXPECT_EQ(darkest(image, school), kBlue) << "the choices are in the wizard's blue";
    QWidget *panel = sheet->findChild<QWidget *>(QStringLiteral("AlertPanel"));
    ASSERT_NE(panel, nullptr);
    // One point in from a corner lies inside a 3-point rounding (and outside a 12-point one).
    expectPixels(image, {{"the panel's top left corner", device(panel, {1, 1}), kWhite},
                         {"the panel's top right corner", device(panel, {panel->width() - 1.5, 1}), kWhite}});
    delete step;
}

// The ring, 200 x 200, is centred across the step (375 wide) with its centre 32 above the middle of
// the ring scene (at load 603 + 64 high): its frame starts at (87.5, 201.5). Its stroke, 8 wide on a
// radius of 94, reaches 2 points inside the frame: the outer edge's first device pixels lie at 89.5
// across its middle and at 203.5 down its centre line.
TEST_F(WizardDrawingTest, TheJobAnalysisRingIsDrawnFromItsHalfPoint)
{
    auto *step = showAlone(new FAnalyzeJobViewController);
    const QImage image = shoot("wizard_job_ring");
    QWidget *scene = step->bgView();
    ASSERT_NE(scene, nullptr);
    const QPoint origin = device(scene, {0, 0});
    // Along the ring's middle row, from x 80: the first inked column.
    const auto across = InkExtent::columns(image, QRect(origin.x() + 160, origin.y() + 603, 40, 1));
    EXPECT_EQ(across.first, 2 * (89.5 - 80)) << "the ring's left edge";
    // Down the ring's centre column, from y 195: the first inked row.
    const auto down = InkExtent::rows(image, QRect(origin.x() + 375, origin.y() + 390, 1, 40));
    EXPECT_EQ(down.first, 2 * (203.5 - 195)) << "the ring's top edge";
    delete step;
}

// The ring's centre lies at (187.5, 301.5) on a step 375 x 603: the number (size 60) is centred on it
// across the step, and the caption's bottom is 53 under it, at 354.5, the caption centred across the
// step; in the major scene the caption takes its new words and is centred again. Each text is inked
// as drawn from its exact box, not from the whole point a rounded place would give.
TEST_F(WizardDrawingTest, TheJobAnalysisNumberAndCaptionKeepTheRingsHalfPointCentre)
{
    auto *step = showAlone(new FAnalyzeJobViewController);
    step->countingLabel()->setText(QStringLiteral("128"));
    struct Case
    {
        const char *what;
        PlacedLabel *label;
        QRectF frame;
    };
    auto expected = [&](const char *what, PlacedLabel *label, bool caption) {
        const QSizeF size = label->sizeHint();
        return Case{what, label,
                    caption ? QRectF((375 - size.width()) / 2, 354.5 - size.height(), size.width(), size.height())
                            : QRectF(0, 301.5 - size.height() / 2, 375, size.height())};
    };
    auto check = [&](const Case &c) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.label->frame(), c.frame);
        for (PlacedLabel *name : step->flyingNames())
            name->hide(); // names fly where they fall: none over the texts read here
        const QImage image = shoot(QStringLiteral("wizard_job_number_caption"));
        const QRectF box = c.frame.translated(QPointF(c.label->parentWidget()->mapTo(window.get(), QPoint(0, 0))));
        // Inside the ring's hole: the texts' own columns, clear of the ring's stroke.
        const qreal left = std::max<qreal>(box.left(), 110);
        const qreal right = std::min<qreal>(box.right(), 265);
        const QRect area(int(2 * left), int(2 * box.top()) - 4, int(2 * (right - left)), int(2 * box.height()) + 8);
        const std::pair<int, int> inked{InkExtent::rows(image, area).first, InkExtent::columns(image, area).first};
        ASSERT_GE(inked.first, 0) << "the text is inked";
        EXPECT_EQ(inked, firstInkFrom(c.label->runs(), box, c.label->alignment(), area));
        const QRectF rounded(QPointF(qRound(box.left()), qRound(box.top())), box.size());
        if (rounded != box) {
            EXPECT_NE(inked, firstInkFrom(c.label->runs(), rounded, c.label->alignment(), area)) << "not from the rounded place";
        }
    };
    const Case school[] = {expected("the number", step->countingLabel(), false),
                           expected("the schools caption", step->circleLabel(), true)};
    for (const Case &c : school)
        check(c);
    EXPECT_NE(school[1].frame.top(), std::floor(school[1].frame.top())) << "the caption's top lies between pixels";

    step->showBottomView();
    step->moveFirstView();
    step->moveSecondViewAnimation();
    settle();
    step->countingLabel()->setText(QStringLiteral("64"));
    for (QWidget *v = step->circleLabel(); v && v != window.get(); v = v->parentWidget())
        ViewAlpha::setAlpha(v, 1);
    ASSERT_EQ(step->circleLabel()->text(), Strings::localized(QStringLiteral("nf_major_fill")));
    check(expected("the majors caption", step->circleLabel(), true));
    delete step;
}

// The intro panel on a 375 x 603 view: the picture 375 x 383, the title's foot 24 above its middle
// (191.5), the first line 24 under the title, the second 15 under the first line's middle, each centred
// across; the step picture centred 80 above the button, the step names 14 under it centred on its left
// edge + 5, its middle and its right edge - 5. Each text is inked at ratio 2 where its runs drawn alone
// from that box are, not from the whole points a rounded place would give.
TEST_F(WizardDrawingTest, TheIntroPanelsTextsLieWhereItsPictureAndScaleSay)
{
    window = std::make_unique<AppWindow>();
    window->makeKeyAndVisible();
    auto *host = new NavigationController(new BaseViewController);
    window->setRootViewController(host);
    QWidget *page = host->topViewController()->view();
    auto *panel = new FirstNewFormView(QRect(0, 0, 375, 603), page);
    panel->loadSubviews();
    panel->show();
    EXPECT_EQ(panel->pictureFrame(), QRectF(0, 0, 375, 383));
    panel->setPicturesShownForTesting(false); // the texts read on white
    const QImage image = shoot(QStringLiteral("wizard_intro_places"));
    auto centred = [](qreal top, const QSizeF &size) { return QRectF(QPointF((375 - size.width()) / 2, top), size); };
    // One line of each text as a label lays it out; the highlighted line in the whole points it measures.
    auto lineSize = [&](FirstNewFormView::Text which) { return panel->textRuns(which).sizeForWidth(0, 1); };
    const QSizeF titleSize = lineSize(FirstNewFormView::Title);
    const QRectF title = centred(191.5 - 24 - titleSize.height(), titleSize);
    const QRectF first = centred(title.bottom() + 24, lineSize(FirstNewFormView::FirstLine));
    const QSizeF secondSize = lineSize(FirstNewFormView::SecondLine);
    const QRectF second = centred(first.center().y() + 15, QSizeF(std::ceil(secondSize.width()), std::ceil(secondSize.height())));
    const QSizeF stepsSize = Images::named(QStringLiteral("volunteer_progress")).deviceIndependentSize();
    const QRectF steps = centred(panel->startButton()->y() - 80 - stepsSize.height(), stepsSize);
    EXPECT_EQ(panel->stepPictureFrame(), steps);
    EXPECT_EQ(panel->textRuns(FirstNewFormView::Title).string(), Strings::localized(QStringLiteral("nf_main_title")));
    EXPECT_EQ(panel->textRuns(FirstNewFormView::Title).baseFont().pixelSize(), 25);
    EXPECT_EQ(panel->textRuns(FirstNewFormView::FirstLine).baseFont().pixelSize(), 14);
    EXPECT_EQ(panel->textRuns(FirstNewFormView::FirstStepName).baseFont().pixelSize(), 12);
    struct Case
    {
        std::string what;
        FirstNewFormView::Text text;
        QRectF frame; // in the panel
    };
    std::vector<Case> cases{
        {"title", FirstNewFormView::Title, title},
        {"first line", FirstNewFormView::FirstLine, first},
        {"second line", FirstNewFormView::SecondLine, second},
    };
    const qreal anchors[3] = {steps.left() + 5, steps.center().x(), steps.right() - 5};
    for (int i = 0; i < 3; ++i) {
        const auto name = FirstNewFormView::Text(FirstNewFormView::FirstStepName + i);
        const QSizeF size = lineSize(name);
        cases.push_back({"step name " + std::to_string(i), name, QRectF(QPointF(anchors[i] - size.width() / 2, steps.bottom() + 14), size)});
    }
    bool anyBetween = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(panel->textFrame(c.text), c.frame);
        const AttributedString &runs = panel->textRuns(c.text);
        const QPointF panelAt = panel->mapTo(window.get(), QPoint(0, 0));
        const QRectF box = c.frame.translated(panelAt);
        const QRect area(int(2 * box.left()) - 4, int(2 * box.top()) - 4, int(2 * box.width()) + 8, int(2 * box.height()) + 8);
        const std::pair<int, int> inked{InkExtent::rows(image, area).first, InkExtent::columns(image, area).first};
        ASSERT_GE(inked.first, 0) << "inked";
        const Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        EXPECT_EQ(inked, firstInkFrom(runs, box, alignment, area));
        const QRectF rounded(QPointF(qRound(box.left()), qRound(box.top())), box.size());
        if (rounded.topLeft() != box.topLeft()) {
            anyBetween = true;
            EXPECT_NE(inked, firstInkFrom(runs, rounded, alignment, area)) << "not from the rounded place";
        }
    }
    EXPECT_TRUE(anyBetween) << "the title's foot at 167.5 puts texts between pixels";
    delete panel;
}

TEST_F(WizardDrawingTest, TheScoreStepShowsAStoredScoreUnselectedAndAnEmptyFieldReady)
{
    struct Case
    {
        const char *what;
        const char *stored; // nullptr: no score stored
        bool fieldFocused;
    };
    for (const Case &c : {Case{"a stored score", "588", false}, Case{"no score", nullptr, true}}) {
        SCOPED_TRACE(c.what);
        if (c.stored)
            setUser("user_last_score", c.stored);
        else
            removeUser("user_last_score");
        openWizard();
        tap(wizard->firstShowView()->startButton());
        flushDeletes();
        settle();
        ScoreTextField *field = wizard->inputVC()->scoreTextField();
        shoot(c.stored ? "wizard_score" : "wizard_score_empty");
        EXPECT_EQ(field->hasFocus(), c.fieldFocused);
        EXPECT_FALSE(field->hasSelectedText()) << "no selection shows over the score";
        window.reset();
        flushDeletes();
    }
}

// Texts whose tops lie between whole points (or on a whole point measured from a half one, or reached by
// a move in fractional points): each is inked from the same device row as its text drawn from that
// place, one row below where the whole point above it would put it (or two rows above the whole point
// below it).
TEST_F(WizardDrawingTest, HalfPointTextsAreInkedFromTheirHalfPoints)
{
    struct Case
    {
        std::string what;
        std::function<PlacedLabel *()> reach;
        std::function<qreal(const PlacedLabel *)> top; // where the text's top belongs, in its parent's points
        // A place measured in half points from a half point lands on a whole one: drawn from there, and
        // not a point lower as a rounded half point would put it.
        bool wholePoint = false;
    };
    QObject *owned = nullptr; // a step shown alone, deleted before its window
    // The words of a result line or a sentence: where its group lies, plus their place in it.
    auto inGroup = [](const PlacedLabel *l) {
        const QWidget *group = l->parentWidget();
        return NewFormStyle::groupFrame(group).top() - group->y() + NewFormStyle::placeInGroup(l).top();
    };
    auto wordsOf = [](QWidget *line) { return line ? line->findChild<PlacedLabel *>() : nullptr; };
    // The job analysis shown alone, its school scene ended: the schools line at the top.
    auto jobAtSchoolsLine = [&] {
        auto *step = showAlone(new FAnalyzeJobViewController);
        owned = step;
        step->showBottomView();
        step->moveFirstView();
        settle();
        EXPECT_EQ(NewFormStyle::groupFrame(step->schoolBottomView()).top(), 27.5) << "the schools line at 27.5";
        return step;
    };
    auto visibleOnly = [](QWidget *root, const QList<QWidget *> &shown) {
        for (QWidget *child : root->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->setVisible(shown.contains(child));
    };
    const std::vector<Case> cases{
        {"gathering log's first line, 31.5 under the third rule",
         [&] {
             openWizard();
             reachJobList();
             tapRow(wizard->selectTradeVC(), 0);
             settle();
             return wizard->firstAnalyzeVC()->firstAnimationLabel3();
         },
         [&](const PlacedLabel *) { return wizard->firstAnalyzeVC()->rules().at(2).bottom() + 31.5; },
         true},
        {"finished line, moved up to 27.5",
         [&] {
             openWizard();
             reachJobList();
             tapRow(wizard->selectTradeVC(), 0);
             FirstAnalyzeViewController *step = wizard->firstAnalyzeVC();
             step->showLoadSuccessResult();
             step->moveFirstAnimationLabelToTop();
             settle();
             return step->firstAnimationLabel1();
         },
         [](const PlacedLabel *) { return 27.5; }},
        {"first batch name, 9.5 above its line",
         [&] {
             auto *step = showAlone(new FAnalyzeScoreViewController);
             owned = step;
             step->showAnalyzeDataView();
             step->showBaseView();
             settle();
             return step->firstlabel();
         },
         [&](const PlacedLabel *l) {
             const auto *step = static_cast<FAnalyzeScoreViewController *>(owned);
             return step->firstLine()->frame().top() - 9.5 - l->frame().height();
         }},
        {"counter sentence, moved up to 27.5",
         [&] {
             auto *step = showAlone(new FAnalyzeScoreViewController);
             owned = step;
             step->moveSecondViewAnimation();
             settle();
             visibleOnly(step->view(), {step->countingLabel()->parentWidget()});
             EXPECT_EQ(NewFormStyle::groupFrame(step->countingLabel()->parentWidget()).top(), 27.5);
             return step->countingLabel();
         },
         inGroup},
        {"ranking sentence at 27.5",
         [&] {
             auto *step = showAlone(new FAnalyzeScoreViewController);
             owned = step;
             step->showAnalyzeDataView();
             step->showBottomAnalysis();
             settle();
             return step->nextTitleLabel();
         },
         [](const PlacedLabel *) { return 27.5; }},
        {"schools line, moved up to 27.5",
         [&] { return wordsOf(jobAtSchoolsLine()->schoolBottomView()); },
         inGroup},
        {"job heading, 12.5 under the schools line",
         [&] {
             FAnalyzeJobViewController *step = jobAtSchoolsLine();
             for (auto *l : step->secondView()->findChildren<PlacedLabel *>())
                 if (l->text() == Strings::localized(QStringLiteral("nf_analyze_job")))
                     return l;
             return static_cast<PlacedLabel *>(nullptr);
         },
         [&](const PlacedLabel *) {
             const auto *step = static_cast<FAnalyzeJobViewController *>(owned);
             return NewFormStyle::groupFrame(step->schoolBottomView()).bottom() + 12.5;
         },
         true},
        {"job sentence, 163.5 under its picture",
         [&] {
             FAnalyzeJobViewController *step = jobAtSchoolsLine();
             const QWidget *picture = nullptr;
             for (QWidget *child : step->secondView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                 if (child->inherits("AnimatedImageView"))
                     picture = child;
             EXPECT_NE(picture, nullptr);
             // The picture, 60 x 60, is centred on (187.5, 269.5): its foot at 299.5, the sentence at 463.
             if (picture) {
                 EXPECT_EQ(ExactPlacement::frame(picture), QRectF(157.5, 239.5, 60, 60));
             }
             EXPECT_EQ(NewFormStyle::groupFrame(step->bottomCountingView()).top(), 299.5 + 163.5);
             return step->bottomCountingLabel();
         },
         inGroup,
         true},
        {"major heading, 5 under the job sentence",
         [&] {
             FAnalyzeJobViewController *step = jobAtSchoolsLine();
             step->moveSecondViewAnimation();
             settle();
             EXPECT_EQ(step->subTitleLabel()->text(), Strings::localized(QStringLiteral("nf_analyze_major")));
             return step->subTitleLabel();
         },
         [&](const PlacedLabel *l) {
             const auto *step = static_cast<FAnalyzeJobViewController *>(owned);
             return NewFormStyle::groupFrame(step->bottomCountingView()).bottom() + 5 - l->parentWidget()->y();
         }},
        {"majors line, 20.5 under the schools line, and the chosen line 20.5 under it",
         [&] {
             FAnalyzeJobViewController *step = jobAtSchoolsLine();
             step->moveSecondViewAnimation();
             ViewAlpha::setAlpha(step->majorBottomView(), 1);
             step->moveThirdView();
             settle();
             AlertController *sheet = AlertController::current();
             EXPECT_NE(sheet, nullptr);
             if (sheet)
                 tap(sheet->actionButtons().value(0));
             settle();
             const QRectF schools = NewFormStyle::groupFrame(step->schoolBottomView());
             const QRectF majors = NewFormStyle::groupFrame(step->majorBottomView());
             EXPECT_EQ(majors.top(), schools.bottom() + 20.5);
             EXPECT_EQ(majors.left(), schools.left());
             EXPECT_EQ(NewFormStyle::groupFrame(step->chosenView()).top(), majors.bottom() + 20.5);
             visibleOnly(step->view(), {step->chosenView()});
             return wordsOf(step->chosenView());
         },
         inGroup},

        {"job heading, 5.5 under the chosen industry",
         [&] {
             openWizard();
             reachJobList();
             settle();
             return qobject_cast<PlacedLabel *>(wizard->selectTradeVC()->jobTitleLabel());
         },
         [&](const PlacedLabel *) {
             const QLabel *industry = wizard->selectTradeVC()->selectedTradeLabel();
             return industry->y() + industry->height() + 5.5;
         }},
        {"distribution heading at 58.5",
         [&] {
             auto *step = showAlone(new FAnalyzeScoreViewController);
             owned = step;
             for (auto *l : step->view()->findChildren<PlacedLabel *>())
                 if (l->text() == Strings::localized(QStringLiteral("nf_analyze_enroll")))
                     return l;
             return static_cast<PlacedLabel *>(nullptr);
         },
         [](const PlacedLabel *) { return 58.5; }},
        {"loading line, 21.5 under the loading picture",
         [&] {
             auto *step = showAlone(new FAnalyzeJobViewController);
             owned = step;
             step->showLoadingAnimation();
             settle();
             // By now the earlier scenes have faded away: only the picture and its line are left.
             for (QWidget *child : step->view()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                 child->setVisible(child == step->loadingLabel() || child->inherits("AnimatedImageView"));
             return qobject_cast<PlacedLabel *>(step->loadingLabel());
         },
         [](const PlacedLabel *l) {
             // The picture, 40 x 40, centred on the step's (187.5, 301.5): its foot at 321.5.
             const QWidget *picture = nullptr;
             for (QWidget *sibling : l->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                 if (sibling->inherits("AnimatedImageView") && sibling->isVisible())
                     picture = sibling;
             EXPECT_NE(picture, nullptr);
             if (picture) {
                 EXPECT_EQ(ExactPlacement::frame(picture), QRectF(167.5, 281.5, 40, 40));
             }
             return 321.5 + 21.5;
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlacedLabel *label = c.reach();
        ASSERT_NE(label, nullptr) << "a placed label";
        // What lies under the text has faded away by now; the text itself is drawn at full strength.
        for (QWidget *v = label; v && v != this->window.get(); v = v->parentWidget())
            ViewAlpha::setAlpha(v, 1);
        const qreal top = c.top(label);
        EXPECT_EQ(label->frame().top(), top);
        if (c.wholePoint)
            EXPECT_EQ(top, std::floor(top)) << "the place is a whole point";
        else
            EXPECT_NE(top, std::floor(top)) << "the place is a half point";

        // The window as drawn, in the label's area.
        const QImage window = Screenshot::render(this->window.get());
        const QPoint origin = device(label, {0, 0});
        const QRect area(origin, label->size() * 2);
        const int inked = InkExtent::rows(window, area).first;

        // The same text drawn alone from its half point, and from the whole point above it.
        auto firstRowFrom = [&](qreal y) {
            QImage ref(label->size() * 2, QImage::Format_ARGB32);
            ref.setDevicePixelRatio(2);
            ref.fill(kWhite);
            QPainter p(&ref);
            p.setRenderHint(QPainter::Antialiasing);
            const QRectF box(label->frame().left() - label->x(), y - label->y(), label->frame().width(),
                             label->frame().height());
            label->runs().draw(&p, box, label->alignment(), 1);
            p.end();
            return InkExtent::rows(ref, ref.rect()).first;
        };
        ASSERT_GE(inked, 0) << "the text is inked";
        EXPECT_EQ(inked, firstRowFrom(top));
        if (c.wholePoint)
            EXPECT_EQ(inked + 2, firstRowFrom(top + 1)) << "not from the whole point below";
        else
            EXPECT_EQ(inked, firstRowFrom(std::floor(top)) + 1) << "not from the whole point above";
        delete owned;
        owned = nullptr;
        this->window.reset();
        flushDeletes();
    }
}

} // namespace

// The intro's back item, inset by 15 on its left only, draws its picture 7.5 points (15 device
// pixels) left of where a plain back item of the same face draws it; the face, where it is tapped,
// keeps its place. Read from the window at ratio 2.
TEST_F(WizardDrawingTest, TheIntroBackItemDrawsItsPictureHalfItsInsetLeftAndKeepsTheFace)
{
    openWizard();
    auto *back = qobject_cast<BarButtonItem *>(wizard->backButton());
    ASSERT_NE(back, nullptr);
    const QImage image = shoot(QStringLiteral("wizard_intro_back_item"));

    // The wizard's item in the window: the face at its place in the bar, the picture inked from there.
    const QRect face = back->faceRect();
    const QPoint faceOrigin = back->mapTo(window.get(), face.topLeft()) * 2;
    const QColor bar = image.pixelColor(faceOrigin + QPoint(face.width() * 2 - 1, 0));
    // From up to 10 points left of the face (where the picture moved to) to its right edge.
    const int lead = std::min(20, faceOrigin.x());
    const QRect area(faceOrigin.x() - lead, faceOrigin.y(), face.width() * 2 + lead, face.height() * 2);
    const auto columns = InkExtent::columns(image, area, bar);
    const auto rows = InkExtent::rows(image, area, bar);

    // A plain back item over the same bar: the picture where the face alone would put it.
    BarButtonItem plain(QStringLiteral("icon_back@2x"), QStringLiteral("back"));
    plain.resize(plain.sizeHint());
    EXPECT_EQ(face.size(), plain.rect().size()) << "the same face as a plain item";
    const QImage alone = InkExtent::alone(&plain, bar);
    const auto plainColumns = InkExtent::columns(alone, alone.rect(), bar);
    const auto plainRows = InkExtent::rows(alone, alone.rect(), bar);
    ASSERT_GE(plainColumns.first, 0);
    struct Case
    {
        const char *what;
        int got;
        int expected;
    } cases[] = {
        {"the picture's first column, 15 device pixels left", columns.first - lead, plainColumns.first - 15},
        {"the picture's last column", columns.second - lead, plainColumns.second - 15},
        {"the picture's first row", rows.first, plainRows.first},
        {"the picture's last row", rows.second, plainRows.second},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    // A tap beside the face, on the moved picture, does nothing; one on the face leaves the wizard.
    if (face.left() > 0) {
        QTest::mouseClick(back, Qt::LeftButton, {}, QPoint(face.left() - 1, back->height() / 2));
        settle();
        EXPECT_TRUE(wizardShown());
    }
    QTest::mouseClick(back, Qt::LeftButton, {}, face.center());
    EXPECT_TRUE(TestUtil::waitUntil([&] { return !wizardShown(); }));
}
