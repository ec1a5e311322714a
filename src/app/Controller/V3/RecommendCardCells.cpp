#include "RecommendCardCells.h"

#include "Controller/V3/RecommendCardRuns.h"
#include "Controller/V3/RecommendCardView.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "View/CircularPicture.h"
#include "View/RecommendCellText.h"
#include "View/ScaledPictures.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/RichTextLabel.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewBackground.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>

namespace {

const QColor kGreyText(181, 181, 181);
const QColor kDark(57, 57, 74);

// A row's white card with its hairline border, on the grey list background.
RecommendCardView *makeCard(TableViewCell *cell, TableView *table, int cardHeight)
{
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setSeparatorInset(-1);
    ViewBackground::fill(cell, QColor(246, 246, 246));
    auto *card = new RecommendCardView(cell);
    card->setGeometry(0, 0, table->viewport()->width(), cardHeight);
    card->lower();
    return card;
}

// A line's box at its natural size, in whole points from a point, as a label sized to its text.
QRectF naturalBox(const AttributedString &text, const QPointF &at)
{
    return QRectF(at, text.sizeForWidth(0, 1));
}

// Latin, CJK and full-width characters: each keeps its own glyph and advance in a shaped line.
bool hasOwnAdvance(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 && u < 0x300) || (u >= 0x3000 && u < 0xA000) || (u >= 0xFF00 && u < 0xFFF0);
}

// A character's advance in a font, measured once: the names of a list share most of their characters.
qreal ownAdvance(const QFontMetricsF &fm, const QFont &font, QChar c)
{
    static QFont measured;
    static QHash<char16_t, qreal> advances;
    if (font != measured) {
        measured = font;
        advances.clear();
    }
    auto known = advances.constFind(c.unicode());
    if (known == advances.constEnd())
        known = advances.insert(c.unicode(), fm.horizontalAdvance(c));
    return *known;
}

} // namespace

QSizeF RecommendCardCells::labelTextSize(const QFont &font, const QString &text)
{
    // As a plain-text label measures its natural size: the text's box in a 2000-point square, with the
    // label's horizontal alignment.
    return QFontMetrics(font).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs, text).size();
}

bool RecommendCardCells::isWideSchoolName(const SchoolInfo &school, qreal listWidth)
{
    const QFont font = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18);
    const QFontMetricsF fm(font);
    const QString name = school.schName.value_or(QString());
    const qreal room = listWidth - 151.5;
    // Shaping the whole name is the exact measure, and every row's height asks it of every school in
    // a page. The characters' own advances add up to the shaped width within a little (kerning,
    // ligatures, another face for a mark of punctuation), so they settle each name clearly shorter or
    // longer than the room; only a name that close, or one holding marks or a joining script, whose
    // glyphs shaping picks anew, is shaped.
    qreal sum = 0;
    for (const QChar c : name) {
        if (!hasOwnAdvance(c))
            return fm.horizontalAdvance(name) > room;
        sum += ownAdvance(fm, font, c);
    }
    const qreal slack = fm.height() + sum / 10;
    if (sum + slack <= room)
        return false;
    if (sum - slack > room)
        return true;
    return fm.horizontalAdvance(name) > room;
}

