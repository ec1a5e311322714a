#include "Animations.h"

#include <QPointer>
#include <QVariantAnimation>

#include <atomic>

namespace {
std::atomic<bool> g_enabled{true};
}

bool Animations::enabled()
{
    return g_enabled.load();
}

void Animations::setEnabled(bool on)
{
    g_enabled.store(on);
}

QVariantAnimation *Animations::run(QObject *context, int durationMs, std::function<void(qreal)> step,
                                   std::function<void()> done, QEasingCurve::Type easing)
{
    if (!enabled() || durationMs <= 0 || !context) {
        if (step)
            step(1.0);
        if (done)
            done();
        return nullptr;
    }
    auto *anim = new QVariantAnimation(context);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->setDuration(durationMs);
    anim->setEasingCurve(easing);
    QObject::connect(anim, &QVariantAnimation::valueChanged, context, [step](const QVariant &v) {
        if (step)
            step(v.toReal());
    });
    QObject::connect(anim, &QVariantAnimation::finished, context, [done] {
        if (done)
            done();
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    return anim;
}

void Animations::finishNow(QVariantAnimation *animation)
{
    if (animation && animation->state() == QAbstractAnimation::Running)
        animation->setCurrentTime(animation->duration());
}

QVariantAnimation *Animations::run(QObject *context, const QString &key, int durationMs,
                                   std::function<void(qreal)> step, std::function<void()> done,
                                   QEasingCurve::Type easing)
{
    if (QVariantAnimation *old = running(context, key)) {
        old->disconnect();
        old->setObjectName(QString());
        old->stop();
    }
    QVariantAnimation *anim = run(context, durationMs, std::move(step), std::move(done), easing);
    if (anim)
        anim->setObjectName(key);
    return anim;
}

QVariantAnimation *Animations::running(QObject *context, const QString &key)
{
    if (!context || key.isEmpty())
        return nullptr;
    for (QVariantAnimation *anim : context->findChildren<QVariantAnimation *>(key, Qt::FindDirectChildrenOnly))
        if (anim->state() == QAbstractAnimation::Running)
            return anim;
    return nullptr;
}
