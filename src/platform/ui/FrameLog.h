#pragma once

class QWidget;

// For tests that start the program in a process of its own: with BRIGHTPATH_FRAME_LOG naming a
// folder, each new picture the watched window puts on screen is kept there as frame-N.png (read back
// from the window system, as shown) and named in frames.log, one line each ("frame N"), between the
// marks that the launch writes there ("pause_end"). Without the variable nothing is watched or written.
class FrameLog
{
public:
    FrameLog() = delete;

    static bool isOn();
    static void watch(QWidget *window);
    static void mark(const char *what);
};
