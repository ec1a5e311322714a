/*
 * Builds fonts for the phone platform's font names from the families installed here. A name gives
 * two independent answers, its weight from a table and its script from its prefix, and makeFont()
 * joins them with the size. Each family is looked up on first use and kept for the life of the
 * process, so a font installed later goes unnoticed. The first lookup needs a running
 * QGuiApplication, as QFontDatabase does.
 */
#include "Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

#include <functional>

namespace {

const QString kNotoSansSC = QStringLiteral("Noto Sans CJK SC");
const QString kInter = QStringLiteral("Inter");

QFont makeFont(QFont::Weight weight, qreal size, bool latin)
{
    QFont f(latin ? Fonts::latinFamilyName() : Fonts::familyName());
    // Characters the Latin face lacks are taken from the second family. When the Latin face is not
    // installed both names are equal, and the single family set above is enough.
    if (latin && Fonts::latinFamilyName() != Fonts::familyName())
        f.setFamilies({Fonts::latinFamilyName(), Fonts::familyName()});
    // Qt accepts only pixel sizes above 0, so a size of 0 becomes 1; 13.5 rounds to 14.
    f.setPixelSize(qMax(1, qRound(size)));
    f.setWeight(weight);
    return f;
}

// otherwise is asked for only when family is missing: the machine's default family is found by
// sorting every installed face (a fontconfig pass of its own), which nothing drawn here needs.
QString installedOr(const QString &family, const std::function<QString()> &otherwise)
{
    return QFontDatabase::families().contains(family) ? family : otherwise();
}

} // namespace

QString Fonts::familyName()
{
    static const QString family = installedOr(kNotoSansSC, [] { return QFont().defaultFamily(); });
    return family;
}

QString Fonts::latinFamilyName()
{
    // Falling back on familyName() makes the two names equal, which makeFont() tests for.
    static const QString family = installedOr(kInter, [] { return familyName(); });
    return family;
}

QFont::Weight Fonts::weightFor(const QString &name)
{
    static const QHash<QString, QFont::Weight> table = {
        {QStringLiteral("STHeitiSC-Light"), QFont::Light},
        {QStringLiteral("STHeitiSC-Medium"), QFont::Medium},
        {QStringLiteral("STHeitiTC-Light"), QFont::Light},
        {QStringLiteral("STHeitiTC-Medium"), QFont::Medium},
        {QStringLiteral("HelveticaNeue"), QFont::Normal},
        {QStringLiteral("HelveticaNeue-Light"), QFont::Light},
        {QStringLiteral("HelveticaNeue-Thin"), QFont::Thin},
        {QStringLiteral("HelveticaNeue-UltraLight"), QFont::ExtraLight},
        {QStringLiteral("HelveticaNeue-Medium"), QFont::Medium},
        {QStringLiteral("HelveticalNeue-Medium"), QFont::Medium}, // the animated intro's spelling
        {QStringLiteral("HelveticaNeue-Bold"), QFont::Bold},
        {QStringLiteral("Helvetica"), QFont::Normal},
        {QStringLiteral("Helvetica-Bold"), QFont::Bold},
        {QStringLiteral("PingFangSC-Regular"), QFont::Normal},
        {QStringLiteral("PingFangSC-Light"), QFont::Light},
        {QStringLiteral("PingFangSC-Medium"), QFont::Medium},
        {QStringLiteral("PingFangSC-Semibold"), QFont::DemiBold},
    };
    // The lookup is by exact spelling, case included. An unlisted "HelveticaNeue-Italic" gets
    // Normal weight here, yet isLatinFace() still sends it to the Latin family.
    return table.value(name, QFont::Normal);
}

bool Fonts::isLatinFace(const QString &name)
{
    // "HelveticalNeue" is how one screen spells it.
    return name.startsWith(QLatin1String("Helvetica"));
}

QFont Fonts::fontWithName(const QString &name, qreal size)
{
    // "HelveticaNeue-Medium" at 15 becomes the Latin family at Medium weight and 15 pixels;
    // "STHeitiSC-Light" becomes the CJK family at Light.
    return makeFont(weightFor(name), size, isLatinFace(name));
}

QFont Fonts::systemFont(qreal size)
{
    // Passing false draws Latin letters in the CJK family as well, unlike the Helvetica names.
    return makeFont(QFont::Normal, size, false);
}

QFont Fonts::boldSystemFont(qreal size)
{
    return makeFont(QFont::Bold, size, false);
}

void Fonts::makeFamilyTheDefault()
{
    // Starts from a copy of the application font, so its size and weight are kept and only the
    // family changes.
    QFont font = QGuiApplication::font();
    font.setFamily(familyName());
    QGuiApplication::setFont(font);
}
