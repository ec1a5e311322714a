/*
 * Runs timed transitions as QVariantAnimation objects that feed eased progress into a step
 * callback. The other variants funnel into the run() overload that takes a QEasingCurve, where the
 * global switch is checked, so with it off they all jump to their end. Keyed runs are found again
 * by object name, frame animations through a property on the view; in both cases a new run stops
 * the one it replaces.
 */
#include "Animations.h"

#include <QPointer>
#include <QRect>
#include <QVariantAnimation>
#include <QWidget>

#include <atomic>
#include <cmath>

namespace {
std::atomic<bool> g_enabled{true};
}

bool Animations::enabled()
{
    return g_enabled.load();
}

void Animations::setEnabled(bool on)
{
    // Read only when a run starts: switching it off does not end animations already under way.
    g_enabled.store(on);
}

QVariantAnimation *Animations::run(QObject *context, int durationMs, std::function<void(qreal)> step,
                                   std::function<void()> done, QEasingCurve::Type easing)
{
    return run(context, durationMs, std::move(step), std::move(done), QEasingCurve(easing));
}

QVariantAnimation *Animations::run(QObject *context, int durationMs, std::function<void(qreal)> step,
                                   std::function<void()> done, const QEasingCurve &easing)
{
    // A null context jumps as well, since nothing would own the animation. For the caller nullptr
    // means that step(1) and done() have already run.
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
    // Once stopped, at its end or by stop(), the object deletes itself, so the returned pointer
    // must not be used beyond that.
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    return anim;
}

void Animations::finishNow(QVariantAnimation *animation)
{
    // Setting the time to the end delivers the last value and then finished, so step and done run
    // inside this call.
    if (animation && animation->state() == QAbstractAnimation::Running)
        animation->setCurrentTime(animation->duration());
}

QVariantAnimation *Animations::run(QObject *context, const QString &key, int durationMs,
                                   std::function<void(qreal)> step, std::function<void()> done,
                                   QEasingCurve::Type easing)
{
    // The stopped animation stays a child of context until the event loop deletes it.
    // Disconnecting silences its callbacks, and clearing the name keeps it out of later lookups by
    // key.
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

QEasingCurve Animations::timingCurve(qreal x1, qreal y1, qreal x2, qreal y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts at (0,0) by itself; only the two control points and the end have to be
    // given.
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

namespace {
constexpr const char *kFrameAnimationProperty = "_bp_frameAnimation";
}

QVariantAnimation *Animations::animateFrame(QWidget *view, const QRect &frame, int durationMs,
                                            std::function<void()> done, QEasingCurve::Type easing)
{
    if (!view) {
        if (done)
            done();
        return nullptr;
    }
    // A frame animation still running would fight this one: stop it where it is.
    if (auto *running = qobject_cast<QVariantAnimation *>(view->property(kFrameAnimationProperty).value<QObject *>()))
        running->stop();
    view->setProperty(kFrameAnimationProperty, QVariant());
    // Read after the stop, so the new movement starts from wherever the old one had got to.
    const QRect from = view->geometry();
    QPointer<QWidget> target(view);
    auto step = [target, from, frame](qreal t) {
        if (!target)
            return;
        // Rounds to whole points: from 10 to 21 at t = 0.5 is 15.5, which gives 16.
        auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
        target->setGeometry(mix(from.x(), frame.x()), mix(from.y(), frame.y()), mix(from.width(), frame.width()),
                            mix(from.height(), frame.height()));
    };
    QVariantAnimation *anim = run(view, durationMs, step, std::move(done), easing);
    if (anim) {
        view->setProperty(kFrameAnimationProperty, QVariant::fromValue(static_cast<QObject *>(anim)));
        // A replaced animation may be destroyed after its successor is recorded. The comparison
        // keeps that late signal from wiping the successor's entry.
        QObject::connect(anim, &QObject::destroyed, view, [target, anim] {
            if (target && target->property(kFrameAnimationProperty).value<QObject *>() == anim)
                target->setProperty(kFrameAnimationProperty, QVariant());
        });
    }
    return anim;
}

QVariantAnimation *Animations::animateValue(QObject *context, qreal from, qreal to, int durationMs,
                                            std::function<void(qreal)> setter, std::function<void()> done,
                                            const QEasingCurve &easing)
{
    auto step = [setter = std::move(setter), from, to](qreal t) {
        // From 20 to 80 at t = 0.5 the setter gets 50.
        if (setter)
            setter(from + (to - from) * t);
    };
    return run(context, durationMs, std::move(step), std::move(done), easing);
}
