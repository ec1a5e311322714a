/*
 * Turns the server's answers into four optional lists, one per tab number, and one row of a list
 * into the texts of its card. take puts a list in place, drop makes it absent again, and size
 * keeps an absent list apart from an empty one. Three lists stay as JSON and are read key by key
 * when a card is filled, while the majors are mapped to model objects on arrival.
 */
#include "CollectionLists.h"

#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "View/CollectionListCell.h"
#include "foundation/ModelMapper.h"
#include "foundation/Strings.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"

namespace {

const QColor kBlue(0, 175, 240);
const QColor kLight(181, 181, 181);

// Reads a number sent either as a number or as text. A missing value, or a text that is no number,
// gives 0, so it passes neither the test for -1 nor the one for a rank of at least 1.
qint64 intValue(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : qint64(value.toDouble());
}

} // namespace

QString CollectionLists::valueText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // Goes through qint64, as QString::number on a double would write 1234567 as 1.23457e+06; a
    // fraction is cut, 12.7 giving "12".
    if (value.isDouble())
        return QString::number(qint64(value.toDouble()));
    return QString();
}

// A rank below 1, or none at all, shows as a dash. The rank stands last, so its range is counted
// back from the end: with rank 25 the line has 7 characters and the styled part starts at 7 - 2 =
// 5.
AttributedString CollectionLists::rankLine(const QJsonValue &rankIndex)
{
    const bool known = (rankIndex.isDouble() || rankIndex.isString()) && intValue(rankIndex) >= 1;
    const QString rank = known ? QString::number(intValue(rankIndex)) : QStringLiteral("-");
    const QString line = Strings::format(QStringLiteral("综合排名 %@"), {rank});
    AttributedString out(line, Fonts::systemFont(13), kLight);
    const int start = int(line.size() - rank.size());
    out.setFont(Fonts::boldSystemFont(14), start, int(rank.size()));
    out.setColor(kBlue, start, int(rank.size()));
    return out;
}

// Makes the value bold and blue and what follows it blue in the regular weight; the text before it
// keeps the light look. In a line of 12 characters with the value "600", the first guess for its
// start is 12 - 3 - 1 = 8.
AttributedString CollectionLists::volunteerLine(const QString &formatKey, const QString &year,
                                                              const QString &value)
{
    const QString line = Strings::localizedFormat(formatKey, {year, value});
    AttributedString out(line, Fonts::systemFont(13), kLight);
    const int length = int(line.size());
    // The format puts the value just before its last character; a format that does not is styled
    // where the value really is, or not at all.
    int start = length - int(value.size()) - 1;
    if (value.isEmpty() || start < 0 || line.mid(start, value.size()) != value)
        start = int(line.lastIndexOf(value));
    // An empty value is tested apart from the position, since a search for an empty text does find
    // one. A value that is not in the line leaves start at -1 and the line plain.
    if (!value.isEmpty() && start >= 0) {
        out.setFont(Fonts::boldSystemFont(15), start, int(value.size()));
        out.setColor(kBlue, start, int(value.size()));
        const int after = start + int(value.size());
        if (after < length) {
            out.setFont(Fonts::systemFont(15), after, length - after);
            out.setColor(kBlue, after, length - after);
        }
    }
    return out;
}

QString CollectionLists::shortYear(const QString &year)
{
    if (year.isEmpty())
        return QStringLiteral("-");
    return year.size() > 2 ? year.mid(2) : year;
}

