#include "RecommendCardCells.h"

#include "Controller/V3/RecommendCardRuns.h"
#include "Controller/V3/RecommendCardView.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "View/CircularPicture.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "View/RecommendCellText.h"
#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/ChipLabel.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/PlainLabel.h"
#include "ui/RichTextLabel.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewBackground.h"

#include <QFontMetricsF>
#include <QLabel>

namespace {

const QColor kGreyText(181, 181, 181);
const QColor kDark(57, 57, 74);

ExactImageView *icon(QWidget *parent, const QString &name, qreal x, qreal y)
{
    auto *image = new ExactImageView(Images::named(name), parent);
    image->setObjectName(name);
    image->setFrame(QRectF(x, y, 18, 18));
    return image;
}

// Words in one face and colour at their natural size, placed later in points that may fall between
// pixels (centred on a line of another height).
PlacedLabel *placedWords(QWidget *parent, const QString &text, const QFont &font, const QColor &color, const QString &name)
{
    auto *label = new PlacedLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextColor(color);
    label->setPlainText(text);
    return label;
}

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

// A line drawn in its runs, at its natural size.
AttributedLabel *runsLabel(QWidget *parent, const AttributedString &text, const QString &name)
{
    auto *label = new AttributedLabel(parent);
    label->setObjectName(name);
    label->setAttributedText(text);
    label->sizeToFit();
    return label;
}

} // namespace

bool RecommendCardCells::isWideSchoolName(const SchoolInfo &school, qreal listWidth)
{
    const QFontMetricsF fm(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18));
    return fm.horizontalAdvance(school.schName.value_or(QString())) > listWidth - 151.5;
}

TableViewCell *RecommendCardCells::schoolCell(TableView *table, const SchoolInfo &school)
{
    const int W = table->viewport()->width();
    const bool wide = RecommendCardCells::isWideSchoolName(school, W);
    const int cardHeight = wide ? 166 : 146;
    auto *cell = new TableViewCell(QStringLiteral("CellId"));
    RecommendCardView *card = makeCard(cell, table, cardHeight);
    cell->setAccessibleName(school.schName.value_or(QString()));

    auto *logo = new QLabel(cell);
    logo->setObjectName(QStringLiteral("schoolLogo"));
    logo->setGeometry(4, 12, 44, 44);
    logo->setScaledContents(true);
    ImageLoader::setImageWithURL(logo, school.schLogo.value_or(QString()), QPixmap(), CircularPicture::of);

    auto *name = new QLabel(cell);
    name->setObjectName(QStringLiteral("schoolName"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18));
    PlainLabel::setColor(name, kDark);
    name->setText(school.schName.value_or(QString()));
    const int nameWidth = std::max(0, int(W - 151.5));
    const QRect nameRect = name->fontMetrics().boundingRect(QRect(0, 0, nameWidth, 1000), Qt::TextWordWrap, name->text());
    // Two points to spare, so that the label never wraps a line the measure kept whole.
    name->setGeometry(56, 12, nameRect.width() + 2, nameRect.height());

    PlacedLabel *loc = placedWords(cell, school.schLoc.value_or(QString()),
                                   Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12), kGreyText,
                                   QStringLiteral("schoolLocation"));
    const QSizeF locSize = loc->sizeHint();
    loc->setFrame(QRectF(name->x() + nameRect.width() + 14, name->y() + (name->height() - locSize.height()) / 2,
                         std::min<qreal>(100, locSize.width()), locSize.height()));

    const QString badgeName = RecommendCellText::badgeImageName(school.difficultLevel);
    if (!badgeName.isEmpty()) {
        auto *badge = new QLabel(cell);
        badge->setObjectName(QStringLiteral("chanceBadge"));
        const QPixmap image = Images::named(badgeName);
        badge->setPixmap(image);
        badge->setGeometry(W - 4 - image.width(), 0, image.width(), image.height());
    }

    auto *scoreLine = new RichTextLabel(cell);
    scoreLine->setObjectName(QStringLiteral("scoreLine"));
    scoreLine->setBaseFont(Fonts::fontWithName(QStringLiteral("HelveticaNeue-Medium"), 12));
    scoreLine->setBaseTextColor(kGreyText);
    scoreLine->setMarkup(RecommendCellText::scoreLineMarkup(school.toudangYear, school.isPredict, school.toudangScore, school.safeRatio));
    // Its unwrapped size, measured once: a widget's own adjustSize asks the size hint and then the
    // height for that width, a second layout of the same line.
    scoreLine->sizeToFit();
    scoreLine->move(56, name->geometry().bottom() + 1 + 12);

    const int iconY = scoreLine->geometry().bottom() + 1 + 12;
    icon(cell, QStringLiteral("Ranking_icon36x"), 56, iconY);
    AttributedLabel *ranking = runsLabel(cell, RecommendCardRuns::ranking(school.schRankIndex), QStringLiteral("rankingText"));
    ranking->move(56 + 18 + 2, iconY);
    const int salaryIconX = ranking->geometry().right() + 1 + 20;
    icon(cell, QStringLiteral("money_icon36X"), salaryIconX, iconY);
    AttributedLabel *salary = runsLabel(cell, RecommendCardRuns::salaryRatio(school.salaryRatio), QStringLiteral("salaryText"));
    salary->move(salaryIconX + 18 + 2, iconY);

    card->setSeparator(48, cardHeight - 36, W - 48);
    // One line, cut at the tail with an ellipsis when the matched majors run past the card.
    const int matchWidth = std::max(0, W - 56);
    const AttributedString matchLine = RecommendCardRuns::majorMatch(school.matchMajorName, school.matchMajorCnt);
    AttributedLabel *match = runsLabel(cell, matchLine.elided(matchWidth), QStringLiteral("matchText"));
    if (match->text() != matchLine.string())
        match->setAccessibleName(matchLine.string()); // a screen reader reads the whole line
    // Centred in the strip under the separator: on a half point for a line of odd height.
    ExactPlacement::place(match, QRectF(56, cardHeight - 36 + (36 - match->height()) / 2.0, matchWidth, match->height()));
    return cell;
}

