#include "FontWarmer.h"

#include <QFont>
#include <QPointer>
#include <QSet>
#include <QTextLayout>
#include <QTimer>

#include <memory>

namespace {

// Chinese, Latin letters, digits and the signs the screens set beside figures.
const QString kSample = QStringLiteral("就业薪资专业男女比例招生简介AaBbXx0123456789%.,:-（）");

QSet<QString> &warmed()
{
    static QSet<QString> keys;
    return keys;
}

void warmNext(const QPointer<QObject> &owner, const std::shared_ptr<QList<QFont>> &left)
{
    while (!left->isEmpty() && FontWarmer::isWarm(left->first()))
        left->removeFirst();
    if (!owner || left->isEmpty())
        return;
    FontWarmer::warm(left->takeFirst());
    if (!left->isEmpty())
        QTimer::singleShot(0, owner, [owner, left] { warmNext(owner, left); });
}

} // namespace

void FontWarmer::warmLater(QObject *owner, const QList<QFont> &fonts, int delayMs)
{
    if (!owner || fonts.isEmpty())
        return;
    const QPointer<QObject> guard(owner);
    auto left = std::make_shared<QList<QFont>>(fonts);
    QTimer::singleShot(delayMs, owner, [guard, left] { warmNext(guard, left); });
}

void FontWarmer::warm(const QFont &font)
{
    if (isWarm(font))
        return;
    // Laying a line out shapes it, which loads the face and each fallback the sample needs.
    QTextLayout layout(kSample, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1.0e6);
    layout.endLayout();
    warmed().insert(font.key());
}

bool FontWarmer::isWarm(const QFont &font)
{
    return warmed().contains(font.key());
}
