// What the slot detail draws: the school row's pictures at their places, its lines in their runs
// (faces, sizes, colours), the logo loaded from the server into its circle, the major cards at their
// half-point places with the arrow picture, and the adjustment row's picture per state.
#include "FormScreenFixture.h"
#include "TestUtil.h"

#include "Controller/Form/ChoiceDetailViewController.h"
#include "Model/SchoolInfo.h"
#include "View/Form/ChoiceDetailAdjustButton.h"
#include "View/Form/ChoiceDetailMajorView.h"
#include "View/Form/FormMajorLinesView.h"
#include "View/Form/PlacedLabel.h"
#include "View/SchoolCardView.h"
#include "ui/ExactPlacement.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/Screen.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

const QColor kGrey(181, 181, 181);
const QColor kBlue(0, 175, 240);

class ChoiceDetailDrawingTest : public FormScreenTest
{
protected:
    ChoiceDetailViewController *openDetail(const QJsonObject &sch, int majorCount = 3)
    {
        QJsonObject answer{{"code", 0},
                           {"data", QJsonObject{{"sch", sch},
                                                {"major_list", QJsonArray{QJsonObject{{"major_id", "080901"},
                                                                                      {"major_name", "计算机科学与技术"},
                                                                                      {"people_cnt", 12}}}}}}};
        server.setReply("/api/get_zy_info", FakeServer::Reply::json(answer));
        auto *detail = new ChoiceDetailViewController;
        detail->schId = QStringLiteral("10001");
        detail->batch = QStringLiteral("bk1");
        detail->majorCount = majorCount;
        detail->majorIds = QStringList{"080901"};
        detail->loadData();
        openPushed(detail);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return detail->schoolView() != nullptr; }));
        return detail;
    }

    static QJsonObject school()
    {
        return QJsonObject{{"sch_name", "北京大学"}, {"sch_loc", "北京"}, {"toudang_score", 650}, {"toudang_year", 2016},
                           {"safe_ratio", 0.35}, {"sch_rank_index", 2}, {"salary_ratio", 0.3}};
    }

    // The runs of a line, character by character: pixel size, boldness, colour.
    static void expectRun(const AttributedString &text, const QString &part, int pixelSize, bool bold, const QColor &colour)
    {
        const int start = int(text.string().indexOf(part));
        ASSERT_GE(start, 0) << part.toStdString() << " in " << text.string().toStdString();
        for (int i = start; i < start + part.size(); ++i) {
            SCOPED_TRACE(text.string().toStdString() + " @" + std::to_string(i));
            EXPECT_EQ(text.fontAt(i).pixelSize(), pixelSize);
            EXPECT_EQ(text.fontAt(i).bold(), bold);
            EXPECT_EQ(text.colorAt(i), colour);
        }
    }
};

TEST_F(ChoiceDetailDrawingTest, SchoolRowDrawsItsPicturesAtTheirPlaces)
{
    auto *detail = openDetail(school());
    SchoolCardView *row = detail->schoolView();
    ASSERT_EQ(row->width(), 375);
    ASSERT_EQ(row->height(), 115);

    EXPECT_EQ(row->rankingIconRect(), QRectF(70, 78, 18, 18));
    EXPECT_EQ(row->salaryIconRect(), QRectF(row->rankingRect().right() + 24, 78, 18, 18));
    EXPECT_DOUBLE_EQ(row->rankingRect().left(), 70 + 18 + 4);
    EXPECT_DOUBLE_EQ(row->salaryRect().left(), row->salaryIconRect().right() + 4);
    // The arrow 13 from the right edge, centred in the row's height.
    const QSizeF arrow = Images::named(QStringLiteral("right_grey")).deviceIndependentSize();
    EXPECT_EQ(row->arrowRect(), QRectF(375 - 13 - arrow.width(), (115 - arrow.height()) / 2, arrow.width(), arrow.height()));
    // Each named picture exists, and is what the row draws there.
    for (const QString &name : {row->rankingIconName(), row->salaryIconName(), row->arrowName()})
        EXPECT_TRUE(Images::exists(name)) << name.toStdString();
    // The row around the drawing paints its white; the drawing lies over the whole of it.
    const QImage drawn = row->parentWidget()->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    const QImage icon = Images::named(row->rankingIconName()).toImage();
    // The middle bar of the ranking picture is blue, where the row shows blue too.
    const QPointF inIcon(18 / 2.0, 18 * 0.75);
    EXPECT_EQ(icon.pixelColor((inIcon * icon.devicePixelRatio()).toPoint()).blue(), 240);
    EXPECT_EQ(drawn.pixelColor(((row->rankingIconRect().topLeft() + inIcon) * ratio).toPoint()).blue(), 240);

    // The name's half-point top is kept; the filing line is centred on y 57.
    EXPECT_DOUBLE_EQ(row->nameRect().top(), 19.5);
    EXPECT_DOUBLE_EQ(row->nameRect().left(), 70);
    EXPECT_DOUBLE_EQ(row->filingRect().center().y(), 57);
    EXPECT_DOUBLE_EQ(row->locationRect().left(), row->nameRect().right() + 14);
    EXPECT_DOUBLE_EQ(row->locationRect().center().y(), row->nameRect().center().y());
}

