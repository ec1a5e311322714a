#include "RecommendFixture.h"

#include "Screenshot.h"

#include "Controller/V3/RecommendCardCells.h"
#include "Controller/V3/RecommendCardRuns.h"
#include "Controller/V3/RecommendCardView.h"
#include "Controller/V3/RecommendSchMajorViewController.h"
#include "Model/SchoolInfo.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "View/RecommendCellText.h"
#include "ui/AttributedLabel.h"
#include "ui/ChipLabel.h"
#include "ui/Images.h"
#include "ui/PlainLabel.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/SegmentedControl.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QAccessible>
#include <QBuffer>
#include <QJsonArray>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QColor kGrey(181, 181, 181);
const QColor kBlue(0, 175, 240);
const QColor kAccentGrey(158, 158, 174);

// One stretch of a drawn line: its text and the face, size and colour it is drawn in.
struct Piece
{
    const char *text;
    const char *face;
    int size;
    QColor color;
};

// A line of a row as the row draws it: the label, the row it sits in and its pieces, in order.
struct RunsCase
{
    const char *what;
    const char *label;
    int row;
    std::vector<Piece> pieces;
};

constexpr const char *kMedium = "STHeitiSC-Medium";
constexpr const char *kLatin = "HelveticaNeue-Medium";

class RecommendCardDrawingTest : public RecommendScreenTest
{
protected:
    void openSchools(const QJsonArray &list)
    {
        setProfile();
        reply(ok({{"sch_total", int(list.size())}, {"major_total", 0}, {"sch_list", list}}));
        lists = new RecommendSchMajorViewController;
        nav->pushViewController(lists, false);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return lists->leftDataList && lists->leftDataList->size() == list.size(); }));
        idle();
        settle();
    }
    void openMajors(const QJsonArray &list, const QJsonArray &schools = {school(1, 0.2, "计算机科学与技术", 3)})
    {
        openSchools(schools);
        reply(ok({{"major_list", list}}));
        lists->selectRight();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return lists->rightDataList && lists->rightDataList->size() == list.size(); }));
        idle();
        settle();
    }

    static QJsonObject school(int rank, double salaryRatio, const QString &match, int matchCount)
    {
        return {{"sch_id", "1"},          {"sch_name", QStringLiteral("学校")}, {"sch_loc", QStringLiteral("北京")},
                {"difficult_level", "wen"}, {"safe_ratio", 0.5},               {"toudang_score", 601},
                {"toudang_year", 2017},   {"sch_rank_index", rank},           {"salary_ratio", salaryRatio},
                {"match_major_name", match}, {"match_major_cnt", matchCount}};
    }
    static QJsonObject major(int salary5, const QString &match, int matchCount)
    {
        return {{"major_id", "2"},         {"major_name", QStringLiteral("专业")}, {"major_cate", QStringLiteral("工学")},
                {"major_second_cate", QStringLiteral("计算机类")}, {"salary5", salary5},
                {"job_second_cate", QStringLiteral("软件开发")}, {"match_sch_name", match}, {"match_sch_cnt", matchCount}};
    }

    // Each character of the line is drawn in its piece's face, size and colour.
    static void expectPieces(const AttributedString &drawn, const std::vector<Piece> &pieces)
    {
        QString whole;
        for (const Piece &p : pieces)
            whole += QString::fromUtf8(p.text);
        ASSERT_EQ(drawn.string(), whole);
        int at = 0;
        for (const Piece &p : pieces) {
            const QFont expected = Fonts::fontWithName(QString::fromLatin1(p.face), p.size);
            for (const QChar c : QString::fromUtf8(p.text)) {
                SCOPED_TRACE(QStringLiteral("character %1 '%2' of \"%3\"").arg(at).arg(c).arg(whole).toStdString());
                const QFont font = drawn.fontAt(at);
                EXPECT_EQ(font.family(), expected.family());
                EXPECT_EQ(font.weight(), expected.weight());
                EXPECT_EQ(font.pixelSize(), p.size);
                EXPECT_EQ(drawn.colorAt(at), p.color);
                ++at;
            }
        }
    }

    // The card a row paints its parts on.
    static RecommendCardView *cardOf(QWidget *row)
    {
        auto *card = row ? row->findChild<RecommendCardView *>() : nullptr;
        EXPECT_NE(card, nullptr);
        return card;
    }

    // What a screen reader reads for each painted item of the card, in order.
    static QStringList spokenItems(RecommendCardView *card)
    {
        QStringList out;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(card);
        for (int i = 0; face && i < face->childCount(); ++i)
            out << face->child(i)->text(QAccessible::Name);
        return out;
    }

    // A row of a list as the table shows it.
    TableViewCell *visibleRow(TableView *table, int row)
    {
        table->scrollToRow({0, row}, TableView::ScrollPosition::Top);
        settle();
        return table->cellForRow({0, row});
    }

    QPointer<RecommendSchMajorViewController> lists;
};