TableViewCell *RecommendCardCells::schoolCell(TableView *table, const SchoolInfo &school, bool wideName)
{
    const int W = table->viewport()->width();
    const int cardHeight = wideName ? 166 : 146;
    auto *cell = new TableViewCell(QStringLiteral("CellId"));
    RecommendCardView *card = makeCard(cell, table, cardHeight);
    cell->setAccessibleName(school.schName.value_or(QString()));

    // The logo stays a picture label: it is loaded from its address and cut round as it comes.
    auto *logo = new QLabel(cell);
    logo->setObjectName(QStringLiteral("schoolLogo"));
    logo->setGeometry(4, 12, 44, 44);
    logo->setScaledContents(true);
    ImageLoader::setImageWithURL(logo, school.schLogo.value_or(QString()), QPixmap(), CircularPicture::of);

    // Everything else is painted on the card, each part where its label or picture stood.
    const QString schoolName = school.schName.value_or(QString());
    const QFont nameFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18);
    const int nameWidth = std::max(0, int(W - 151.5));
    const QRect nameRect = QFontMetrics(nameFont).boundingRect(QRect(0, 0, nameWidth, 1000), Qt::TextWordWrap, schoolName);
    // Two points to spare, so that the drawing never wraps a line the measure kept whole.
    const QRect nameBox(56, 12, nameRect.width() + 2, nameRect.height());
    card->addPlainText(QStringLiteral("schoolName"), schoolName, nameFont, kDark, nameBox,
                       RecommendCardCells::kLabelFlags | Qt::TextWordWrap);

    const AttributedString location(school.schLoc.value_or(QString()), Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12),
                                    kGreyText);
    const QSizeF locSize = RecommendCardCells::labelTextSize(location.baseFont(), location.string());
    card->addRuns(QStringLiteral("schoolLocation"), location,
                  QRectF(nameBox.x() + nameRect.width() + 14, nameBox.y() + (nameBox.height() - locSize.height()) / 2,
                         std::min<qreal>(100, locSize.width()), locSize.height()),
                  {}, true);

    const QString badgeName = RecommendCellText::badgeImageName(school.difficultLevel);
    if (!badgeName.isEmpty()) {
        const QPixmap image = Images::named(badgeName);
        card->addLabelPicture(QStringLiteral("chanceBadge"), image, QRect(W - 4 - image.width(), 0, image.width(), image.height()));
    }

    const AttributedString scoreLine = RichTextLabel::parse(
        RecommendCellText::scoreLineMarkup(school.toudangYear, school.isPredict, school.toudangScore, school.safeRatio),
        Fonts::fontWithName(QStringLiteral("HelveticaNeue-Medium"), 12), kGreyText);
    const QRectF scoreBox = naturalBox(scoreLine, QPointF(56, nameBox.bottom() + 1 + 12));
    card->addRuns(QStringLiteral("scoreLine"), scoreLine, scoreBox);

    const int iconY = int(scoreBox.bottom()) + 12;
    card->addPicture(QStringLiteral("Ranking_icon36x"), Images::named(QStringLiteral("Ranking_icon36x")), QRectF(56, iconY, 18, 18));
    const AttributedString ranking = RecommendCardRuns::ranking(school.schRankIndex);
    const QRectF rankingBox = naturalBox(ranking, QPointF(56 + 18 + 2, iconY));
    card->addRuns(QStringLiteral("rankingText"), ranking, rankingBox);
    const int salaryIconX = int(rankingBox.right()) + 20;
    card->addPicture(QStringLiteral("money_icon36X"), Images::named(QStringLiteral("money_icon36X")),
                     QRectF(salaryIconX, iconY, 18, 18));
    const AttributedString salary = RecommendCardRuns::salaryRatio(school.salaryRatio);
    card->addRuns(QStringLiteral("salaryText"), salary, naturalBox(salary, QPointF(salaryIconX + 18 + 2, iconY)));

    card->setSeparator(48, cardHeight - 36, W - 48);
    // One line, cut at the tail with an ellipsis when the matched majors run past the card; a screen
    // reader reads the whole line. Centred in the strip under the separator: on a half point for a
    // line of odd height.
    const int matchWidth = std::max(0, W - 56);
    const AttributedString matchLine = RecommendCardRuns::majorMatch(school.matchMajorName, school.matchMajorCnt);
    const AttributedString shown = matchLine.elided(matchWidth);
    const qreal matchHeight = shown.sizeForWidth(0, 1).height();
    card->addRuns(QStringLiteral("matchText"), shown,
                  QRectF(56, cardHeight - 36 + (36 - matchHeight) / 2.0, matchWidth, matchHeight), matchLine.string());
    return cell;
}

