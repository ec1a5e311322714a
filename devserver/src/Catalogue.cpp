/*
 * Reads the sample tables into lists once, with a hash from id (or province name) to list position
 * beside each, and answers lookups with pointers into those lists. On top of that data it works
 * out a candidate's rank and batch, a school's admission score, which majors a school teaches and
 * the chance of admission. load has to run before the lookups; it adds to the lists and does not
 * clear them, so it is meant for one call, and pointers handed out hold only while the lists stay
 * unchanged.
 */
#include "Catalogue.h"

#include "ApiError.h"
#include "Database.h"

#include <QCryptographicHash>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace {

// Text that does not hold a JSON object gives an empty object, which still takes its place in the
// list under its id.
QJsonObject parse(const QVariant &text)
{
    return QJsonDocument::fromJson(text.toString().toUtf8()).object();
}

// A small stable number from a text, for figures that must be the same on every start.
int stable(const QString &text, int modulo)
{
    // MD5 gives the same bytes in every process, unlike a seeded hash. The first four form an
    // unsigned number, so the remainder lies between 0 and modulo - 1.
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
    const quint32 n = (quint8(digest[0]) << 24) | (quint8(digest[1]) << 16) | (quint8(digest[2]) << 8) | quint8(digest[3]);
    return int(n % quint32(modulo));
}

} // namespace

void Catalogue::load(Database &db)
{
    for (const Database::Row &r : db.query("SELECT loc_id, name, max_score, candidates, has_data FROM provinces ORDER BY loc_id")) {
        Province p{r[0].toString(), r[1].toString(), r[2].toInt(), r[3].toInt(), r[4].toInt() != 0, {}};
        QHash<QString, BatchLine> lines;
        for (const Database::Row &l : db.query("SELECT batch, diploma, wl, line FROM batch_lines WHERE province = ?", {p.name})) {
            // The table has a row per batch and track; the hash merges the li and wen rows of a
            // batch into one BatchLine.
            BatchLine &line = lines[l[0].toString()];
            line.batch = l[0].toString();
            line.diploma = l[1].toString();
            (l[2].toString() == QLatin1String("wen") ? line.wen : line.li) = l[3].toInt();
        }
        p.lines = lines.values();
        // Hash values come in no fixed order. place takes the first line a score reaches, so the
        // highest has to stand first.
        std::sort(p.lines.begin(), p.lines.end(), [](const BatchLine &a, const BatchLine &b) { return a.li > b.li; });
        // The size before the append is the position the province is about to take.
        m_provinceIndex.insert(p.name, int(m_provinces.size()));
        m_provinces.append(p);
    }
    // Ascending scores within a track are what shareAbove needs to find the two neighbouring
    // points.
    for (const Database::Row &r : db.query("SELECT wl, score, share FROM placement ORDER BY wl, score"))
        m_placement[r[0].toString()].append({r[1].toInt(), r[2].toDouble()});
    for (const Database::Row &r : db.query("SELECT sch_id, body FROM schools ORDER BY sch_id")) {
        m_schoolIndex.insert(r[0].toString(), int(m_schools.size()));
        m_schools.append(parse(r[1]));
    }
    for (const Database::Row &r : db.query("SELECT major_id, body FROM majors ORDER BY major_id")) {
        m_majorIndex.insert(r[0].toString(), int(m_majors.size()));
        m_majors.append(parse(r[1]));
    }
    for (const Database::Row &r : db.query("SELECT zhineng_id, body FROM careers ORDER BY zhineng_id")) {
        m_careerIndex.insert(r[0].toString(), int(m_careers.size()));
        m_careers.append(parse(r[1]));
    }
}

const Catalogue::Province *Catalogue::province(const QString &name) const
{
    const auto it = m_provinceIndex.constFind(name);
    return it == m_provinceIndex.constEnd() ? nullptr : &m_provinces.at(*it);
}

// Separates a name that is not in the table from a province that is known but carries no figures,
// so the client can tell the two apart.
const Catalogue::Province &Catalogue::requireProvince(const QString &name) const
{
    const Province *p = province(name);
    if (!p)
        throw ApiError{ApiError::ProvinceError, QStringLiteral("unknown province")};
    if (!p->hasData)
        throw ApiError{ApiError::ProvinceNotSupported, QStringLiteral("no data for this province")};
    return *p;
}

const QJsonObject *Catalogue::school(const QString &id) const
{
    const auto it = m_schoolIndex.constFind(id);
    return it == m_schoolIndex.constEnd() ? nullptr : &m_schools.at(*it);
}

const QJsonObject *Catalogue::major(const QString &id) const
{
    const auto it = m_majorIndex.constFind(id);
    return it == m_majorIndex.constEnd() ? nullptr : &m_majors.at(*it);
}

const QJsonObject *Catalogue::career(const QString &id) const
{
    const auto it = m_careerIndex.constFind(id);
    return it == m_careerIndex.constEnd() ? nullptr : &m_careers.at(*it);
}

