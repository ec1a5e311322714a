#pragma once

// The drawn floor's one plain widget: it draws a screen's recorded frames again, each frame repainting
// only the region the screen repainted in it, with what the screen drew there.
#include "DrawnRecording.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

class DrawnFloorWindow : public QWidget
{
public:
    struct Frame
    {
        DrawnRecording drawn; // the whole window as the screen drew it after this frame
        QRegion region;       // what the screen repainted in this frame
        int answers = 0;      // the answers that bring it
    };
    QList<Frame> frames;
    int shown = -1;   // the last frame asked for
    int painted = -1; // the last frame asked for when a paint ran

    DrawnFloorWindow()
    {
        // The recording holds the window's own background: nothing else fills the region first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    void showFrame(int frame)
    {
        shown = frame;
        update(frames.at(frame).region);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (shown < 0)
            return;
        QPainter p(this);
        frames.at(shown).drawn.replay(p, event->region());
        painted = shown;
    }
};