TEST_F(ChoiceDetailDrawingTest, SchoolRowLinesAreDrawnInTheirRuns)
{
    auto *detail = openDetail(school());
    SchoolCardView *row = detail->schoolView();
    EXPECT_EQ(row->filing().string(), "16年投档线 650    录取概率 35%");
    expectRun(row->filing(), "16年投档线 ", 12, false, kGrey);
    expectRun(row->filing(), "650", 17, true, kBlue);
    expectRun(row->filing(), "    录取概率 ", 12, false, kGrey);
    expectRun(row->filing(), "35%", 16, false, kBlue);
    expectRun(row->name(), "北京大学", 18, false, QColor(57, 57, 74));
    expectRun(row->location(), "北京", 12, false, kGrey);

    // The ranking's figure from the sixth character, the salary's from the seventh up to its per cent.
    EXPECT_EQ(row->ranking().string(), "综合排名 2");
    expectRun(row->ranking(), "综合排名 ", 12, false, kGrey);
    expectRun(row->ranking(), "2", 16, false, kBlue);
    const AttributedString salary = row->salary();
    ASSERT_EQ(salary.string(), "薪资高于平均30%");
    expectRun(salary, "薪资高于平均", 12, false, kGrey);
    expectRun(salary, "30", 16, false, kBlue);
    expectRun(salary, "%", 12, false, kBlue);
}

TEST_F(ChoiceDetailDrawingTest, FiguresWithoutValuesSetTheirDashInBlue)
{
    struct Case
    {
        const char *line;
        AttributedString text;
        const char *blue;
    };
    SchoolInfo none;
    none.toudangYear = 0;
    none.toudangScore = 0;
    none.safeRatio = -1;
    const Case cases[] = {
        {"ranking", SchoolCardView::rankingText(SchoolCardLook::choiceDetail(), 0), "-"},
        {"salary", SchoolCardView::salaryText(SchoolCardLook::choiceDetail(), 0), "-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const int dash = int(c.text.string().lastIndexOf(QLatin1String(c.blue)));
        ASSERT_GE(dash, 0);
        EXPECT_EQ(c.text.fontAt(dash).pixelSize(), 16);
        EXPECT_EQ(c.text.colorAt(dash), kBlue);
        EXPECT_EQ(c.text.colorAt(0), kGrey);
    }
    const AttributedString filing = SchoolCardView::filingText(SchoolCardLook::choiceDetail(), none);
    EXPECT_EQ(filing.string(), "-年投档线 -    录取概率 -");
    // A ratio whose product falls just short in binary shows its whole per cent, as the finder's card does.
    for (const SchoolCardLook &look : {SchoolCardLook::choiceDetail(), SchoolCardLook::findSchool()})
        EXPECT_EQ(SchoolCardView::salaryText(look, 0.57).string(), "薪资高于平均57%");
    EXPECT_EQ(filing.colorAt(int(filing.string().indexOf(" -")) + 1), kBlue);
    EXPECT_EQ(filing.colorAt(filing.length() - 1), kBlue);
}

TEST_F(ChoiceDetailDrawingTest, LogoIsLoadedFromTheServerIntoItsCircle)
{
    ImageLoader::clearMemoryCache();
    server.setReply("/logos/pku.png", FakeServer::Reply::text(TestUtil::pngOf(QColor(200, 30, 40)), "image/png"));
    QJsonObject sch = school();
    sch.insert("sch_logo", server.url("/logos/pku.png").toString());
    auto *detail = openDetail(sch);
    SchoolCardView *row = detail->schoolView();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !row->logo().isNull(); }));
    EXPECT_EQ(row->logoRect(), QRectF(10, 12, 50, 50));
    const QImage drawn = row->parentWidget()->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    // The logo's colour in the middle of the circle, the white row outside it at the square's corner.
    EXPECT_EQ(drawn.pixelColor((QPointF(35, 37) * ratio).toPoint()), QColor(200, 30, 40));
    EXPECT_EQ(drawn.pixelColor((QPointF(11, 13) * ratio).toPoint()), QColor(Qt::white));
}