TEST_F(RecommendCardDrawingTest, SchoolRowLinesAreDrawnInTheirRuns)
{
    const QString ranking = Strings::localized("recommend_schmaj_ranking");
    ASSERT_EQ(ranking.size(), 4); // the number follows the caption and a space, at index 5
    const QString longMatch = QStringLiteral("计算机科学与技术、软件工程、网络工程、信息安全、物联网工程、数据科学与大数据技术");
    openSchools({school(12, 0.125, QStringLiteral("计算机科学与技术"), 3), school(0, 0, QStringLiteral("法学"), 1),
                 school(1, 0.2, longMatch, 6)});

    const std::vector<RunsCase> cases = {
        {"a ranking", "rankingText", 0, {{"综合排名 ", kMedium, 12, kGrey}, {"12", kLatin, 14, kBlue}}},
        {"no ranking", "rankingText", 1, {{"综合排名 ", kMedium, 12, kGrey}, {"-", kLatin, 14, kBlue}}},
        {"a salary ratio",
         "salaryText",
         0,
         {{"薪资高于平均", kMedium, 12, kGrey}, {"12.5", kLatin, 14, kBlue}, {"%", kLatin, 10, kBlue}}},
        {"no salary ratio", "salaryText", 1, {{"薪资高于平均 ", kMedium, 12, kGrey}, {"-", kMedium, 14, kBlue}}},
        {"matching majors",
         "matchText",
         0,
         {{"匹配专业：", kMedium, 12, kGrey}, {"计算机科学与技术", kMedium, 14, kAccentGrey}, {"等3个", kMedium, 12, kGrey}}},
        {"one matching major",
         "matchText",
         1,
         {{"匹配专业：", kMedium, 12, kGrey}, {"法学", kMedium, 14, kAccentGrey}, {"等1个", kMedium, 12, kGrey}}},
    };
    for (const RunsCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TableViewCell> row(lists->configureSchoolCell(lists->leftTableView(), c.row));
        RecommendCardView *card = cardOf(row.get());
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->hasPart(QString::fromLatin1(c.label)));
        expectPieces(card->partText(QString::fromLatin1(c.label)), c.pieces);
    }

    // Matched majors that run past the card are cut at the tail with an ellipsis in the name's run;
    // a screen reader still reads the whole line.
    std::unique_ptr<TableViewCell> row(lists->configureSchoolCell(lists->leftTableView(), 2));
    RecommendCardView *card = cardOf(row.get());
    ASSERT_NE(card, nullptr);
    const QString full = QStringLiteral("匹配专业：") + longMatch + QStringLiteral("等6个");
    const AttributedString drawn = card->partText(QStringLiteral("matchText"));
    const QRectF box = card->partRect(QStringLiteral("matchText"));
    const int room = lists->leftTableView()->viewport()->width() - int(box.x());
    EXPECT_TRUE(drawn.string().endsWith(QChar(0x2026))) << qPrintable(drawn.string());
    EXPECT_TRUE(full.startsWith(drawn.string().chopped(1)));
    EXPECT_LE(drawn.sizeForWidth(0).width(), room);
    EXPECT_LE(box.toAlignedRect().right() + 1, lists->leftTableView()->viewport()->width());
    const QFont nameFont = Fonts::fontWithName(QString::fromLatin1(kMedium), 14);
    EXPECT_EQ(drawn.fontAt(drawn.length() - 1).pixelSize(), nameFont.pixelSize());
    EXPECT_EQ(drawn.colorAt(drawn.length() - 1), kAccentGrey);
    EXPECT_EQ(card->partSpoken(QStringLiteral("matchText")), full);
    // Screen readers reach every line of the card, the matched majors whole.
    EXPECT_EQ(spokenItems(card),
              QStringList({QStringLiteral("学校"), QStringLiteral("北京"), card->partText(QStringLiteral("scoreLine")).string(),
                           card->partText(QStringLiteral("rankingText")).string(),
                           card->partText(QStringLiteral("salaryText")).string(), full}));
}

TEST_F(RecommendCardDrawingTest, MajorRowLinesAreDrawnInTheirRuns)
{
    openMajors({major(9000, QStringLiteral("浙江大学"), 2), major(0, QStringLiteral("浙江大学"), 0)});

    const std::vector<RunsCase> cases = {
        {"a salary",
         "salary5Text",
         0,
         {{"毕业五年平均月薪", kMedium, 12, kGrey}, {"￥", kMedium, 12, kBlue}, {"9000", kMedium, 16, kBlue}}},
        {"no salary",
         "salary5Text",
         1,
         {{"毕业五年平均月薪", kMedium, 12, kGrey}, {"￥", kMedium, 12, kBlue}, {"-", kMedium, 16, kBlue}}},
        {"matching schools",
         "matchText",
         0,
         {{"开设院校：", kMedium, 12, kGrey}, {"浙江大学", kMedium, 14, kAccentGrey}, {"等2所", kMedium, 12, kGrey}}},
        {"no matching school", "matchText", 1, {{"暂无匹配的院校", kMedium, 12, kGrey}}},
    };
    for (const RunsCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TableViewCell> row(lists->configureMajorCell(lists->rightTableView(), c.row));
        RecommendCardView *card = cardOf(row.get());
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->hasPart(QString::fromLatin1(c.label)));
        expectPieces(card->partText(QString::fromLatin1(c.label)), c.pieces);
    }
    // Screen readers reach the major's lines through its card.
    std::unique_ptr<TableViewCell> row(lists->configureMajorCell(lists->rightTableView(), 0));
    const QStringList spoken = spokenItems(cardOf(row.get()));
    for (const char *line : {"专业", "工学 - 计算机类", "开设院校：浙江大学等2所"})
        EXPECT_TRUE(spoken.contains(QString::fromUtf8(line))) << line << " in " << spoken.join(" | ").toStdString();
}

