#include "FormPickerCell.h"

#include "FormCardView.h"

#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "View/RecommendCellText.h"
#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/PlainLabel.h"
#include "ui/RichTextLabel.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewBackground.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QColor kDark(57, 57, 74);
const QColor kGrey(181, 181, 181);
const QColor kBlue(0, 175, 240);

qreal s(qreal value)
{
    return Screen::scaled(value);
}

QFont light(qreal size)
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), size);
}

QFont medium(qreal size)
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), size);
}

// A row of the screen's grey with a white rounded card inset in it; children go into the card.
QWidget *makeCard(TableViewCell *cell, TableView *table, qreal rowHeight)
{
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setSeparatorInset(-1);
    ViewBackground::fill(cell, QColor(246, 246, 246));
    auto *card = new FormCardView(4, QColor(238, 238, 238), cell);
    card->setObjectName(QStringLiteral("card"));
    const int w = table->viewport()->width();
    card->setGeometry(qRound(s(5.5)), qRound(s(3)), qMax(0, w - 2 * qRound(s(5.5))),
                      qMax(0, qRound(rowHeight - 2 * s(3))));
    return card;
}

AttributedLabel *attributedLabel(QWidget *parent, const AttributedString &text)
{
    auto *label = new AttributedLabel(parent);
    label->setAttributedText(text);
    label->sizeToFit();
    return label;
}

void addBadge(QWidget *card)
{
    auto *badge = new QLabel(card);
    badge->setObjectName(QStringLiteral("recommendBadge"));
    const QPixmap image = Images::named(QStringLiteral("volunteer_recommend"));
    badge->setPixmap(image);
    const QSize size = image.deviceIndependentSize().toSize();
    badge->setGeometry(card->width() - size.width(), 0, size.width(), size.height());
}

QLabel *icon(QWidget *parent, const QString &name, int x, int y)
{
    auto *label = new QLabel(parent);
    label->setScaledContents(true);
    label->setPixmap(Images::named(name));
    const int side = qRound(s(18));
    label->setGeometry(x, y, side, side);
    return label;
}

} // namespace

void FormPickerCell::setGreyBackground(QWidget *widget)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, QColor(246, 246, 246));
    pal.setColor(QPalette::Base, QColor(246, 246, 246));
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

TableView *FormPickerCell::addGreyList(QWidget *view, bool grouped, int topMargin, TableViewDataSource *dataSource,
                                      TableViewDelegate *delegate)
{
    setGreyBackground(view);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, topMargin, 0, 0);
    auto *table = new TableView(grouped ? TableView::Style::Grouped : TableView::Style::Plain, view);
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    setGreyBackground(table->viewport());
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    column->addWidget(table);
    table->reloadData();
    return table;
}

qreal FormPickerCell::entryRowHeight()
{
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
    auto *cell = new TableViewCell(QStringLiteral("EntryCell"));
    QWidget *card = makeCard(cell, table, entryRowHeight());
    cell->setObjectName(QStringLiteral("collectEntry"));
    cell->setAccessibleName(Strings::localized("form_select_collect"));
    QLabel *title = PlainLabel::sized(card, Strings::localized("form_select_collect"), Fonts::systemFont(18), kDark);
    title->move(qRound(s(15.5)), (card->height() - title->height()) / 2);
    auto *arrow = new QLabel(card);
    const QPixmap image = Images::named(QStringLiteral("right_grey"));
    arrow->setPixmap(image);
    const QSize size = image.deviceIndependentSize().toSize();
    arrow->setGeometry(card->width() - qRound(s(19.5)) - size.width(), (card->height() - size.height()) / 2,
                       size.width(), size.height());
    return cell;
}