std::optional<int> CollectionLists::size(int tab) const
{
    switch (tab) {
    case 1:
        return schools ? std::optional<int>(int(schools->size())) : std::nullopt;
    case 2:
        return majors ? std::optional<int>(int(majors->size())) : std::nullopt;
    case 3:
        return volunteers ? std::optional<int>(int(volunteers->size())) : std::nullopt;
    case 4:
        return occupations ? std::optional<int>(int(occupations->size())) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// Replaces the tab's list whole. A missing or mistyped key reads as an empty array, so after an
// answer the list is present with no rows rather than absent.
void CollectionLists::take(int tab, const QJsonObject &answer)
{
    switch (tab) {
    case 1:
        schools = answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("sch_list")).toArray();
        break;
    case 2: {
        const auto info = ModelMapper::map<MajorBaseInfo>(std::optional<QJsonObject>(answer));
        majors = info && info->majorList ? *info->majorList : QList<std::shared_ptr<MajorInfo>>();
        break;
    }
    // The answer nests majors under schools, while the table wants one row per major: a school
    // with two majors and one with a single major give three rows, a school without majors gives
    // none. Each row carries its school's name and id, as fill sees only the flat row.
    case 3: {
        QJsonArray flat;
        for (const QJsonValue &school : answer.value(QStringLiteral("sch_major_list")).toArray()) {
            const QJsonObject s = school.toObject();
            for (const QJsonValue &major : s.value(QStringLiteral("major_list")).toArray()) {
                QJsonObject m = major.toObject();
                m.insert(QStringLiteral("sch_name"), s.value(QStringLiteral("sch_name")));
                m.insert(QStringLiteral("sch_id"), s.value(QStringLiteral("sch_id")));
                flat.append(m);
            }
        }
        volunteers = flat;
        break;
    }
    case 4:
        occupations = answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("zhineng_list")).toArray();
        break;
    default:
        break;
    }
}

void CollectionLists::drop(int tab)
{
    switch (tab) {
    case 1:
        schools.reset();
        break;
    case 2:
        majors.reset();
        break;
    case 3:
        volunteers.reset();
        break;
    case 4:
        occupations.reset();
        break;
    default:
        break;
    }
}

void CollectionLists::fill(CollectionListCell *cell, int tab, int row) const
{
    // Also covers an absent list and a tab outside 1 to 4, as size gives nullopt for both and that
    // counts as 0 rows. The cases below dereference their list relying on this.
    if (row < 0 || row >= size(tab).value_or(0)) {
        cell->setEmpty();
        return;
    }
    switch (tab) {
    case 1: {
        const QJsonObject s = schools->at(row).toObject();
        cell->setLogoAddress(valueText(s.value(QStringLiteral("sch_logo"))));
        cell->setTitle(valueText(s.value(QStringLiteral("sch_name"))));
        cell->setDetail(rankLine(s.value(QStringLiteral("sch_rank_index"))));
        break;
    }
    case 2: {
        const MajorInfo &m = *majors->at(row);
        cell->setTitle(m.majorName.value_or(QString()));
        cell->setDetail(AttributedString(Strings::format(QStringLiteral("%@ - %@"), {m.majorCate.value_or(QString()),
                                                                                     m.majorSecondCate.value_or(QString())}),
                                         Fonts::systemFont(12), kLight));
        break;
    }
    case 3: {
        const QJsonObject item = volunteers->at(row).toObject();
        cell->setTitle(Strings::format(QStringLiteral("%@ - %@"), {valueText(item.value(QStringLiteral("sch_name"))),
                                                                   valueText(item.value(QStringLiteral("major_name")))}));
        // A score of -1, as number or text, stands for none and puts a dash for both the score and
        // its year. A missing score is not -1: it ends as an empty value, which volunteerLine
        // leaves unstyled.
        const bool noScore = intValue(item.value(QStringLiteral("avg_score"))) == -1;
        const QString score = noScore ? QStringLiteral("-") : valueText(item.value(QStringLiteral("avg_score")));
        const QString scoreYear = noScore ? QStringLiteral("-") : shortYear(valueText(item.value(QStringLiteral("avg_year"))));
        const bool noPeople = intValue(item.value(QStringLiteral("people_cnt"))) == -1;
        const QString people = noPeople ? QStringLiteral("-") : valueText(item.value(QStringLiteral("people_cnt")));
        const QString peopleYear = shortYear(valueText(item.value(QStringLiteral("people_year"))));
        cell->setDetail(volunteerLine(QStringLiteral("collect_volunteer_avg_score"), scoreYear, score));
        cell->setSecondDetail(volunteerLine(QStringLiteral("collect_volunteer_touch_people_count"), peopleYear, people));
        break;
    }
    case 4: {
        const QJsonObject c = occupations->at(row).toObject();
        cell->setTitle(valueText(c.value(QStringLiteral("zhineng_id"))));
        cell->setDetail(AttributedString(valueText(c.value(QStringLiteral("job_cate"))), Fonts::systemFont(12), kLight));
        break;
    }
    default:
        cell->setEmpty();
        break;
    }
}
