#include "LaunchImage.h"

#include "AppWindow.h"
#include "FrameLog.h"
#include "foundation/Strings.h"

#include <QEventLoop>
#include <QPainter>
#include <QTimer>

namespace {

std::unique_ptr<AppWindow> g_window;
std::chrono::steady_clock::time_point g_firstFrameDrawnAt;

// A window system that never shows the window (another desktop, a locked screen) must not hold the
// launch: after this long the app goes on behind the image all the same.
constexpr int kLongestWaitMs = 2000;

} // namespace

const char *const LaunchImage::kPicture = ":/images/LaunchImage.svg";

LaunchImage::LaunchImage(QWidget *parent)
    : QWidget(parent)
    , m_picture(QString::fromLatin1(kPicture))
{
    // It covers what lies beneath it: nothing under it is painted while it is up.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void LaunchImage::showAtProcessStart()
{
    if (g_window)
        return;
    g_window = std::make_unique<AppWindow>();
    FrameLog::watch(g_window.get());
    LaunchImage *image = g_window->showLaunchImage();
    if (!image->hasBeenDrawn()) {
        QEventLoop loop;
        connect(image, &LaunchImage::drawn, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        QTimer::singleShot(kLongestWaitMs, &loop, &QEventLoop::quit);
        // Only the window system's events and the frame: no input is taken before the app is there.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (image->hasBeenDrawn())
        g_firstFrameDrawnAt = std::chrono::steady_clock::now();
    // Named once on screen: the name's lookup loads the string table, which the first frame need not wait for.
    image->setAccessibleName(Strings::localized("accessibility_launch_image"));
}

std::unique_ptr<AppWindow> LaunchImage::takeWindow()
{
    return std::move(g_window);
}

std::chrono::steady_clock::time_point LaunchImage::firstFrameDrawnAt()
{
    return g_firstFrameDrawnAt;
}

bool LaunchImage::hasBeenDrawn() const
{
    return m_drawn;
}

void LaunchImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The picture is whole (its own white included); without it the window is at least white.
    if (m_picture.isValid())
        m_picture.render(&p, QRectF(rect()));
    else
        p.fillRect(rect(), Qt::white);
    if (!m_drawn) {
        m_drawn = true;
        emit drawn();
    }
}
