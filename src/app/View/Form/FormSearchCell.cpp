/*
 * Builds the result rows for the keyword search, one kind for schools and one for majors. Each
 * builder makes a new cell, adds child labels to it and places them by fixed offsets and the
 * table's viewport width. The texts come from the static functions at the end, which need only the
 * model or the salary, so they can be called without a table. Nothing is kept between calls.
 */
#include "FormSearchCell.h"

#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/PlainLabel.h"
#include "ui/RichTextLabel.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QLabel>

namespace {

const QColor kName(51, 51, 51);
const QColor kGrey(130, 130, 130);

// The cell is made without a parent here, so the caller has to take it over. The labels added
// later are its children and are deleted with it.
TableViewCell *makeCell(const QString &accessibleName)
{
    // Rows are built anew each time the list asks, as the list it stands in for did.
    auto *cell = new TableViewCell(QStringLiteral("Cell"));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setAccessibleName(accessibleName);
    return cell;
}

QLabel *nameLabel(QWidget *parent, const QString &text)
{
    QLabel *label = PlainLabel::create(parent, text, Fonts::boldSystemFont(16), kName);
    label->setObjectName(QStringLiteral("resultName"));
    return label;
}

// The markup is passed on as it is, so callers must escape free text before they build it.
RichTextLabel *richLine(QWidget *parent, const QString &markup)
{
    auto *label = new RichTextLabel(parent);
    label->setBaseFont(Fonts::systemFont(13));
    label->setBaseTextColor(kGrey);
    label->setMarkup(markup);
    return label;
}

} // namespace

TableViewCell *FormSearchCell::schoolCell(TableView *table, const SchoolInfo &school)
{
    // The width is read once, while the row is built. The labels keep that geometry, so a later
    // change of the table's width shows only in rows built after it.
    const int W = table->viewport()->width();
    TableViewCell *cell = makeCell(school.schName.value_or(QString()));
    auto *logo = new QLabel(cell);
    logo->setObjectName(QStringLiteral("schoolLogo"));
    logo->setScaledContents(true);
    logo->setGeometry(10, 10, 60, 60);
    ImageLoader::setImageWithURL(logo, school.schLogo.value_or(QString()), QPixmap());

    QLabel *name = nameLabel(cell, school.schName.value_or(QString()));
    // Text starts at 80: 10 of margin, 60 of logo and 10 of gap. The three lines fill 5 to 35, 35
    // to 55 and 55 to 75 of the row's 80 points. The qMax keeps the width from going negative in a
    // viewport narrower than 80.
    name->setGeometry(80, 5, qMax(0, W - 80), 30);
    RichTextLabel *score = richLine(cell, schoolScoreMarkup(school));
    score->setObjectName(QStringLiteral("scoreLine"));
    score->setGeometry(80, 35, qMax(0, W - 80), 20);
    QLabel *rank = PlainLabel::create(cell, schoolRankText(school), Fonts::systemFont(13), kGrey);
    rank->setObjectName(QStringLiteral("rankLine"));
    rank->setGeometry(80, 55, qMax(0, W - 80), 20);
    return cell;
}

TableViewCell *FormSearchCell::majorCell(TableView *table, const MajorInfo &major)
{
    const int W = table->viewport()->width();
    TableViewCell *cell = makeCell(major.majorName.value_or(QString()));
    QLabel *name = nameLabel(cell, major.majorName.value_or(QString()));
    name->setGeometry(10, 10, qMax(0, W - 10), 30);
    RichTextLabel *detail = richLine(cell, majorDetailMarkup(major));
    detail->setObjectName(QStringLiteral("detailLine"));
    detail->setGeometry(10, 45, qMax(0, W - 10), 25);

    auto *badge = new QLabel(cell);
    badge->setObjectName(QStringLiteral("salaryBadge"));
    badge->setTextFormat(Qt::PlainText);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFont(Fonts::systemFont(12));
    const QString text = salaryBadgeText(major.salary);
    badge->setText(text);
    // Measured in the font the badge was given above; the two must change together or the text no
    // longer fits. A text 31.2 wide gives 32 + 10 = 42, about 5 spare on each side of the centred
    // text.
    const QRectF r = ToolsUtil::getTextRect(text, QSizeF(200, 20), Fonts::systemFont(12));
    const int width = qCeil(r.width()) + 10;
    // Lies at x 85, over the detail line. The badge is created after that line, so it stacks on
    // top of it.
    badge->setGeometry(detail->x() + 75, detail->y(), width, 25);
    // Corners of 10, or of half the width when the badge is narrower ("-"): a style sheet drops a
    // radius larger than half a side and would leave the narrow badge square.
    badge->setStyleSheet(QStringLiteral("color: white; background: rgb(0, 175, 240); border-radius: %1px;")
                             .arg(qMin(10.0, width / 2.0)));
    return cell;
}

QString FormSearchCell::schoolScoreMarkup(const SchoolInfo &school)
{
    // Numbers only go into this markup.
    return Strings::localizedFormat(QStringLiteral("form_search_school_score_line"),
                                    {school.avgScoreLi, school.avgScoreWen, school.scoreYearLi});
}

QString FormSearchCell::schoolRankText(const SchoolInfo &school)
{
    // A missing value becomes an empty string, while the two spaces between the values stay.
    return Strings::format(QStringLiteral("%@  %@"), {school.schRankName.value_or(QString()), school.schType.value_or(QString())});
}

QString FormSearchCell::majorDetailMarkup(const MajorInfo &major)
{
    // The job width is the server's text: escaped before it goes into the markup.
    return Strings::localizedFormat(QStringLiteral("form_search_major_detail_line"),
                                    {RichTextLabel::escape(Strings::localized(QStringLiteral("major_salary"))),
                                     QString::number(major.salary),
                                     RichTextLabel::escape(Strings::localized(QStringLiteral("major_wide"))),
                                     RichTextLabel::escape(major.jobWide.value_or(QString()))});
}

QString FormSearchCell::salaryBadgeText(qint64 salary)
{
    return salary >= 1 ? QString::number(salary) : QStringLiteral("-");
}
