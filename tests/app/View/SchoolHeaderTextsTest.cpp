// The school header's logo, name, tags and ranking, painted by one view: laid out, drawn and read by screen
// readers as the labels (the tags school tag chips) and the button that used to hold them; the rank set
// large, a long name cut to two lines.
#include "Util/ToolsUtil.h"
#include "View/SchoolHeaderTexts.h"
#include "View/TextLines.h"
#include "View/SchoolTagLabel.h"
#include "ui/AttributedLabel.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/PlainLabel.h"
#include <QAccessible>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {

const QColor kHeaderBlue(0, 175, 240);
constexpr int kHeaderWidth = 375;

// The ranking as a flat button drew itself: its picture on the left, its title in its runs after it.
class RankingButton : public QPushButton
{
public:
    RankingButton(const AttributedString &title, QWidget *parent) : QPushButton(parent)
    {
        m_title = new AttributedLabel(this);
        m_title->setAttributedText(title);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const QSize shown = pictureSize();
        m_title->setGeometry(shown.width() + 4, 0, width() - shown.width() - 4, height());
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QSize shown = pictureSize();
        painter.drawPixmap(QRect(0, (height() - shown.height()) / 2, shown.width(), shown.height()),
                           icon().pixmap(iconSize(), devicePixelRatio()));
    }

private:
    QSize pictureSize() const
    {
        const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatio());
        return (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
    }
    AttributedLabel *m_title = nullptr;
};

// A logo with detail for smoothing to show: a gradient with a sharp edge.
QPixmap logoPicture(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, side, side);
    gradient.setColorAt(0, Qt::yellow);
    gradient.setColorAt(1, Qt::darkRed);
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(QRect(side / 3, 0, 9, side), Qt::black);
    return QPixmap::fromImage(image);
}

// The header as it was built of a label for the logo and each text, a tag chip for each tag and a button.
std::unique_ptr<QWidget> headerOfWidgets(const QString &name, const QStringList &tags, const AttributedString &ranking, const QPixmap &logo)
{
    auto header = std::make_unique<QWidget>();
    header->resize(kHeaderWidth, 210);
    auto *logoLabel = new QLabel(header.get());
    logoLabel->setGeometry(20, 70, 80, 80);
    logoLabel->setScaledContents(true);
    logoLabel->setPixmap(logo);
    auto *nameLabel = new QLabel(header.get());
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setWordWrap(true);
    nameLabel->setFont(SchoolHeaderTexts::nameFont());
    PlainLabel::setColor(nameLabel, Qt::white);
    nameLabel->setText(name);
    const QRectF nameRect = ToolsUtil::getTextRect(name, QSizeF(kHeaderWidth - 150, 1e6), nameLabel->font());
    nameLabel->setGeometry(120, 70, kHeaderWidth - 150, int(std::ceil(nameRect.height())));
    int x = 120;
    const int tagY = nameLabel->geometry().bottom() + 1 + 14;
    for (const QString &t : tags) {
        SchoolTagLabel *tag = SchoolTagLabel::initWithFrame(QRect(x, tagY, 0, 20), t, header.get());
        x += tag->width() + 4;
    }
    auto *button = new RankingButton(ranking, header.get());
    button->setFlat(true);
    button->setIcon(QIcon(Images::named(QStringLiteral("rankingwhite_icon"))));
    button->setGeometry(120, tagY + 20 + 18, 150, 20);
    return header;
}

// The view at the logo's place, (20, 70), as the page puts it.
std::unique_ptr<QWidget> headerOfOneView(const QString &name, const QStringList &tags, const AttributedString &ranking, const QPixmap &logo)
{
    auto header = std::make_unique<QWidget>();
    header->resize(kHeaderWidth, 210);
    auto *texts = new SchoolHeaderTexts(header.get());
    texts->move(20, 70);
    texts->setContent(name, tags, ranking, kHeaderWidth);
    texts->setLogo(logo);
    return header;
}