// What a row centres on another line keeps the place its centring gives, half points included: the
// school's location on its name and its matched majors in the 36-point strip under the separator; the
// major's category on its name, the salary icon's centre level with the salary's, the career icon 12
// under it with its caption at its top, the career tag centred on the caption and the matched schools
// in the strip under 110.
TEST_F(RecommendCardDrawingTest, CentredLinesKeepTheHalfPointsTheirCentringGives)
{
    openMajors({major(9000, QStringLiteral("浙江大学"), 2)});
    std::unique_ptr<TableViewCell> schoolRow(lists->configureSchoolCell(lists->leftTableView(), 0));
    std::unique_ptr<TableViewCell> majorRow(lists->configureMajorCell(lists->rightTableView(), 0));
    // A part painted on the card, or the widget of that name (the career tag stays a chip of its own).
    auto frameOf = [](QWidget *row, const char *name) {
        const QString n = QString::fromLatin1(name);
        if (auto *card = row->findChild<RecommendCardView *>(); card && card->hasPart(n))
            return card->partRect(n).translated(card->pos());
        QWidget *v = row->findChild<QWidget *>(n);
        EXPECT_NE(v, nullptr) << name;
        return v ? ExactPlacement::frame(v) : QRectF();
    };
    auto middleOf = [&](QWidget *row, const char *name) { return frameOf(row, name).center().y(); };
    const qreal money = frameOf(majorRow.get(), "money_icon36X").bottom();
    const QRectF caption = frameOf(majorRow.get(), "careerCaption");
    const struct
    {
        const char *what;
        qreal at;
        qreal expected;
    } cases[] = {
        {"location on the school's name", middleOf(schoolRow.get(), "schoolLocation"), middleOf(schoolRow.get(), "schoolName")},
        {"matched majors in their strip", middleOf(schoolRow.get(), "matchText"), 146 - 18},
        {"category on the major's name", middleOf(majorRow.get(), "majorCategory"), middleOf(majorRow.get(), "majorName")},
        {"salary icon level with the salary", middleOf(majorRow.get(), "money_icon36X"), middleOf(majorRow.get(), "salary5Text")},
        {"career icon 12 under it", frameOf(majorRow.get(), "tie_icon36X").top(), money + 12},
        {"caption at the career icon's top", caption.top(), money + 12},
        {"tag on the caption", middleOf(majorRow.get(), "careerTag"), caption.center().y()},
        {"matched schools in their strip", middleOf(majorRow.get(), "matchText"), 110 + 18},
    };
    bool anyBetween = false;
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(c.at, c.expected) << c.what;
    for (const char *name : {"schoolLocation", "matchText"})
        anyBetween = anyBetween || frameOf(schoolRow.get(), name).top() != std::floor(frameOf(schoolRow.get(), name).top());
    for (const char *name : {"majorCategory", "money_icon36X", "careerTag", "matchText"})
        anyBetween = anyBetween || frameOf(majorRow.get(), name).top() != std::floor(frameOf(majorRow.get(), name).top());
    EXPECT_TRUE(anyBetween) << "some of them lie on half points";
}

// A school whose name takes two lines has a card 20 points taller (166 in a row of 171), its name's
// box two lines high and its match strip at the taller card's foot; a name on one line keeps 146 in 151.
TEST_F(RecommendCardDrawingTest, ASchoolNameOfTwoLinesMakesItsCardTaller)
{
    QJsonObject longName = school(2, 0.2, QStringLiteral("法学"), 2);
    longName["sch_name"] = QStringLiteral("中国人民解放军国防科技大学信息通信学院研究生院分院");
    openSchools({school(1, 0.2, QStringLiteral("法学"), 2), longName});
    const struct
    {
        const char *what;
        int row;
        int rowHeight;
        int cardHeight;
    } cases[] = {{"one line", 0, 151, 146}, {"two lines", 1, 171, 166}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TableViewCell *row = visibleRow(lists->leftTableView(), c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->height(), c.rowHeight);
        RecommendCardView *card = cardOf(row);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->height(), c.cardHeight);
        EXPECT_EQ(card->separatorRect().top(), c.cardHeight - 36);
        const QRectF match = card->partRect(QStringLiteral("matchText"));
        EXPECT_DOUBLE_EQ(match.center().y(), c.cardHeight - 18);
        const qreal lineHeight = QFontMetrics(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18)).height();
        EXPECT_EQ(card->partRect(QStringLiteral("schoolName")).height() > 1.5 * lineHeight, c.cardHeight == 166);
    }
}

