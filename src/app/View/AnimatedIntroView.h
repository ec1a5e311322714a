#pragma once

#include <QLabel>
#include <QWidget>

#include <functional>

class BlurView;
class ImageView;
class QPushButton;

// The animated intro: picture layers that fade and slide in on a 3.64 s timeline under a light blur
// that clears, then an open button. The timeline runs on the step clock (tests move it) and the
// platform's animations (tests end them at once).
class AnimatedIntroView : public QWidget
{
    Q_OBJECT

public:
    // The timeline: when each step starts and how long it runs (ms).
    struct Step
    {
        int delayMs;
        int durationMs;
    };
    static constexpr Step kSeaAndFigure{0, 1150};
    static constexpr Step kFigureRight{1150, 1850};
    static constexpr Step kFirstText{3000, 320};
    static constexpr Step kSecondText{3320, 320};
    static constexpr Step kButton{3320, 160};
    static constexpr int kTimelineMs = 3640;

    // Builds the layers (laid out over the view's whole area); onOpen runs when the open button is pressed.
    AnimatedIntroView(QWidget *parent, std::function<void()> onOpen);

    // Makes the layers transparent and starts the five steps.
    void startTimeline();
    // Steps that have run to their end (0 to 5).
    int finishedSteps() const { return m_finished; }

    ImageView *background() const { return m_background; }
    ImageView *sea() const { return m_sea; }
    ImageView *firstText() const { return m_firstText; }
    ImageView *secondText() const { return m_secondText; }
    ImageView *figure() const { return m_figure; }
    QPushButton *openButton() const { return m_openButton; }
    QLabel *addressLabel() const { return m_addressLabel; }
    BlurView *blur() const { return m_blur; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutLayers();
    // Runs one step: change(t) for t from 0 to 1 with the platform's ease-in-ease-out timing.
    void runStep(const Step &step, std::function<void(qreal)> change);

    ImageView *m_background = nullptr;
    ImageView *m_sea = nullptr;
    ImageView *m_firstText = nullptr;
    ImageView *m_secondText = nullptr;
    ImageView *m_figure = nullptr;
    QPushButton *m_openButton = nullptr;
    QLabel *m_addressLabel = nullptr;
    BlurView *m_blur = nullptr;
    int m_finished = 0;
    bool m_started = false;
};
