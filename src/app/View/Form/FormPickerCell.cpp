/*
 * Builds each picker row from scratch: a cell, one painted card in it, then the card's texts and
 * pictures placed from measured sizes. The cell builders call makeCard first, because the card's
 * width and height position what follows, and then add parts whose boxes often start from the box
 * of an earlier part. The text functions turn model numbers into display strings, with a dash or
 * placeholder for missing values, and the builders rely on the shape of those strings when
 * colouring them. Between calls only the search card's look is kept, remade when the screen scale
 * changes.
 */
#include "FormPickerCell.h"

#include "FormPickerCardView.h"

#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "View/CircularPicture.h"
#include "ui/ExactPlacement.h"
#include "View/RecommendCellText.h"
#include "View/SchoolCardView.h"
#include "foundation/Strings.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/RichTextLabel.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewBackground.h"

#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

const QColor kDark(57, 57, 74);
const QColor kGrey(181, 181, 181);
const QColor kBlue(0, 175, 240);

// Lengths passed through here follow the screen's scale, while bare numbers such as 44, 75, 100 or
// 14 stay fixed. The two are mixed within one row, so check which kind a length is before moving
// it.
qreal s(qreal value)
{
    return Screen::scaled(value);
}

QFont light(qreal size)
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), size);
}

// A row of the screen's grey with a white rounded card inset in it, at its half points; its texts
// and pictures are painted in the card, placed in the card's points.
FormPickerCardView *makeCard(TableViewCell *cell, TableView *table, qreal rowHeight)
{
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setSeparatorInset(-1);
    ViewBackground::fill(cell, QColor(246, 246, 246));
    auto *card = new FormPickerCardView(4, QColor(238, 238, 238), cell);
    card->setObjectName(QStringLiteral("card"));
    // The width is read once, while the cell is built, and every box placed from the card's right
    // edge depends on it. The table's viewport therefore needs its final width before rows are
    // made.
    const qreal w = table->viewport()->width();
    // The margins come off both sides, and the clamp keeps a table not yet laid out from giving a
    // negative size. At scale 1 a 375 wide table and a 120 high row give a card of 364 by 114.
    ExactPlacement::place(card, QRectF(s(5.5), s(3), qMax<qreal>(0, w - 2 * s(5.5)), qMax<qreal>(0, rowHeight - 2 * s(3))));
    return card;
}

// The text at its natural size (on one line) with its top left at a point of the card; its box.
QRectF textAt(FormPickerCardView *card, const QString &name, const AttributedString &runs, QPointF at)
{
    // Measured with the layout its drawing then reuses.
    const QRectF box(at, runs.sizeForWidth(0, 1));
    // Relies on addText's default of one line, which matches the single line measured above.
    card->addText(name, runs, box);
    return box;
}

void image(FormPickerCardView *card, const QString &part, const QString &name, const QRectF &box)
{
    card->addPicture(part, Images::named(name), box);
}

// The search card's runs, its fonts looked up once for the screen's width rather than for every row.
const SchoolCardLook &finderLook()
{
    static std::optional<SchoolCardLook> look;
    static qreal madeAt = 0;
    // s(1) stands for the current scale. A changed scale replaces the look in place, so a
    // reference taken earlier then shows the new fonts.
    if (!look || madeAt != s(1)) {
        look = SchoolCardLook::findSchool();
        madeAt = s(1);
    }
    return *look;
}

void addBadge(FormPickerCardView *card)
{
    const QPixmap picture = Images::named(QStringLiteral("volunteer_recommend"));
    // The size is in points, not pixels: an 80 pixel wide picture with a ratio of 2 takes 40
    // points. The badge sits flush in the card's top right corner.
    const QSizeF size = picture.deviceIndependentSize();
    card->addPicture(QStringLiteral("recommendBadge"), picture, QRectF(QPointF(card->cardSize().width() - size.width(), 0), size));
}

} // namespace