const QJsonObject *Catalogue::careerByIdOrName(const QString &key) const
{
    if (const QJsonObject *c = career(key))
        return c;
    // Only a key that is no career number gets this far; the first career with that name wins.
    for (const QJsonObject &c : m_careers)
        if (c["name"].toString() == key)
            return &c;
    return nullptr;
}

// Interpolates linearly between the two table points around the score and holds the end values
// outside the table. With points (500, 0.30) and (600, 0.10), a score of 550 gives t = 0.5 and a
// share of 0.20. A track without a table gives 0.
double Catalogue::shareAbove(const QString &wl, double score750) const
{
    const QList<QPair<int, double>> table = m_placement.value(wl);
    if (table.isEmpty())
        return 0.0;
    if (score750 <= table.first().first)
        return table.first().second;
    for (int i = 1; i < table.size(); ++i) {
        if (score750 <= table[i].first) {
            const auto &a = table[i - 1];
            const auto &b = table[i];
            // The divisor is not zero: of two points with equal scores, the earlier one has
            // already caught the score.
            const double t = (score750 - a.first) / double(b.first - a.first);
            return a.second + t * (b.second - a.second);
        }
    }
    return table.last().second;
}

Catalogue::Placement Catalogue::place(const Province &province, const QString &wl, int score) const
{
    Placement out;
    out.candidates = province.candidates;
    // The table is on a 750 scale: 330 of 660 points is looked up as 375.
    const double score750 = score * 750.0 / province.maxScore;
    // A share of 0.20 among 100000 candidates is rank 20000; the floor of 1 keeps a share near
    // zero from giving rank 0.
    out.rank = std::max(1, int(std::lround(shareAbove(wl, score750) * province.candidates)));
    for (const BatchLine &line : province.lines) {
        if (score >= line.line(wl)) {
            out.batch = line.batch;
            out.diploma = line.diploma;
            break;
        }
    }
    // Only a province without batch lines leaves the batch empty.
    if (out.batch.isEmpty() && !province.lines.isEmpty()) {
        // Below every line: the lowest vocational batch is still open to apply for.
        out.batch = province.lines.last().batch;
        out.diploma = province.lines.last().diploma;
    }
    return out;
}

const Catalogue::BatchLine *Catalogue::batchLine(const Province &province, const QString &batch) const
{
    for (const BatchLine &line : province.lines)
        if (line.batch == batch)
            return &line;
    return nullptr;
}

// The level is on the 750 scale and shifted by -7 to 7 points, fixed per school and province, then
// scaled to the province's maximum. Level 600 with offset 3 in a 660-point province gives 603 *
// 0.88, rounded to 531.
int Catalogue::schoolScore(const QJsonObject &school, const Province &province, const QString &wl) const
{
    const double k = province.maxScore / 750.0;
    const int level = school.value(wl == QLatin1String("wen") ? "level_wen" : "level_li").toInt();
    int offset = stable(school.value("sch_id").toString() + province.name, 15) - 7;
    if (school.value("province").toString() == province.name)
        offset -= 8; // schools admit more candidates of their own province
    return int(std::lround((level + offset) * k));
}

bool Catalogue::offers(const QJsonObject &school, const QJsonObject &major) const
{
    if (school.value("diploma") != major.value("diploma"))
        return false;
    static const QHash<QString, QStringList> kinds{
        {"工科", {"工学", "理学", "电子信息大类", "制造大类", "土建大类"}},
        {"财经", {"经济学", "管理学", "财经大类"}},
        {"师范", {"教育学", "文学", "理学", "历史学", "文化教育大类"}},
        {"语言", {"文学"}},
        {"政法", {"法学"}},
        {"农业", {"农学", "理学"}},
    };
    const QString kind = school.value("sch_type").toString();
    const QString cate = major.value("major_cate").toString();
    if (kinds.value(kind).contains(cate))
        return true;
    const int spread = kinds.contains(kind) ? 3 : 8; // comprehensive schools teach most majors
    // The hash of both ids gives a digit from 0 to 9, so about three in ten further majors are
    // taught by a specialised school and eight in ten by others, with the same answer each time.
    return stable(school.value("sch_id").toString() + major.value("major_id").toString(), 10) < spread;
}

// A logistic curve around the average: an equal score gives 0.5, and on a 750 scale 12 points more
// give about 0.73. The scale shrinks with the maximum score, so the same relative lead means the
// same chance.
double Catalogue::chance(int score, int avgScore, int maxScore)
{
    const double scale = 12.0 * maxScore / 750.0;
    return 1.0 / (1.0 + std::exp(-(score - avgScore) / scale));
}

// A negative chance stands for no figures and is tested first. A bound belongs to the tier above
// it: 0.5 is "chong", 0.8 is "wen".
QString Catalogue::tier(double chance)
{
    if (chance < 0)
        return QStringLiteral("no_data");
    if (chance < 0.5)
        return QStringLiteral("nan");
    if (chance < 0.8)
        return QStringLiteral("chong");
    if (chance < 0.98)
        return QStringLiteral("wen");
    return QStringLiteral("bao");
}