TableViewCell *FormPickerCell::schoolCell(TableView *table, const SchoolInfo &school, SchoolStyle style)
{
    auto *cell = new TableViewCell(QStringLiteral("SchoolCell"));
    QWidget *card = makeCard(cell, table, schoolRowHeight());
    const QString name = school.schName.value_or(QString());
    cell->setAccessibleName(name);

    const int logoSide = qRound(s(44));
    auto *logo = new QLabel(card);
    logo->setObjectName(QStringLiteral("schoolLogo"));
    logo->setGeometry(qRound(s(10)), qRound(s(12)), logoSide, logoSide);
    logo->setScaledContents(true);
    ImageLoader::setImageWithURL(logo, school.schLogo.value_or(QString()), QPixmap());

    QLabel *nameLabel = PlainLabel::create(card, name, light(style.unboundedName ? s(18) : schoolNameFontSize(name)), kDark);
    nameLabel->setObjectName(QStringLiteral("schoolName"));
    nameLabel->setWordWrap(!style.unboundedName);
    const int nameX = logo->geometry().right() + 1 + qRound(s(10));
    if (style.unboundedName) {
        nameLabel->adjustSize();
        nameLabel->move(nameX, logo->y());
    } else {
        const int maxWidth = qMax(0, table->viewport()->width() - (logo->geometry().right() + 1) - 100);
        const QRect r = nameLabel->fontMetrics().boundingRect(QRect(0, 0, maxWidth, 10000), Qt::TextWordWrap, name);
        nameLabel->setGeometry(nameX, logo->y(), r.width() + 2, r.height());
    }

    QLabel *place = PlainLabel::sized(card, school.schLoc.value_or(QString()), light(12), kGrey);
    place->setObjectName(QStringLiteral("schoolPlace"));
    place->setGeometry(nameLabel->geometry().right() + 1 + 14, nameLabel->y() + (nameLabel->height() - place->height()) / 2,
                       qMin(100, place->width()), place->height());

    auto *admission = new RichTextLabel(card);
    admission->setObjectName(QStringLiteral("admissionLine"));
    admission->setBaseFont(Fonts::fontWithName(QStringLiteral("HelveticaNeue-Medium"), 12));
    admission->setBaseTextColor(kGrey);
    admission->setMarkup(admissionMarkup(school));
    admission->adjustSize();
    admission->move(nameX, qRound((s(120) - admission->height()) / 2));

    const int iconY = qRound(s(86));
    QLabel *rankIcon = icon(card, QStringLiteral("Ranking_icon36x"), nameX, iconY);
    AttributedString rankText(rankingText(school.schRankIndex), light(12), kGrey);
    rankText.setFont(medium(s(16)), 5, rankText.length());
    rankText.setColor(kBlue, 5, rankText.length());
    AttributedLabel *ranking = attributedLabel(card, rankText);
    ranking->setObjectName(QStringLiteral("rankingText"));
    ranking->move(rankIcon->geometry().right() + 1 + 4, iconY);

    QLabel *moneyIcon = icon(card, QStringLiteral("money_icon36X"), ranking->geometry().right() + 1 + qRound(s(24)), iconY);
    const QString salary = salaryText(school.salaryRatio);
    AttributedString salaryString(salary, light(s(12)), kGrey);
    if (school.salaryRatio > 0) {
        const int percent = int(salary.indexOf(u'%', 6));
        salaryString.setFont(medium(s(16)), 6, percent < 0 ? salary.size() - 6 : percent - 6);
        salaryString.setColor(kBlue, 6, percent < 0 ? salary.size() - 6 : percent - 6);
        if (percent >= 0)
            salaryString.setColor(kBlue, percent, 1);
    } else {
        const int dash = int(salary.indexOf(u'-'));
        salaryString.setFont(medium(s(16)), dash, dash < 0 ? 0 : 1);
        salaryString.setColor(kBlue, dash, dash < 0 ? 0 : 1);
    }
    AttributedLabel *salaryLabel = attributedLabel(card, salaryString);
    salaryLabel->setObjectName(QStringLiteral("salaryText"));
    salaryLabel->move(moneyIcon->geometry().right() + 1 + 4, iconY);

    if (style.forceBadge || school.isRecommend)
        addBadge(card);
    return cell;
}