// Whether a name takes two lines is the shaped name's width against the room beside the logo, for
// every kind of name and at every list width, the widths just either side of the name's own included:
// kerned Latin, ligatures, full-width forms, punctuation from another face, marks and a joining script.
TEST(SchoolNameWidthTest, ANameIsWideExactlyWhenItsShapedWidthPassesTheRoom)
{
    const QFontMetricsF fm(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18));
    const QString names[] = {
        QStringLiteral("法学院"),
        QStringLiteral("中国人民解放军国防科技大学"),
        QStringLiteral("AVAVAVAVAV Wavy Yacht To Tea"),
        QStringLiteral("office affluent fjord finals"),
        QStringLiteral("北京大学（Peking University）"),
        QStringLiteral("ＡＢＣ大学・《研究院》，第一分院"),
        QStringLiteral("Cafe\u0301 Ecole\u0300 de\u0301 Lyon"),
        QStringLiteral("جامعة القاهرة الدولية"),
        QString(),
    };
    for (const QString &name : names) {
        SchoolInfo school;
        school.schName = name;
        const qreal shaped = fm.horizontalAdvance(name);
        for (const qreal delta : {-60.0, -18.0, -1.0, -0.25, 0.0, 0.25, 1.0, 18.0, 60.0}) {
            const qreal listWidth = shaped + 151.5 + delta;
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(name).arg(delta).toStdString());
            EXPECT_EQ(RecommendCardCells::isWideSchoolName(school, listWidth), shaped > listWidth - 151.5);
        }
    }
}

// The personality banner in the major list is the picture scaled to the row as a label scaling its
// contents scaled it (the same pixels), scaled once and kept: rows made again show the same picture.
TEST_F(RecommendCardDrawingTest, ThePersonalityBannerIsScaledOnceToItsRow)
{
    QJsonArray majors;
    for (int i = 0; i < 4; ++i)
        majors.append(major(9000, QStringLiteral("浙江大学"), 2));
    openMajors(majors);
    auto bannerIn = [&] {
        TableViewCell *row = visibleRow(lists->rightTableView(), 3);
        EXPECT_NE(row, nullptr);
        return row ? row->findChild<QLabel *>(QStringLiteral("personalityBannerPicture")) : nullptr;
    };
    QLabel *banner = bannerIn();
    ASSERT_NE(banner, nullptr);
    ASSERT_GT(banner->height(), 5);
    const qreal ratio = banner->devicePixelRatio();
    EXPECT_EQ(banner->pixmap().size(), banner->size() * ratio);

    // Beside it, a label that scales the whole picture to its contents, as the row had before.
    auto *scaling = new QLabel(banner->parentWidget());
    scaling->setScaledContents(true);
    scaling->setPixmap(Images::named(QStringLiteral("MBTI_banner")));
    scaling->setGeometry(banner->geometry());
    const QImage expected = Screenshot::render(scaling);
    delete scaling;
    const QImage drawn = Screenshot::render(banner);
    ASSERT_EQ(drawn.size(), expected.size());
    int differ = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            differ += drawn.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differ, 0);

    const qint64 picture = banner->pixmap().cacheKey();
    lists->rightTableView()->reloadData();
    settle();
    QLabel *again = bannerIn();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pixmap().cacheKey(), picture);
}

// A device pixel of a row drawn at the phone's ratio (2), given in device pixels from the row's corner.
struct PixelCase
{
    const char *what;
    bool major;
    bool fromRight; // x counted from the right edge (0: the last pixel)
    int x;
    int y;
    QColor color;
};