void FormPickerCell::setGreyBackground(QWidget *widget)
{
    QPalette pal = widget->palette();
    // Both roles are set because the automatic fill uses the widget's own background role, which
    // is Window for a plain widget and Base for a scroll area's viewport.
    pal.setColor(QPalette::Window, QColor(246, 246, 246));
    pal.setColor(QPalette::Base, QColor(246, 246, 246));
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

TableView *FormPickerCell::addGreyList(QWidget *view, bool grouped, int topMargin, TableViewDataSource *dataSource,
                                      TableViewDelegate *delegate)
{
    setGreyBackground(view);
    // The view must not have a layout yet, as Qt refuses a second one on the same widget.
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, topMargin, 0, 0);
    auto *table = new TableView(grouped ? TableView::Style::Grouped : TableView::Style::Plain, view);
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    // The viewport paints its own background over the view's, so it needs the grey as well.
    setGreyBackground(table->viewport());
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    column->addWidget(table);
    // Comes after the data source and delegate are set, so that the first load can ask them for
    // rows.
    table->reloadData();
    return table;
}

qreal FormPickerCell::entryRowHeight()
{
    // The s(6) makes up for the two s(3) margins makeCard takes off, which leaves the card about
    // 44 high at any scale.
    return 44 + s(6);
}

qreal FormPickerCell::schoolRowHeight()
{
    return s(120);
}

qreal FormPickerCell::majorRowHeight()
{
    return 75 + s(6);
}

TableViewCell *FormPickerCell::entryCell(TableView *table)
{
    // Made anew on each call without a parent, so the caller has to take it over. The card is a
    // child of the cell and goes with it.
    auto *cell = new TableViewCell(QStringLiteral("EntryCell"));
    FormPickerCardView *card = makeCard(cell, table, entryRowHeight());
    cell->setObjectName(QStringLiteral("collectEntry"));
    cell->setAccessibleName(Strings::localized("form_select_collect"));
    const QSizeF box = card->cardSize();
    const AttributedString title(Strings::localized("form_select_collect"), Fonts::systemFont(18), kDark);
    // A width of 0 sets no limit. Only the height is used here, to centre the title; textAt
    // measures its box itself.
    const QSizeF titleSize = title.sizeForWidth(0);
    textAt(card, QStringLiteral("entryTitle"), title, QPointF(s(15.5), (box.height() - titleSize.height()) / 2));
    const QSizeF arrow = Images::named(QStringLiteral("right_grey")).deviceIndependentSize();
    image(card, QStringLiteral("entryArrow"), QStringLiteral("right_grey"),
          QRectF(QPointF(box.width() - s(19.5) - arrow.width(), (box.height() - arrow.height()) / 2), arrow));
    return cell;
}