TableViewCell *RecommendCardCells::majorCell(TableView *table, const MajorInfo &major, bool collapsed)
{
    const int W = table->viewport()->width();
    auto *cell = new TableViewCell(QStringLiteral("CellId"));
    RecommendCardView *card = makeCard(cell, table, 146);
    cell->setAccessibleName(collapsed ? QString() : major.majorName.value_or(QString())); // the collapsed slot is not a row a person can see

    const QFont medium12 = Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12);
    const QString majorName = major.majorName.value_or(QString());
    const QFont nameFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18);
    const QRect nameBox(QPoint(10, 12), RecommendCardCells::labelTextSize(nameFont, majorName).toSize());
    card->addPlainText(QStringLiteral("majorName"), majorName, nameFont, kDark, nameBox, RecommendCardCells::kLabelFlags);

    const AttributedString category(Strings::format(QStringLiteral("%@ - %@"), {major.majorCate.value_or(QString()),
                                                                              major.majorSecondCate.value_or(QString())}),
                                    medium12, kGreyText);
    const QSizeF cateSize = RecommendCardCells::labelTextSize(medium12, category.string());
    const qreal nameRight = nameBox.x() + nameBox.width();
    // Centred on the name's line: on a half point when their heights differ by an odd number.
    card->addRuns(QStringLiteral("majorCategory"), category,
                  QRectF(nameRight + 14, nameBox.y() + (nameBox.height() - cateSize.height()) / 2,
                         std::max<qreal>(0, std::min<qreal>(cateSize.width(), W - nameRight - 14)), cateSize.height()),
                  {}, true);

    const int salaryY = nameBox.bottom() + 1 + 12;
    const AttributedString salary = RecommendCardRuns::salary5(major.salary5);
    const QRectF salaryBox = naturalBox(salary, QPointF(10 + 18 + 6, salaryY));
    card->addRuns(QStringLiteral("salary5Text"), salary, salaryBox);
    // The icon's centre level with the text's: a half point for a text of odd height, and the career
    // line hangs from there.
    const qreal salaryIconY = salaryY + salaryBox.height() / 2.0 - 9;
    card->addPicture(QStringLiteral("money_icon36X"), Images::named(QStringLiteral("money_icon36X")), QRectF(10, salaryIconY, 18, 18));
    const qreal careerY = salaryIconY + 18 + 12;
    card->addPicture(QStringLiteral("tie_icon36X"), Images::named(QStringLiteral("tie_icon36X")), QRectF(10, careerY, 18, 18));
    const AttributedString caption(Strings::localized("recommend_schmaj_career_path"), medium12, kGreyText);
    const QRectF captionAt(10 + 18 + 7, careerY, RecommendCardCells::labelTextSize(medium12, caption.string()).width(), 18);
    card->addRuns(QStringLiteral("careerCaption"), caption, captionAt, {}, true);
    // The career tag: a rounded chip painted on the card after its other texts, so a screen reader
    // still meets it last. The text's own box, as a label of it measures it, with 8 on each side and 4
    // above and below, centred on the caption's line (on a half point for an odd height).
    const QString tag = major.jobSecondCate.value_or(QString());
    const QFont tagFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12);
    const QSize text = QFontMetrics(tagFont).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, tag).size();
    const QSizeF tagSize(text.width() + 16, text.height() + 8);
    const QRectF tagBox(QPointF(captionAt.right() + 8, captionAt.center().y() - tagSize.height() / 2), tagSize);

    card->setSeparator(10, 110, W - 20);
    const AttributedString match = RecommendCardRuns::schoolMatch(major.matchSchName, major.matchSchCnt);
    const QSizeF matchSize = match.sizeForWidth(0, 1);
    card->addRuns(QStringLiteral("matchText"), match, QRectF(10, 110 + (36 - matchSize.height()) / 2.0, matchSize.width(), matchSize.height()));
    card->addChip(QStringLiteral("careerTag"), tag, tagFont, QColor(102, 102, 118), QColor(218, 242, 250), 4, tagBox);
    return cell;
}

TableViewCell *RecommendCardCells::bannerCell(TableView *table, const QPixmap &image)
{
    auto *cell = new TableViewCell(QStringLiteral("CellId"));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setSeparatorInset(-1);
    cell->setObjectName(QStringLiteral("personalityBanner"));
    cell->setAccessibleName(Strings::localized("recommend_schmaj_test_banner"));
    auto *banner = new QLabel(cell);
    banner->setObjectName(QStringLiteral("personalityBannerPicture"));
    const int W = table->viewport()->width();
    const int h = image.width() > 0 ? int(image.height() * (W / qreal(image.width()))) : 0;
    banner->setGeometry(0, 0, W, h);
    // The picture at the row's size, scaled as a label scaling its contents scales it, once for the
    // screen's ratio and kept: such a label scaled the whole banner again in every row it stood in.
    const qreal ratio = table->devicePixelRatio();
    banner->setPixmap(ScaledPictures::scaled(image, QSize(W, h) * ratio, ratio));
    return cell;
}