QImage drawn(QWidget *header, qreal ratio)
{
    QImage image((QSizeF(header->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(kHeaderBlue);
    header->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

AttributedString ranking(qint64 rank)
{
    return SchoolHeaderTexts::rankingTitle(QStringLiteral("综合排名"), rank);
}

struct Content
{
    QString name;
    QStringList tags;
    AttributedString ranking;
};

// Names of one and two lines (a longer one is cut, below).
QList<Content> contents()
{
    return {
        {QStringLiteral("北京大学"), {"985", "211", QStringLiteral("综合")}, ranking(2)},
        {QStringLiteral("中国人民解放军国防科技大学"), {QStringLiteral("军事")}, ranking(0)},
        {QStringLiteral("Harbin Institute of Technology & Co"), {"211", QStringLiteral("理工")}, ranking(18)},
    };
}

// The first and last rows (in device pixels) holding a pixel whiter than the header's blue, within
// the columns and rows given; -1 when there is none.
QPair<int, int> whiteRows(const QImage &image, int left, int right, int top, int bottom)
{
    int first = -1;
    int last = -1;
    for (int y = qMax(0, top); y < qMin(bottom, image.height()); ++y)
        for (int x = qMax(0, left); x < qMin(right, image.width()); ++x)
            if (image.pixelColor(x, y).red() > 160) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

} // namespace

TEST(SchoolHeaderTexts, TagsAreAsWideAsTheSchoolTagChipsOfTheirWords)
{
    for (const QString &word : {QStringLiteral("985"), QStringLiteral("211"), QStringLiteral("综合"), QStringLiteral("师范类"), QStringLiteral("W")}) {
        SCOPED_TRACE(word.toStdString());
        std::unique_ptr<SchoolTagLabel> chip(SchoolTagLabel::initWithFrame(QRect(0, 0, 0, 20), word));
        EXPECT_EQ(SchoolHeaderTexts::tagSize(word), chip->size());
    }
    SchoolHeaderTexts texts;
    texts.setContent(QStringLiteral("北京大学"), {"985", "211", QStringLiteral("综合")}, ranking(2), kHeaderWidth);
    const QRectF measured = ToolsUtil::getTextRect(QStringLiteral("综合"), QSizeF(320, 20), Fonts::fontWithName("STHeitiSC-Light", 12));
    EXPECT_EQ(texts.tagRect(2).size(), QSize(int(std::ceil(measured.width())) + 20, 20));
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(texts.tagRect(i).left(), texts.tagRect(i - 1).right() + 1 + 4);
    EXPECT_EQ(texts.rankingRect().top(), texts.tagRect(0).bottom() + 1 + 18);
    EXPECT_TRUE(texts.rect().contains(texts.rankingRect()));
}

TEST(SchoolHeaderTexts, PaintsAsTheLabelsTheTagChipsAndTheButtonItReplaces)
{
    for (const Content &c : contents()) {
        // No logo, one to scale and one already at the square's size (as the loader decodes it).
        for (const QPixmap &logo : {QPixmap(), logoPicture(120), logoPicture(80)}) {
            SCOPED_TRACE(QString(c.name + QStringLiteral(" with a logo of %1").arg(logo.width())).toStdString());
            const auto widgets = headerOfWidgets(c.name, c.tags, c.ranking, logo);
            const auto view = headerOfOneView(c.name, c.tags, c.ranking, logo);
            for (qreal ratio : {1.0, 2.0}) {
                const QImage before = drawn(widgets.get(), ratio);
                const QImage after = drawn(view.get(), ratio);
                EXPECT_EQ(before, after) << "at pixel ratio " << ratio;
            }
        }
    }
}

TEST(SchoolHeaderTexts, ALogoComingAfterTheTextsRepaintsItsSquareToWhatAWholeDrawingShows)
{
    const Content c = contents().first();
    for (qreal ratio : {1.0, 2.0}) {
        const auto late = headerOfOneView(c.name, c.tags, c.ranking, QPixmap());
        QImage image = drawn(late.get(), ratio);
        auto *texts = late->findChild<SchoolHeaderTexts *>();
        ASSERT_TRUE(texts);
        texts->setLogo(logoPicture(120));
        // What the view repaints when its logo comes: the logo's square alone, over what was drawn.
        const QRect square = SchoolHeaderTexts::logoRect().translated(texts->pos());
        late->render(&image, square.topLeft(), QRegion(square), QWidget::DrawChildren);
        const auto whole = headerOfOneView(c.name, c.tags, c.ranking, logoPicture(120));
        EXPECT_EQ(image, drawn(whole.get(), ratio)) << "at pixel ratio " << ratio;
    }
}

TEST(SchoolHeaderTexts, ScreenReadersReadTheNameTheTagsAndTheRankingAsTextsNothingToPress)
{
    SchoolHeaderTexts texts;
    texts.setContent(QStringLiteral("北京大学"), {"985", "211", QStringLiteral("综合")}, ranking(2), kHeaderWidth);
    texts.show();
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(&texts);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->childCount(), 5);
    const QStringList names{QStringLiteral("北京大学"), "985", "211", QStringLiteral("综合"), QStringLiteral("综合排名 2")};
    for (int i = 0; i < 5; ++i) {
        QAccessibleInterface *item = view->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(QAccessible::Name), names.at(i));
        EXPECT_EQ(item->role(), QAccessible::StaticText);
        EXPECT_TRUE(item->actionInterface() == nullptr || item->actionInterface()->actionNames().isEmpty());
        EXPECT_FALSE(item->state().invisible);
    }
    EXPECT_EQ(view->child(4)->rect().size(), QSize(150, 20));
}

TEST(SchoolHeaderTexts, TheRanksDigitsAreALargeRunAndANoRankStaysInTheCaptionsStyle)
{
    const struct { qint64 rank; QString text; QString large; } cases[] = {
        {2, QStringLiteral("综合排名 2"), "2"},
        {118, QStringLiteral("综合排名 118"), "118"},
        {0, QStringLiteral("综合排名 -"), {}},
        {-3, QStringLiteral("综合排名 -"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rank);
        const AttributedString title = ranking(c.rank);
        EXPECT_EQ(title.string(), c.text);
        const int at = c.large.isEmpty() ? int(title.length()) : int(title.string().lastIndexOf(c.large));
        for (int i = 0; i < title.length(); ++i) {
            const QFont font = title.fontAt(i);
            EXPECT_EQ(title.colorAt(i), QColor(Qt::white));
            const bool large = i >= at && i < at + c.large.size();
            EXPECT_EQ(font.pixelSize(), large ? 22 : 12) << i;
            EXPECT_EQ(font.family(), large ? Fonts::latinFamilyName() : Fonts::familyName()) << i;
            EXPECT_EQ(font.weight(), large ? QFont::Medium : QFont::Light) << i;
        }
    }

    // Drawn so: the digits stand taller than the caption's characters, on one baseline with them.
    SchoolHeaderTexts texts;
    texts.setContent(QStringLiteral("北京大学"), {"985"}, ranking(2), kHeaderWidth);
    const QImage image = drawn(&texts, 2.0);
    const QRect rank = texts.rankingRect();
    const int pictureEnd = (rank.x() + 14 + 4) * 2;
    const int captionEnd = pictureEnd + int(QFontMetricsF(SchoolHeaderTexts::rankingFont()).horizontalAdvance(QStringLiteral("综合排名 ")) * 2);
    const int top = (rank.y() - 6) * 2;
    const int bottom = (rank.bottom() + 6) * 2;
    const auto captionInk = whiteRows(image, pictureEnd, captionEnd - 4, top, bottom);
    const auto digitInk = whiteRows(image, captionEnd, (rank.right() + 1) * 2, top, bottom);
    ASSERT_GE(captionInk.first, 0);
    ASSERT_GE(digitInk.first, 0);
    const int captionHeight = captionInk.second - captionInk.first + 1;
    const int digitHeight = digitInk.second - digitInk.first + 1;
    // Digits 22 high stand about 16 tall (32 pixels at ratio 2); the caption's 12, about 11 (22).
    EXPECT_GE(digitHeight, 28) << "the caption's ink is " << captionHeight;
    EXPECT_LE(captionHeight, 25);
    EXPECT_NEAR(digitInk.second, captionInk.second, 3) << "one baseline";
}

TEST(SchoolHeaderTexts, TagsArePaintedAsGreyChipsWithTheirWordsInGreyText)
{
    SchoolHeaderTexts texts;
    texts.setContent(QStringLiteral("北京大学"), {"985", QStringLiteral("综合")}, ranking(2), kHeaderWidth);
    const QImage image = drawn(&texts, 2.0);
    const QColor fill(246, 246, 246);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QRect tag = texts.tagRect(i);
        const QRect px(tag.topLeft() * 2, tag.size() * 2);
        // The chip's own fill inside, just within its edges.
        EXPECT_EQ(image.pixelColor(px.left() + 6, px.center().y()), fill);
        EXPECT_EQ(image.pixelColor(px.center().x(), px.top() + 1), fill);
        // Rounded with a radius of 4 (8 pixels): the corners are the header's, the fill begins within them.
        EXPECT_EQ(image.pixelColor(px.topLeft()), kHeaderBlue);
        EXPECT_EQ(image.pixelColor(px.right(), px.bottom()), kHeaderBlue);
        EXPECT_LT(image.pixelColor(px.left() + 1, px.top() + 1).red(), 60);
        EXPECT_EQ(image.pixelColor(px.left() + 5, px.top() + 5), fill);
        EXPECT_EQ(image.pixelColor(px.left(), px.top() + 9), fill);
        // The word's darkest ink is the chip's text grey, about 10 points in from either side.
        QColor darkest(Qt::white);
        int inkLeft = px.right();
        int inkRight = px.left();
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.hslSaturation() > 60)
                    continue; // the header's blue at the corners
                if (c.lightness() < darkest.lightness())
                    darkest = c;
                if (c.lightness() < 200) {
                    inkLeft = qMin(inkLeft, x);
                    inkRight = qMax(inkRight, x);
                }
            }
        EXPECT_EQ(darkest, QColor(102, 102, 118));
        EXPECT_NEAR(inkLeft - px.left(), px.right() - inkRight, 4);
        EXPECT_GE(inkLeft - px.left(), 16);
    }
    EXPECT_EQ(SchoolTagLabel::tagFont(), Fonts::fontWithName("STHeitiSC-Light", 12));
    EXPECT_EQ(SchoolTagLabel::tagFont().pixelSize(), 12);
}