TableViewCell *FormPickerCell::majorCell(TableView *table, const MajorInfo &major)
{
    auto *cell = new TableViewCell(QStringLiteral("MajorCell"));
    QWidget *card = makeCard(cell, table, majorRowHeight());
    const QString name = major.majorName.value_or(QString());
    cell->setAccessibleName(name);
    const int centre = card->height() / 2;

    AttributedString people(peopleCountText(major.peopleCnt), Fonts::systemFont(12), kGrey);
    people.setFont(Fonts::systemFont(13), 3, people.length());
    people.setColor(kBlue, 3, people.length());
    AttributedLabel *peopleLabel = attributedLabel(card, people);
    peopleLabel->setObjectName(QStringLiteral("peopleText"));
    const int right = card->width() - qRound(s(23.5));
    peopleLabel->move(right - peopleLabel->width(), centre - 6 - peopleLabel->height());

    const QString average = averageText(major.avgScore, major.avgYear);
    const QString score = averageScoreText(major.avgScore);
    AttributedString averageString(average, Fonts::systemFont(12), kGrey);
    averageString.setFont(Fonts::systemFont(13), int(average.size() - score.size()), int(score.size()));
    averageString.setColor(kBlue, int(average.size() - score.size()), int(score.size()));
    AttributedLabel *averageLabel = attributedLabel(card, averageString);
    averageLabel->setObjectName(QStringLiteral("averageText"));
    averageLabel->move(right - averageLabel->width(), centre + 6);

    QLabel *nameLabel = PlainLabel::sized(card, name, Fonts::systemFont(s(18)), kDark);
    nameLabel->setObjectName(QStringLiteral("majorName"));
    const int nameX = qRound(s(17.5));
    const int limit = qMin(averageLabel->x(), peopleLabel->x()) - nameX;
    nameLabel->setGeometry(nameX, qRound(s(17)), qMax(0, qMin(nameLabel->width(), limit)), nameLabel->height());

    QLabel *salary = PlainLabel::sized(card, majorSalaryText(major.salary), Fonts::systemFont(12), kGrey);
    salary->setObjectName(QStringLiteral("salaryText"));
    salary->move(nameX, nameLabel->geometry().bottom() + 1 + 10);

    if (major.isRecommend)
        addBadge(card);
    return cell;
}

qreal FormPickerCell::schoolNameFontSize(const QString &name)
{
    return name.size() < 13 ? s(18) : s(15);
}

QString FormPickerCell::admissionMarkup(const SchoolInfo &school)
{
    return RecommendCellText::scoreLineMarkup(school.toudangYear, school.isPredict, school.toudangScore, school.safeRatio,
                                              true);
}

QString FormPickerCell::rankingText(qint64 schRankIndex)
{
    if (schRankIndex < 1)
        return Strings::format(QStringLiteral("%@ -"), {Strings::localized("school_ranking")});
    return Strings::format(QStringLiteral("%@ %ld"), {Strings::localized("school_ranking"), schRankIndex});
}

QString FormPickerCell::salaryText(double salaryRatio)
{
    if (!(salaryRatio > 0))
        return Strings::localized("recommend_schmaj_salary_text_placeholder");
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
    const QVariant value = peopleCnt == -1 ? QVariant(QStringLiteral("-")) : QVariant(QString::number(peopleCnt));
    return Strings::localizedFormat(QStringLiteral("form_select_major_people"), {value});
}

QString FormPickerCell::averageYearText(qint64 avgScore, qint64 avgYear)
{
    if (avgScore < 1)
        return QStringLiteral("-");
    const QString year = QString::number(avgYear);
    // "2016" gives "16"; a year too short to lose two characters is shown whole.
    return year.size() > 2 ? year.mid(2) : year;
}

QString FormPickerCell::averageScoreText(qint64 avgScore)
{
    return avgScore < 1 ? QStringLiteral("-") : QString::number(avgScore);
}

QString FormPickerCell::averageText(qint64 avgScore, qint64 avgYear)
{
    return Strings::localizedFormat(QStringLiteral("form_select_major_average"),
                                    {averageYearText(avgScore, avgYear), averageScoreText(avgScore)});
}
