#pragma once

#include <QEasingCurve>

#include <functional>

class QObject;
class QString;
class QRect;
class QVariantAnimation;
class QWidget;

// The global animation switch and a small runner for transitions. With animations off (tests), every
// transition jumps to its end at once, inside the call that started it.
class Animations
{
public:
    Animations() = delete;

    static bool enabled();
    static void setEnabled(bool on);

    // Standard length of a screen transition.
    static constexpr int kTransitionMs = 250;

    // Calls step(progress) from 0 to 1 over durationMs, then done(). With animations off (or a zero
    // duration) calls step(1) and done() before returning and gives nullptr. The animation belongs to
    // context and stops silently when context goes away. finishNow() jumps a running one to its end.
    static QVariantAnimation *run(QObject *context, int durationMs, std::function<void(qreal)> step,
                                  std::function<void()> done,
                                  QEasingCurve::Type easing = QEasingCurve::OutCubic);
    static void finishNow(QVariantAnimation *animation);

    // run() added under a key: a running animation of context under the same key is stopped first,
    // without its done(), as a new animation replaces the old one of its key.
    static QVariantAnimation *run(QObject *context, const QString &key, int durationMs,
                                  std::function<void(qreal)> step, std::function<void()> done,
                                  QEasingCurve::Type easing = QEasingCurve::InOutQuad);
    // The running animation of context under the key, if any.
    static QVariantAnimation *running(QObject *context, const QString &key);
    // As run(), with any easing curve (a cubic timing curve of two control points, for instance).
    static QVariantAnimation *run(QObject *context, int durationMs, std::function<void(qreal)> step,
                                  std::function<void()> done, const QEasingCurve &easing);

    // A cubic timing curve from (0,0) to (1,1) through the control points (x1,y1) and (x2,y2).
    static QEasingCurve timingCurve(qreal x1, qreal y1, qreal x2, qreal y2);

    // Moves and resizes a view from its current frame to frame (points, in its parent). The view's
    // earlier frame animation, if one runs, stops where it is first, so the last call wins.
    static QVariantAnimation *animateFrame(QWidget *view, const QRect &frame, int durationMs,
                                           std::function<void()> done = {},
                                           QEasingCurve::Type easing = QEasingCurve::InOutQuad);

    // Turns a value from `from` to `to` (degrees, an alpha, ...) through setter; setter(to) and done()
    // run before returning when animations are off.
    static QVariantAnimation *animateValue(QObject *context, qreal from, qreal to, int durationMs,
                                           std::function<void(qreal)> setter, std::function<void()> done = {},
                                           const QEasingCurve &easing = QEasingCurve(QEasingCurve::InOutQuad));
};