TEST_F(RecommendCardDrawingTest, CardBordersAndSeparatorsAreOneDevicePixelWide)
{
    const QColor border(238, 238, 238), line(220, 220, 220), white(Qt::white);
    // The card is 146 points high (292 pixels); its separator lies at 110 points (pixel row 220).
    const std::vector<PixelCase> cases = {
        {"school: left border", false, false, 0, 150, border},
        {"school: inside the left border", false, false, 1, 150, white},
        {"school: top border", false, false, 300, 0, border},
        {"school: under the top border", false, false, 300, 1, white},
        {"school: right border", false, true, 0, 150, border},
        {"school: inside the right border", false, true, 1, 150, white},
        {"school: bottom border", false, false, 300, 291, border},
        {"school: above the bottom border", false, false, 300, 290, white},
        {"school: separator", false, false, 300, 220, line},
        {"school: above the separator", false, false, 300, 219, white},
        {"school: under the separator", false, false, 300, 221, white},
        {"school: separator starts at 48 points", false, false, 96, 220, line},
        {"school: nothing left of it", false, false, 95, 220, white},
        {"school: separator runs to the card's edge", false, true, 1, 220, line},
        {"major: left border", true, false, 0, 150, border},
        {"major: inside the left border", true, false, 1, 150, white},
        {"major: right border", true, true, 0, 150, border},
        {"major: bottom border", true, false, 300, 291, border},
        {"major: above the bottom border", true, false, 300, 290, white},
        {"major: separator", true, false, 300, 220, line},
        {"major: above the separator", true, false, 300, 219, white},
        {"major: under the separator", true, false, 300, 221, white},
        {"major: separator starts at 10 points", true, false, 20, 220, line},
        {"major: nothing left of it", true, false, 19, 220, white},
        {"major: separator stops 10 points from the edge", true, true, 20, 220, line},
        {"major: nothing right of it", true, true, 19, 220, white},
    };
    openMajors({major(9000, QStringLiteral("浙江大学"), 2), major(8000, QStringLiteral("浙江大学"), 2)});
    TableViewCell *majorRow = visibleRow(lists->rightTableView(), 0);
    ASSERT_NE(majorRow, nullptr);
    const QImage majorImage = Screenshot::render(majorRow);
    lists->selectLeft();
    settle();
    TableViewCell *schoolRow = visibleRow(lists->leftTableView(), 0);
    ASSERT_NE(schoolRow, nullptr);
    const QImage schoolImage = Screenshot::render(schoolRow);
    ASSERT_EQ(schoolImage.height(), 2 * 151);
    ASSERT_EQ(majorImage.height(), 2 * 151);
    for (const PixelCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage &image = c.major ? majorImage : schoolImage;
        const int x = c.fromRight ? image.width() - 1 - c.x : c.x;
        EXPECT_EQ(image.pixelColor(x, c.y), c.color);
    }
}

struct StripCase
{
    const char *what;
    bool majorTab;
    int pointsFromTop; // the line's point row below the tab strip's top
};

TEST_F(RecommendCardDrawingTest, TheTabStripAndTheBandEndInAHairline)
{
    const std::vector<StripCase> cases = {
        {"under the tab strip, school tab", false, 37},
        {"under the menu band, school tab", false, 75},
        {"under the tab strip, major tab", true, 37},
        {"under the sort buttons, major tab", true, 75},
    };
    openMajors({major(9000, QStringLiteral("浙江大学"), 2)});
    for (const bool majorTab : {false, true}) {
        majorTab ? lists->selectRight() : lists->selectLeft();
        settle();
        const QImage shot = Screenshot::render(window.get());
        const QPoint top = lists->switchControl()->parentWidget()->mapTo(window.get(), QPoint(0, 0));
        for (const StripCase &c : cases) {
            if (c.majorTab != majorTab)
                continue;
            SCOPED_TRACE(c.what);
            const int lineRow = 2 * (top.y() + c.pointsFromTop) + 1;
            // Left, middle (clear of the menu's column divider) and right.
            for (const int x : {2, 200, 748}) {
                EXPECT_EQ(shot.pixelColor(x, lineRow), QColor(220, 220, 220)) << "x " << x;
                EXPECT_EQ(shot.pixelColor(x, lineRow - 1), QColor(Qt::white)) << "x " << x;
            }
        }
    }
}

TEST_F(RecommendCardDrawingTest, TheSchoolLogoIsDrawnRound)
{
    QImage square(88, 88, QImage::Format_RGB32);
    square.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    server.setReply(QStringLiteral("/logo.png"), FakeServer::Reply::text(png, "image/png"));
    QJsonObject withLogo = school(3, 0.2, QStringLiteral("法学"), 2);
    withLogo["sch_logo"] = QString(server.baseUrl() + QStringLiteral("logo.png"));
    openSchools({withLogo});
    auto *logo = lists->leftTableView()->cellForRow({0, 0})->findChild<QLabel *>("schoolLogo");
    ASSERT_NE(logo, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !logo->pixmap().isNull(); }));
    settle();
    const QImage row = Screenshot::render(lists->leftTableView()->cellForRow({0, 0}));
    // The logo's 44-point square stands at (4, 12): red at its centre, the white card at its corners.
    EXPECT_EQ(row.pixelColor(2 * 26, 2 * 34), QColor(Qt::red));
    for (const QPoint corner : {QPoint(5, 13), QPoint(46, 13), QPoint(5, 54), QPoint(46, 54)})
        EXPECT_EQ(row.pixelColor(corner * 2), QColor(Qt::white)) << corner.x() << "," << corner.y();
}

