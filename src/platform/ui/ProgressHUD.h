#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The shared progress and info display over the key window. Three ways to show it:
//  - a spinner (show), which lets touches through to the screen unless a mask is asked for;
//  - a clear mask (MaskType::Clear), which blocks touches while it is shown;
//  - an info text (showInfo), which replaces a spinner that is showing and leaves by itself after a
//    time that grows with the text.
class ProgressHUD
{
public:
    ProgressHUD() = delete;

    enum class MaskType { None, Clear, Black };
    enum class Mode { Hidden, Spinner, Info, Success, Error };

    static void show(const QString &status = {}, MaskType mask = MaskType::None);
    static void showInfo(const QString &status, MaskType mask = MaskType::None);
    static void showSuccess(const QString &status, MaskType mask = MaskType::None);
    static void showError(const QString &status, MaskType mask = MaskType::None);
    static void dismiss();
    static void dismissWithDelay(int ms);

    static bool isVisible();
    static Mode mode();
    static QString status();
    static MaskType maskType();
    // Whether touches on the window reach the screen below the display right now.
    static bool letsTouchesThrough();

    static void setBackgroundColor(const QColor &color);
    static void setForegroundColor(const QColor &color);
    static QColor backgroundColor();
    static QColor foregroundColor();

    // How long an info text stays: 1.5 s, more for longer texts, at most 5 s (scaled by the factor
    // set for tests).
    static int displayDurationMs(const QString &status);
    static void setDurationScaleForTesting(double factor);

    // The overlay widget while shown (tests, screenshots).
    static QWidget *overlayWidget();
};