TableViewCell *FormPickerCell::schoolCell(TableView *table, const SchoolInfo &school, SchoolStyle style)
{
    auto *cell = new TableViewCell(QStringLiteral("SchoolCell"));
    FormPickerCardView *card = makeCard(cell, table, schoolRowHeight());
    const QString name = school.schName.value_or(QString());
    cell->setAccessibleName(name);

    // The logo, cut round, drawn once it has come.
    const QRectF logoBox(s(10), s(12), s(44), s(44));
    // Added empty and first, so the logo has a named part for setPicture to fill later and keeps
    // its place in the order of parts.
    card->addPicture(QStringLiteral("schoolLogo"), QPixmap(), logoBox);
    // The picture may arrive after the row is gone; the guarded pointer then reads null and both
    // callbacks do nothing with the card.
    QPointer<FormPickerCardView> cardView(card);
    // The wanted size is a callback, so the pixel ratio is read when the loader asks. A 44 point
    // logo at ratio 2 asks for 88 by 88 pixels.
    ImageLoader::loadImage(
        card, school.schLogo.value_or(QString()), QPixmap(),
        [cardView, logoBox] { return cardView ? (logoBox.size() * cardView->devicePixelRatioF()).toSize() : QSize(); },
        [cardView](const QPixmap &picture) {
            if (cardView)
                cardView->setPicture(QStringLiteral("schoolLogo"), picture.isNull() ? QPixmap() : CircularPicture::of(picture));
        });

    const qreal nameX = logoBox.right() + s(10);
    const AttributedString nameRuns(name, light(style.unboundedName ? s(18) : schoolNameFontSize(name)), kDark);
    // Within the table's width less the logo's right edge less 100, as many lines as it takes.
    const qreal maxWidth = style.unboundedName ? 0 : qMax<qreal>(1, table->viewport()->width() - logoBox.right() - 100);
    const QRectF nameBox(QPointF(nameX, logoBox.top()), nameRuns.sizeForWidth(maxWidth));
    // The line limit has to agree with the measure above: one line for an unlimited name, wrapping
    // for a limited one. Otherwise the drawn text would not fit nameBox.
    card->addText(QStringLiteral("schoolName"), nameRuns, nameBox, style.unboundedName ? 1 : 0);

    // The place within 100, 14 after the name and centred on it.
    // Each text measured with the layout its drawing then reuses.
    const AttributedString placeRuns(school.schLoc.value_or(QString()), light(12), kGrey);
    const QSizeF placeSize = placeRuns.sizeForWidth(0, 1);
    // A place 130 wide gets a box of 100, while a shorter one keeps its natural width.
    const QSizeF placeShown(qMin<qreal>(placeSize.width(), 100), placeSize.height());
    card->addText(QStringLiteral("schoolPlace"), placeRuns,
                  QRectF(QPointF(nameBox.right() + 14, nameBox.center().y() - placeShown.height() / 2), placeShown));

    const AttributedString admission =
        RichTextLabel::parse(admissionMarkup(school), Fonts::fontWithName(QStringLiteral("HelveticaNeue-Medium"), 12), kGrey);
    const QSizeF admissionSize = admission.sizeForWidth(0, 1);
    card->addText(QStringLiteral("admissionLine"), admission,
                  QRectF(QPointF(nameX, (s(120) - admissionSize.height()) / 2), admissionSize));

    // Measured from the row's 120, not the card's 114: at scale 1 the icons start at 86 and end at
    // 104, which is 10 above the card's lower edge.
    const qreal iconTop = s(120) - s(16) - s(18);
    const QRectF rankIcon(nameX, iconTop, s(18), s(18));
    image(card, QStringLiteral("rankingIcon"), QStringLiteral("Ranking_icon36x"), rankIcon);
    const SchoolCardLook &finder = finderLook();
    const QRectF ranking = textAt(card, QStringLiteral("rankingText"), SchoolCardView::rankingText(finder, school.schRankIndex),
                                  QPointF(rankIcon.right() + 4, iconTop));

    // The salary pair follows the ranking text's measured end. At scale 1 the ranking text starts
    // at 86; if it is 50 wide, this icon starts at 160 and its text at 182.
    const QRectF moneyIcon(ranking.right() + s(24), iconTop, s(18), s(18));
    image(card, QStringLiteral("salaryIcon"), QStringLiteral("money_icon36X"), moneyIcon);
    // The flag repeats salaryText's own test, so the placeholder always goes with false. Change
    // both together.
    textAt(card, QStringLiteral("salaryText"), SchoolCardView::salaryRuns(finder, salaryText(school.salaryRatio), school.salaryRatio > 0),
           QPointF(moneyIcon.right() + 4, iconTop));

    if (style.forceBadge || school.isRecommend)
        addBadge(card);
    return cell;
}

// The right-hand texts are laid out first because the average's left edge limits the name, and the
// salary then hangs under the name. Parts are thus added as people, average, name, salary.
TableViewCell *FormPickerCell::majorCell(TableView *table, const MajorInfo &major)
{
    auto *cell = new TableViewCell(QStringLiteral("MajorCell"));
    FormPickerCardView *card = makeCard(cell, table, majorRowHeight());
    const QString name = major.majorName.value_or(QString());
    cell->setAccessibleName(name);
    const QSizeF box = card->cardSize();
    const qreal centre = box.height() / 2;
    const qreal right = box.width() - s(23.5);

    AttributedString people(peopleCountText(major.peopleCnt), Fonts::systemFont(12), kGrey);
    // The first three characters keep the small grey style as the label, so the localized wording
    // must keep a lead of exactly that length.
    people.setFont(Fonts::systemFont(13), 3, people.length());
    people.setColor(kBlue, 3, people.length());
    // Each text measured with the layout its drawing then reuses.
    const QSizeF peopleSize = people.sizeForWidth(0, 1);
    // The two right-hand texts stand 6 either side of the card's middle: in a 75 high card this
    // one ends at 31.5 and the average starts at 43.5.
    const QRectF peopleBox(QPointF(right - peopleSize.width(), centre - 6 - peopleSize.height()), peopleSize);
    card->addText(QStringLiteral("peopleText"), people, peopleBox);

    const QString average = averageText(major.avgScore, major.avgYear);
    const QString score = averageScoreText(major.avgScore);
    AttributedString averageString(average, Fonts::systemFont(12), kGrey);
    // The score is found by counting back from the end, so the localized format must end with it.
    // In a text of 12 characters ending in "563", the styled range starts at 9 and is 3 long.
    averageString.setFont(Fonts::systemFont(13), int(average.size() - score.size()), int(score.size()));
    averageString.setColor(kBlue, int(average.size() - score.size()), int(score.size()));
    const QSizeF averageSize = averageString.sizeForWidth(0, 1);
    const QRectF averageBox(QPointF(right - averageSize.width(), centre + 6), averageSize);
    card->addText(QStringLiteral("averageText"), averageString, averageBox);

    // The name ends no further right than the average text begins.
    const AttributedString nameRuns(name, Fonts::systemFont(s(18)), kDark);
    const QSizeF nameSize = nameRuns.sizeForWidth(0);
    const qreal nameX = s(17.5);
    const QRectF nameBox(nameX, s(17), qMax<qreal>(0, qMin(nameSize.width(), averageBox.left() - nameX)), nameSize.height());
    // Shortened to the box before it is added, so a long name is elided short of the average.
    card->addText(QStringLiteral("majorName"), nameRuns.elided(nameBox.width()), nameBox);

    textAt(card, QStringLiteral("salaryText"), AttributedString(majorSalaryText(major.salary), Fonts::systemFont(12), kGrey),
           QPointF(nameX, nameBox.bottom() + 10));

    if (major.isRecommend)
        addBadge(card);
    return cell;
}