TEST_F(RecommendCardDrawingTest, TheFirstCardStandsEightPointsBelowTheBandAndScrollsAway)
{
    QJsonArray schools, majors;
    for (int i = 0; i < 6; ++i) {
        schools.append(school(i, 0.2, QStringLiteral("法学"), 2));
        majors.append(major(9000, QStringLiteral("浙江大学"), 2));
    }
    openMajors(majors, schools);
    const QColor grey(246, 246, 246), border(238, 238, 238);
    for (const bool majorTab : {true, false}) {
        SCOPED_TRACE(majorTab ? "major tab" : "school tab");
        majorTab ? lists->selectRight() : lists->selectLeft();
        settle();
        TableView *table = majorTab ? lists->rightTableView() : lists->leftTableView();
        const QImage shot = Screenshot::render(window.get());
        const int listTop = table->viewport()->mapTo(window.get(), QPoint(0, 0)).y();
        const int x = 2 * (table->viewport()->mapTo(window.get(), QPoint(0, 0)).x() + 100);
        EXPECT_EQ(shot.pixelColor(x, 2 * listTop), grey);
        EXPECT_EQ(shot.pixelColor(x, 2 * (listTop + 8) - 1), grey);
        EXPECT_EQ(shot.pixelColor(x, 2 * (listTop + 8)), border);

        table->setContentOffset(8);
        settle();
        EXPECT_EQ(Screenshot::render(window.get()).pixelColor(x, 2 * listTop), border);
        table->setContentOffset(0);
        settle();
    }
}

// Each list lies 5.5 in from its page's sides, 11 narrower than the page: a card's half-point border
// is the device pixel on the inside of each of those edges, the page's grey the one outside, on both
// tabs. The rows keep their whole-point geometry inside the list, so taps and screen-reader rectangles
// stay where they were.
TEST_F(RecommendCardDrawingTest, TheListsLieFiveAndAHalfInFromTheirPagesSides)
{
    openMajors({major(9000, QStringLiteral("浙江大学"), 2)});
    const QColor grey(246, 246, 246), border(238, 238, 238), white(Qt::white);
    struct Edge
    {
        const char *what;
        qreal outside, onBorder, inside; // in the page's points: the device pixel whose corner lies there
    };
    for (const bool majorTab : {false, true}) {
        SCOPED_TRACE(majorTab ? "major tab" : "school tab");
        majorTab ? lists->selectRight() : lists->selectLeft();
        settle();
        TableView *table = majorTab ? lists->rightTableView() : lists->leftTableView();
        QWidget *page = table->parentWidget();
        const qreal w = page->width();
        EXPECT_EQ(table->geometry(), QRect(5, 0, int(w) - 11, page->height())) << "taps and rectangles on whole points";
        EXPECT_EQ(table->viewport()->width(), w - 11) << "the rows are laid out as wide as the list";
        QWidget *row = table->cellForRow({0, 0});
        ASSERT_NE(row, nullptr);
        const QImage shot = Screenshot::render(window.get());
        const QPoint origin = page->mapTo(window.get(), QPoint(0, 0));
        const qreal y = row->mapTo(page, QPoint(0, 0)).y() + 100; // clear of the card's corners and separator
        const Edge edges[] = {{"left", 5, 5.5, 6}, {"right", w - 5.5, w - 6, w - 6.5}};
        auto pixel = [&](qreal x) { return shot.pixelColor(qRound(2 * (origin.x() + x)), qRound(2 * (origin.y() + y))); };
        for (const Edge &e : edges) {
            SCOPED_TRACE(e.what);
            EXPECT_EQ(pixel(e.outside), grey);
            EXPECT_EQ(pixel(e.onBorder), border);
            EXPECT_EQ(pixel(e.inside), white);
        }
    }
}

} // namespace

// The tab switch lies 7.5 in from the strip's sides and 4.5 down, 29 high: its 1-point rim starts on
// those half points at ratio 2 (one device pixel of white outside it, the tint inside), on both tabs;
// the chosen segment is filled with the tint, the other white. Its segments stay buttons.
TEST_F(RecommendCardDrawingTest, TheTabSwitchIsDrawnAtItsHalfPointFrame)
{
    openMajors({major(9000, QStringLiteral("浙江大学"), 2)});
    SegmentedControl *control = lists->switchControl();
    QWidget *strip = control->parentWidget();
    const qreal w = strip->width();
    EXPECT_EQ(control->frame(), QRectF(7.5, 4.5, w - 15, 29));
    struct Edge
    {
        const char *what;
        QPointF outside; // in the strip's points: the device pixel whose corner lies there
        QPointF inside;
    };
    // Clear of the rounded corners and of the middle divider.
    const qreal left = w / 4, right = 3 * w / 4, mid = 4.5 + 14.5;
    const Edge edges[] = {
        {"left rim", {7, mid}, {7.5, mid}},
        {"top rim over the first segment", {left, 4}, {left, 4.5}},
        {"top rim over the second segment", {right, 4}, {right, 4.5}},
        {"bottom rim", {left, 33.5}, {left, 33}},
        {"right rim", {w - 7.5, mid}, {w - 8, mid}},
    };
    for (const int chosen : {0, 1}) {
        chosen == 0 ? lists->selectLeft() : lists->selectRight();
        settle();
        ASSERT_EQ(control->selectedSegmentIndex(), chosen);
        const QImage shot = Screenshot::render(window.get());
        const QPoint origin = strip->mapTo(window.get(), QPoint(0, 0));
        auto pixel = [&](QPointF p) { return shot.pixelColor(qRound((origin.x() + p.x()) * 2), qRound((origin.y() + p.y()) * 2)); };
        for (const Edge &e : edges) {
            SCOPED_TRACE(std::string(e.what) + (chosen ? ", major tab" : ", school tab"));
            EXPECT_EQ(pixel(e.outside), QColor(Qt::white));
            EXPECT_EQ(pixel(e.inside), kBlue);
        }
        // Inside the rim (2 device pixels): the chosen segment tinted, the other white.
        EXPECT_EQ(pixel({chosen == 0 ? left : right, 5.5}), kBlue);
        EXPECT_EQ(pixel({chosen == 0 ? right : left, 5.5}), QColor(Qt::white));
    }
    // Still two buttons that take the keyboard, named by their titles, each under its half.
    for (int i = 0; i < 2; ++i) {
        QPushButton *segment = control->segment(i);
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(segment->focusPolicy(), Qt::StrongFocus);
        EXPECT_TRUE(segment->text().startsWith(i == 0 ? QStringLiteral("学校") : QStringLiteral("专业"))) << segment->text().toStdString();
        EXPECT_TRUE(control->segmentFrame(i).contains(QRectF(segment->geometry()).center()));
    }
}