TableViewCell *RecommendCardCells::majorCell(TableView *table, const MajorInfo &major, bool collapsed)
{
    const int W = table->viewport()->width();
    auto *cell = new TableViewCell(QStringLiteral("CellId"));
    RecommendCardView *card = makeCard(cell, table, 146);
    cell->setAccessibleName(major.majorName.value_or(QString()));

    QLabel *name = PlainLabel::sized(cell, major.majorName.value_or(QString()),
                                     Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18), kDark);
    name->setObjectName(QStringLiteral("majorName"));
    name->move(10, 12);
    PlacedLabel *cate = placedWords(cell,
                                    Strings::format(QStringLiteral("%@ - %@"), {major.majorCate.value_or(QString()),
                                                                                major.majorSecondCate.value_or(QString())}),
                                    Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12), kGreyText,
                                    QStringLiteral("majorCategory"));
    const QSizeF cateSize = cate->sizeHint();
    const qreal nameRight = name->x() + name->width();
    // Centred on the name's line: on a half point when their heights differ by an odd number.
    cate->setFrame(QRectF(nameRight + 14, name->y() + (name->height() - cateSize.height()) / 2,
                          std::max<qreal>(0, std::min<qreal>(cateSize.width(), W - nameRight - 14)), cateSize.height()));

    const int salaryY = name->geometry().bottom() + 1 + 12;
    AttributedLabel *salary = runsLabel(cell, RecommendCardRuns::salary5(major.salary5), QStringLiteral("salary5Text"));
    salary->move(10 + 18 + 6, salaryY);
    // The icon's centre level with the text's: a half point for a text of odd height, and the career
    // line hangs from there.
    const qreal salaryIconY = salaryY + salary->height() / 2.0 - 9;
    icon(cell, QStringLiteral("money_icon36X"), 10, salaryIconY);
    const qreal careerY = salaryIconY + 18 + 12;
    icon(cell, QStringLiteral("tie_icon36X"), 10, careerY);
    PlacedLabel *caption = placedWords(cell, Strings::localized("recommend_schmaj_career_path"),
                                       Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12), kGreyText,
                                       QStringLiteral("careerCaption"));
    const QRectF captionAt(10 + 18 + 7, careerY, caption->sizeHint().width(), 18);
    caption->setFrame(captionAt);
    // A chip that paints its own rounded fill: a style sheet on every card's tag sent each card through
    // the style-sheet machinery as it was made, placed and painted.
    auto *tag = new ChipLabel(cell);
    tag->setObjectName(QStringLiteral("careerTag"));
    tag->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12));
    tag->setTextColor(QColor(102, 102, 118));
    tag->setForegroundRole(QPalette::WindowText); // inside a list a label would take the Text colour
    tag->setChip(QColor(218, 242, 250), QColor(), 4);
    tag->setText(major.jobSecondCate.value_or(QString()));
    // The text's own box, as a label of it measures it, with 8 on each side and 4 above and below.
    const QSize text = tag->fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, tag->text()).size();
    const QSizeF tagSize(text.width() + 16, text.height() + 8);
    // A patch of its own drawn as a whole: moved onto its half point.
    ExactPlacement::placeDrawingAt(tag, QRectF(QPointF(captionAt.right() + 8, captionAt.center().y() - tagSize.height() / 2), tagSize));

    card->setSeparator(10, 110, W - 20);
    AttributedLabel *match =
        runsLabel(cell, RecommendCardRuns::schoolMatch(major.matchSchName, major.matchSchCnt), QStringLiteral("matchText"));
    ExactPlacement::place(match, QRectF(10, 110 + (36 - match->height()) / 2.0, match->width(), match->height()));
    if (collapsed)
        cell->setAccessibleName(QString()); // the collapsed slot is not a row a person can see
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
    banner->setScaledContents(true);
    banner->setPixmap(image);
    const int W = table->viewport()->width();
    const int h = image.width() > 0 ? int(image.height() * (W / qreal(image.width()))) : 0;
    banner->setGeometry(0, 0, W, h);
    return cell;
}