TEST_F(ChoiceDetailDrawingTest, MajorCardsKeepTheirHalfPointPlacesInBothModes)
{
    auto *detail = openDetail(school());
    ASSERT_EQ(detail->majorViews().size(), 3);
    struct Mode
    {
        bool edit;
        qreal step;
        qreal height;
    };
    for (const Mode mode : {Mode{false, 80.5, 75.5}, Mode{true, 157.5, 152.5}}) {
        if (detail->editFlag() != mode.edit)
            tap(detail->editItem());
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::to_string(i) + (mode.edit ? " editing" : ""));
            ChoiceDetailMajorView *v = detail->majorViews().at(i);
            const QRectF card = v->cardRect().translated(QPointF(v->pos()));
            EXPECT_EQ(card, QRectF(6.5, 115 + mode.step * i + 5.5, 375 - 13, mode.height));
            // Placed through the platform's placement, which the window audit reads.
            EXPECT_EQ(ExactPlacement::frame(v), card);
        }
    }
    // The adjustment card follows the last row.
    ChoiceDetailAdjustButton *adjust = detail->adjustButton();
    EXPECT_EQ(adjust->cardRect().translated(QPointF(adjust->pos())), QRectF(6.5, 115 + 3 * 157.5 + 5.5, 375 - 13, 44.5));
    EXPECT_EQ(ExactPlacement::frame(adjust), QRectF(6.5, 115 + 3 * 157.5 + 5.5, 375 - 13, 44.5));
}

TEST_F(ChoiceDetailDrawingTest, MajorRowsDrawTheArrowPictureOnlyOutsideEditMode)
{
    auto *detail = openDetail(school());
    ChoiceDetailMajorView *filled = detail->majorViews().at(0);
    ChoiceDetailMajorView *empty = detail->majorViews().at(1);
    EXPECT_EQ(filled->arrowName(), "right_grey");
    EXPECT_TRUE(filled->showsArrow());
    EXPECT_FALSE(empty->showsArrow());
    const QSizeF size = Images::named(QStringLiteral("right_grey")).deviceIndependentSize();
    const QRectF card = filled->cardRect();
    EXPECT_EQ(filled->arrowRect(), QRectF(card.right() - 7 - size.width(), card.center().y() - size.height() / 2,
                                          size.width(), size.height()));
    // The drawn arrow's grey stroke lies inside its place, on the white card.
    const QImage drawn = filled->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    bool stroke = false;
    const QRect pixels = QRectF(filled->arrowRect().topLeft() * ratio, filled->arrowRect().size() * ratio).toAlignedRect();
    for (int x = pixels.left(); x <= pixels.right(); ++x)
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            stroke = stroke || drawn.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(stroke);

    tap(detail->editItem());
    EXPECT_FALSE(detail->majorViews().at(0)->showsArrow());
}

