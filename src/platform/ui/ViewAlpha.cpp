#include "ViewAlpha.h"

#include "Animations.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace ViewAlpha {

namespace {
const char *kAlphaProperty = "brightpathAlpha";
const char *kFadeKey = "brightpathFade";
}

qreal alpha(const QWidget *view)
{
    if (!view)
        return 0;
    const QVariant stored = view->property(kAlphaProperty);
    return stored.isValid() ? stored.toReal() : 1.0;
}

void setAlpha(QWidget *view, qreal value)
{
    if (!view)
        return;
    value = qBound<qreal>(0, value, 1);
    view->setProperty(kAlphaProperty, value);
    if (value <= 0) {
        view->setGraphicsEffect(nullptr);
        view->hide();
        return;
    }
    // A see-through container is drawn plainly: an opacity effect over a view that holds others (a
    // scroll area, a page of controls) is fragile while those children change under it.
    const bool container = !view->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
    if (value >= 1 || container) {
        view->setGraphicsEffect(nullptr);
    } else {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(view);
            view->setGraphicsEffect(effect);
        }
        effect->setOpacity(value);
    }
    view->show();
}

void fade(QWidget *view, qreal to, int durationMs, std::function<void()> done)
{
    if (!view) {
        if (done)
            done();
        return;
    }
    const qreal from = alpha(view);
    QPointer<QWidget> target(view);
    // One fade per view: a new one takes over from where the running one is (which stops without its
    // end), so two fades never write to the view at once and the last one asked for wins.
    auto step = [target, from, to](qreal t) {
        if (target)
            setAlpha(target, from + (to - from) * t);
    };
    Animations::run(view, QString::fromLatin1(kFadeKey), durationMs, step, std::move(done));
}

} // namespace ViewAlpha