TEST(SchoolHeaderTexts, ANameOfMoreThanTwoLinesShowsTwoInTheMiddleOfItsWholeBox)
{
    const QString name = QStringLiteral("中国人民解放军国防科技大学与一个很长很长的名字学院");
    const QFont font = SchoolHeaderTexts::nameFont();
    const QRectF measured = ToolsUtil::getTextRect(name, QSizeF(kHeaderWidth - 150, 1e6), font);
    const qreal line = QFontMetricsF(font).lineSpacing();
    ASSERT_GT(measured.height(), 2.5 * line) << "a name of three lines";
    const auto header = headerOfOneView(name, {QStringLiteral("军事")}, ranking(5), QPixmap());
    auto *texts = header->findChild<SchoolHeaderTexts *>();
    // The tags stand 14 under the whole name's box, three lines high.
    EXPECT_EQ(texts->paintedItemRect(0), QRect(100, 0, kHeaderWidth - 150, int(std::ceil(measured.height()))));
    EXPECT_EQ(texts->tagRect(0).top(), int(std::ceil(measured.height())) + 14);
    EXPECT_EQ(texts->paintedItemName(0), name);
    // Two lines are drawn, in the middle of the box.
    const QImage image = drawn(header.get(), 2.0);
    const QRect box = texts->paintedItemRect(0).translated(texts->pos());
    const auto ink = whiteRows(image, box.left() * 2, (box.right() + 1) * 2, 0, (box.bottom() + 1) * 2);
    ASSERT_GE(ink.first, 0);
    EXPECT_LT(ink.second - ink.first, 2 * line * 2);
    EXPECT_GT(ink.second - ink.first, line * 2);
    EXPECT_NEAR((ink.first + ink.second) / 2.0, (box.top() + box.height() / 2.0) * 2, line * 2 / 4);
}