TEST_F(ChoiceDetailDrawingTest, AdjustmentRowDrawsThePictureOfItsState)
{
    auto *detail = openDetail(school());
    ASSERT_TRUE(detail->isSelectAdjust);
    ChoiceDetailAdjustButton *adjust = detail->adjustButton();
    const QString names[] = {"volunteer_right_green", "volunteer_right_gray", "volunteer_right_green"};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        adjust = detail->adjustButton();
        EXPECT_EQ(adjust->imageName(), names[step]);
        EXPECT_TRUE(Images::exists(adjust->imageName()));
        // Inside the picture's circle above the tick, as drawn: green filled when chosen, open when not.
        const QImage drawn = adjust->grab().toImage();
        const QPointF inside(adjust->imageRect().center().x(), adjust->imageRect().top() + 5);
        const QColor middle = drawn.pixelColor((inside * drawn.devicePixelRatio()).toPoint());
        if (step == 1)
            EXPECT_EQ(middle, QColor(Qt::white));
        else
            EXPECT_GT(middle.green(), middle.red() + 60);
        EXPECT_DOUBLE_EQ(adjust->titleRect().left(), adjust->imageRect().right() + 11);
        EXPECT_EQ(adjust->accessibleName(), "服从调剂");
        tap(adjust);
        EXPECT_EQ(detail->isSelectAdjust, step == 1);
    }
}

TEST_F(ChoiceDetailDrawingTest, MajorRowTextsArePaintedInTheirRunsAtHalfPoints)
{
    ChoiceDetailViewController *detail = openDetail(school());
    ASSERT_FALSE(detail->majorViews().isEmpty());
    ChoiceDetailMajorView *v = detail->majorViews().at(0);
    ASSERT_TRUE(v->showsMajor());
    const QRectF card = v->cardRect();
    // Places on the half-point card: the title 8.5 / 19.5 in, the name 1 right of it and 17 down,
    // the enrolment and average ending 22.5 inside, the salary 10 under the name, the average
    // bottom-aligned with it.
    const FormMajorLinesView *lines = v->majorLines();
    const QRectF name = lines->lineRect(ChoiceDetailMajorView::NameLine);
    const QRectF people = lines->lineRect(ChoiceDetailMajorView::PeopleLine);
    const QRectF salary = lines->lineRect(ChoiceDetailMajorView::SalaryLine);
    const QRectF score = lines->lineRect(ChoiceDetailMajorView::ScoreLine);
    EXPECT_EQ(v->titleRect().topLeft(), card.topLeft() + QPointF(8.5, 19.5));
    EXPECT_DOUBLE_EQ(name.left(), v->titleRect().right() + 1);
    EXPECT_DOUBLE_EQ(name.top(), card.top() + 17);
    EXPECT_DOUBLE_EQ(people.right(), card.right() - 22.5);
    EXPECT_DOUBLE_EQ(people.top(), card.top() + 20);
    EXPECT_DOUBLE_EQ(salary.top(), name.bottom() + 10);
    EXPECT_DOUBLE_EQ(salary.left(), name.left());
    EXPECT_DOUBLE_EQ(score.right(), card.right() - 22.5);
    EXPECT_DOUBLE_EQ(score.bottom(), salary.bottom());
    // The lines are painted over the whole card, in the card view's own points.
    EXPECT_EQ(lines->geometry(), v->rect());

    // The runs: a light grey label, then blue figures, all 12.
    const QColor labelGrey(184, 184, 203);
    struct Case
    {
        AttributedString runs;
        int grey; // characters in the label's grey
    };
    const Case cases[] = {
        {lines->lineRuns(ChoiceDetailMajorView::PeopleLine), 2},
        {lines->lineRuns(ChoiceDetailMajorView::SalaryLine), 6},
        {ChoiceDetailMajorView::averageRuns(2016, 600), 6},
        {ChoiceDetailMajorView::averageRuns(0, 600), 0},
        {ChoiceDetailMajorView::averageRuns(2016, 0), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.runs.string().toStdString());
        for (int i = 0; i < c.runs.length(); ++i) {
            EXPECT_EQ(c.runs.colorAt(i), i < c.grey ? labelGrey : kBlue) << i;
            EXPECT_EQ(c.runs.fontAt(i).pixelSize(), 12) << i;
        }
    }
    EXPECT_EQ(v->titleRuns().string(), "专业一：");
    EXPECT_EQ(v->titleRuns().colorAt(0), kBlue);
    EXPECT_EQ(v->titleRuns().fontAt(0).pixelSize(), 13);
    const AttributedString nameRuns = lines->lineRuns(ChoiceDetailMajorView::NameLine);
    EXPECT_EQ(nameRuns.string(), "计算机科学与技术");
    EXPECT_EQ(nameRuns.colorAt(0), QColor(57, 57, 74));
    EXPECT_EQ(nameRuns.fontAt(0).pixelSize(), 18);
}

} // namespace