qreal FormPickerCell::schoolNameFontSize(const QString &name)
{
    // Twelve characters still get s(18); the thirteenth brings s(15).
    return name.size() < 13 ? s(18) : s(15);
}

QString FormPickerCell::admissionMarkup(const SchoolInfo &school)
{
    return RecommendCellText::scoreLineMarkup(school.toudangYear, school.isPredict, school.toudangScore, school.safeRatio,
                                              true);
}

QString FormPickerCell::rankingText(qint64 schRankIndex)
{
    return SchoolCardView::rankingLine(schRankIndex);
}

QString FormPickerCell::salaryText(double salaryRatio)
{
    // Written as a negated test so that NaN also gets the placeholder, along with zero and
    // negative ratios.
    if (!(salaryRatio > 0))
        return Strings::localized("recommend_schmaj_salary_text_placeholder");
    // The float arithmetic matters to the floor: 0.29 gives 29 here, while the same product in
    // double falls just below and would give 28. A positive ratio under 0.01 shows as 0, not as
    // the placeholder.
    const float percent = std::floor(float(salaryRatio) * 100.0f);
    return Strings::localizedFormat(QStringLiteral("recommend_schmaj_salary_text_value"), {double(percent)});
}

QString FormPickerCell::majorSalaryText(qint64 salary)
{
    const QVariant value = salary < 1 ? QVariant(QStringLiteral("-")) : QVariant(QString::number(salary));
    return Strings::localizedFormat(QStringLiteral("form_select_major_salary"), {value});
}

QString FormPickerCell::peopleCountText(qint64 peopleCnt)
{
    // Only -1 becomes a dash; a count of 0 is shown as 0, unlike salary and score, where
    // everything below 1 is a dash.
    const QVariant value = peopleCnt == -1 ? QVariant(QStringLiteral("-")) : QVariant(QString::number(peopleCnt));
    return Strings::localizedFormat(QStringLiteral("form_select_major_people"), {value});
}

QString FormPickerCell::averageYearText(qint64 avgScore, qint64 avgYear)
{
    // The score decides, not the year: without a score the year is a dash too, even if one is
    // given.
    if (avgScore < 1)
        return QStringLiteral("-");
    const QString year = QString::number(avgYear);
    // "2016" gives "16"; a year too short to lose two characters is shown whole.
    return year.size() > 2 ? year.mid(2) : year;
}

QString FormPickerCell::averageScoreText(qint64 avgScore)
{
    // majorCell calls this again to learn how long the score is within averageText, so both must
    // keep using the same string.
    return avgScore < 1 ? QStringLiteral("-") : QString::number(avgScore);
}

QString FormPickerCell::averageText(qint64 avgScore, qint64 avgYear)
{
    return Strings::localizedFormat(QStringLiteral("form_select_major_average"),
                                    {averageYearText(avgScore, avgYear), averageScoreText(avgScore)});
}
