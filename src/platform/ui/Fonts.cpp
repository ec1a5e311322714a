#include "Fonts.h"

#include <QGuiApplication>
#include <QFontDatabase>
#include <QHash>

namespace {

const QString kNotoSansSC = QStringLiteral("Noto Sans CJK SC");

QFont makeFont(QFont::Weight weight, qreal size)
{
    QFont f(Fonts::familyName());
    f.setPixelSize(qMax(1, qRound(size)));
    f.setWeight(weight);
    return f;
}

} // namespace

QString Fonts::familyName()
{
    static const QString family = [] {
        if (QFontDatabase::families().contains(kNotoSansSC))
            return kNotoSansSC;
        return QFont().defaultFamily();
    }();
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
    return table.value(name, QFont::Normal);
}

QFont Fonts::fontWithName(const QString &name, qreal size)
{
    return makeFont(weightFor(name), size);
}

QFont Fonts::systemFont(qreal size)
{
    return makeFont(QFont::Normal, size);
}

QFont Fonts::boldSystemFont(qreal size)
{
    return makeFont(QFont::Bold, size);
}

void Fonts::makeFamilyTheDefault()
{
    QFont font = QGuiApplication::font();
    font.setFamily(familyName());
    QGuiApplication::setFont(font);
}