TEST(SchoolHeaderTexts, TagWordsAreLaidOutOnceForEveryHeaderThatShowsThem)
{
    // Tags come from a handful of words that most schools share: the header of each school's page,
    // made anew at every open, draws them from the lines the first header laid out, as they drew.
    const QString word = QStringLiteral("测试类%1").arg(QCoreApplication::applicationPid());
    const Content first{QStringLiteral("北京大学"), {"985", word}, ranking(2)};
    const Content other{QStringLiteral("华东师范大学"), {word}, ranking(7)};
    const quint64 before = TextLines::layoutsMade();
    const auto header = headerOfOneView(first.name, first.tags, first.ranking, QPixmap());
    const QImage firstDrawn = drawn(header.get(), 2.0);
    const quint64 laid = TextLines::layoutsMade();
    EXPECT_GT(laid, before) << "a word no tag showed before is laid out for kept lines";
    const auto again = headerOfOneView(first.name, first.tags, first.ranking, QPixmap());
    EXPECT_EQ(drawn(again.get(), 2.0), firstDrawn);
    EXPECT_EQ(TextLines::layoutsMade(), laid) << "the same header made again laid its name or a tag out again";
    // The other school's name is shown first on its own, so that what its header lays out is its tags'.
    drawn(headerOfOneView(other.name, {}, other.ranking, QPixmap()).get(), 1.0);
    const quint64 named = TextLines::layoutsMade();
    const auto otherHeader = headerOfOneView(other.name, other.tags, other.ranking, QPixmap());
    drawn(otherHeader.get(), 1.0);
    EXPECT_EQ(TextLines::layoutsMade(), named) << "a tag's word was laid out again";
    // What the kept lines draw is what the tag chip draws.
    const auto widgets = headerOfWidgets(other.name, other.tags, other.ranking, QPixmap());
    EXPECT_EQ(drawn(otherHeader.get(), 2.0), drawn(widgets.get(), 2.0));
}

TEST(SchoolHeaderTexts, ANameIsLaidOutOnceForEveryHeaderThatShowsIt)
{
    // Each open of a school's page makes its header anew: the name is drawn from the lines the first
    // header laid out, on the pixels it drew.
    const QString name = QStringLiteral("测试大学%1").arg(QCoreApplication::applicationPid());
    const quint64 before = TextLines::layoutsMade();
    const auto first = headerOfOneView(name, {}, ranking(3), QPixmap());
    const QImage firstDrawn = drawn(first.get(), 2.0);
    EXPECT_EQ(TextLines::layoutsMade(), before + 1) << "the name is laid out for kept lines once";
    const auto again = headerOfOneView(name, {}, ranking(3), QPixmap());
    EXPECT_EQ(drawn(again.get(), 2.0), firstDrawn);
    EXPECT_EQ(TextLines::layoutsMade(), before + 1) << "the name was laid out again";
    const auto widgets = headerOfWidgets(name, {}, ranking(3), QPixmap());
    EXPECT_EQ(firstDrawn, drawn(widgets.get(), 2.0));
}
