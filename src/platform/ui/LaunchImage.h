#pragma once

#include <QSvgRenderer>
#include <QWidget>

#include <chrono>
#include <memory>

class AppWindow;

// The launch image: what a phone shows from the moment the app is started until its root's first
// frame. A phone-size picture of the app's own (its mark and names on white) that the phone window
// wears over its status bar and screens while they are built behind it. Its letters are outlines, so
// it draws without loading a font.
class LaunchImage : public QWidget
{
    Q_OBJECT

public:
    static const char *const kPicture;

    explicit LaunchImage(QWidget *parent = nullptr);

    // The process's first step, once the application object exists and before anything of the app
    // runs: makes the phone window, shows it wearing the launch image and returns once that frame is
    // drawn (or after a short bounded wait, where a window system never shows the window).
    static void showAtProcessStart();
    // The phone window shown at the process's start, once; nullptr when none was (tests making their
    // own launches) or it was taken.
    static std::unique_ptr<AppWindow> takeWindow();
    // When the image's first frame had been drawn, on the steady clock; the clock's zero when it was not.
    static std::chrono::steady_clock::time_point firstFrameDrawnAt();

    bool hasBeenDrawn() const;

signals:
    void drawn();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer m_picture;
    bool m_drawn = false;
};