// ---------------------------------------------------------------- painted parts

// A part painted on a card, beside the widget that drew it before: both are made over a plain white
// ground of the same size.
struct PartCase
{
    const char *what;
    std::function<void(QWidget *ground)> widget;
    std::function<void(RecommendCardView *card)> part;
};

QImage inside(const QImage &image)
{
    // Clear of the card's hairline border, the device pixel along each edge.
    return image.copy(1, 1, image.width() - 2, image.height() - 2);
}

// Each part a card paints gives the pixels its own widget gave at that place: a wrapped plain-text
// name, a label sized to its text, words on a half point and words cut at their box, runs sized to
// their text and runs on a half point, a picture label and an image view on a half point, a chip label
// on whole points and moved by half points.
TEST(RecommendCardPartsTest, EachPaintedPartDrawsWhatItsWidgetDrew)
{
    const QFont light18 = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18);
    const QFont medium12 = Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12);
    const QColor dark(57, 57, 74);
    const QString longName = QStringLiteral("中国人民大学附属中学北京校区");
    const QString words = QStringLiteral("工学 - 计算机类");
    const AttributedString salary = RecommendCardRuns::salaryRatio(0.125);
    const AttributedString match =
        RecommendCardRuns::majorMatch(QStringLiteral("计算机科学与技术、软件工程、网络工程"), 6).elided(150);
    const QPixmap badge = Images::named(RecommendCellText::badgeImageName(QStringLiteral("chong")));
    const QPixmap money = Images::named(QStringLiteral("money_icon36X"));
    ASSERT_FALSE(badge.isNull());
    ASSERT_FALSE(money.isNull());
    const QRect nameRect = QFontMetrics(light18).boundingRect(QRect(0, 0, 120, 1000), Qt::TextWordWrap, longName);
    ASSERT_GT(nameRect.height(), QFontMetrics(light18).height()) << "the name wraps";
    const QSizeF wordsSize = RecommendCardCells::labelTextSize(medium12, words);
    const qreal matchHeight = match.sizeForWidth(0, 1).height();

    std::vector<PartCase> cases = {
        {"a wrapped plain-text name",
         [&](QWidget *g) {
             auto *l = new QLabel(g);
             l->setTextFormat(Qt::PlainText);
             l->setWordWrap(true);
             l->setFont(light18);
             PlainLabel::setColor(l, dark);
             l->setText(longName);
             l->setGeometry(20, 6, nameRect.width() + 2, nameRect.height());
         },
         [&](RecommendCardView *c) {
             c->addPlainText("name", longName, light18, dark, QRect(20, 6, nameRect.width() + 2, nameRect.height()),
                             RecommendCardCells::kLabelFlags | Qt::TextWordWrap);
         }},
        {"a label sized to its text",
         [&](QWidget *g) { PlainLabel::sized(g, words, light18, dark)->move(10, 12); },
         [&](RecommendCardView *c) {
             c->addPlainText("name", words, light18, dark,
                             QRect(QPoint(10, 12), RecommendCardCells::labelTextSize(light18, words).toSize()),
                             RecommendCardCells::kLabelFlags);
         }},
        {"words on a half point",
         [&](QWidget *g) {
             auto *l = new PlacedLabel(g);
             l->setFont(medium12);
             l->setTextColor(kGrey);
             l->setPlainText(words);
             l->setFrame(QRectF(QPointF(30, 20.5), wordsSize));
         },
         [&](RecommendCardView *c) {
             c->addRuns("words", AttributedString(words, medium12, kGrey), QRectF(QPointF(30, 20.5), wordsSize), {}, true);
         }},
        {"words cut at their box",
         [&](QWidget *g) {
             auto *l = new PlacedLabel(g);
             l->setFont(medium12);
             l->setTextColor(kGrey);
             l->setPlainText(words);
             l->setFrame(QRectF(30, 20.5, 30.5, wordsSize.height()));
         },
         [&](RecommendCardView *c) {
             c->addRuns("words", AttributedString(words, medium12, kGrey), QRectF(30, 20.5, 30.5, wordsSize.height()), {}, true);
         }},
        {"runs sized to their text",
         [&](QWidget *g) {
             auto *l = new AttributedLabel(g);
             l->setAttributedText(salary);
             l->sizeToFit();
             l->move(30, 40);
         },
         [&](RecommendCardView *c) { c->addRuns("salary", salary, QRectF(QPointF(30, 40), salary.sizeForWidth(0, 1))); }},
        {"runs on a half point",
         [&](QWidget *g) {
             auto *l = new AttributedLabel(g);
             l->setAttributedText(match);
             l->sizeToFit();
             ExactPlacement::place(l, QRectF(20, 30.5, 150, matchHeight));
         },
         [&](RecommendCardView *c) { c->addRuns("match", match, QRectF(20, 30.5, 150, matchHeight)); }},
        {"a picture label",
         [&](QWidget *g) {
             auto *l = new QLabel(g);
             l->setPixmap(badge);
             l->setGeometry(236 - badge.width(), 0, badge.width(), badge.height());
         },
         [&](RecommendCardView *c) {
             c->addLabelPicture("badge", badge, QRect(236 - badge.width(), 0, badge.width(), badge.height()));
         }},
        {"an image view on a half point",
         [&](QWidget *g) { (new ExactImageView(money, g))->setFrame(QRectF(10, 20.5, 18, 18)); },
         [&](RecommendCardView *c) { c->addPicture("money", money, QRectF(10, 20.5, 18, 18)); }},
    };
    // A career tag: a chip label with its rounded fill, on whole points and moved by half points.
    const QFont light12 = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12);
    const QColor tagTextColor(102, 102, 118);
    const QColor tagFill(218, 242, 250);
    const QString tag = QStringLiteral("软件开发");
    const QSize tagText = QFontMetrics(light12).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, tag).size();
    const struct
    {
        const char *what;
        QPointF at;
    } chips[] = {{"a chip on whole points", {40, 30}},
                 {"a chip half a point right and down", {40.5, 30.5}},
                 {"a chip half a point down", {40, 30.5}},
                 {"a chip half a point right", {40.5, 30}}};
    for (const auto &chipCase : chips) {
        const QRectF box(chipCase.at, QSizeF(tagText.width() + 16, tagText.height() + 8));
        cases.push_back({chipCase.what,
                         [=](QWidget *g) {
                             auto *chip = new ChipLabel(g);
                             chip->setFont(light12);
                             chip->setTextColor(tagTextColor);
                             chip->setForegroundRole(QPalette::WindowText);
                             chip->setChip(tagFill, QColor(), 4);
                             chip->setText(tag);
                             ExactPlacement::placeDrawingAt(chip, box);
                         },
                         [=](RecommendCardView *c) { c->addChip("tag", tag, light12, tagTextColor, tagFill, 4, box); }});
    }
    const QSize size(240, 160);
    for (const PartCase &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget ground;
        ground.resize(size);
        ground.setAutoFillBackground(true);
        QPalette white = ground.palette();
        white.setColor(QPalette::Window, Qt::white);
        ground.setPalette(white);
        c.widget(&ground);
        RecommendCardView card;
        card.resize(size);
        c.part(&card);
        const QImage expected = inside(Screenshot::render(&ground));
        const QImage drawn = inside(Screenshot::render(&card));
        bool anything = false;
        for (int y = 0; y < expected.height() && !anything; ++y)
            for (int x = 0; x < expected.width() && !anything; ++x)
                anything = expected.pixelColor(x, y) != QColor(Qt::white);
        ASSERT_TRUE(anything) << "the widget drew something";
        int differ = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                differ += expected.pixel(x, y) != drawn.pixel(x, y);
        EXPECT_EQ(differ, 0);
    }
}

// The natural size a card gives a plain text is the one a plain-text label of it gives itself.
TEST(RecommendCardPartsTest, PlainTextTakesTheSizeItsLabelTook)
{
    const QFont medium12 = Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12);
    const QFont light18 = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18);
    for (const QFont &font : {medium12, light18}) {
        for (const QString &text : {QStringLiteral("北京"), QStringLiteral("工学 - 计算机类"), QStringLiteral("Tab\there"),
                                    QStringLiteral("中国人民大学附属中学北京校区分校与研究生院")}) {
            SCOPED_TRACE(text.toStdString());
            QLabel label;
            label.setTextFormat(Qt::PlainText);
            label.setFont(font);
            label.setText(text);
            EXPECT_EQ(RecommendCardCells::labelTextSize(font, text), QSizeF(label.sizeHint()));
            label.adjustSize();
            EXPECT_EQ(RecommendCardCells::labelTextSize(font, text).toSize(), label.size());
        }
    }
}
