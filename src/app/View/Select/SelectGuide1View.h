#pragma once

#include "View/BaseCustomView.h"

class QLabel;

// The select screen's two-picture guide over a dimmed screen: a tap anywhere shows the second picture,
// the next tap removes the guide. Keyboard and screen readers press its button, which acts like a tap.
class SelectGuide1View : public BaseCustomView
{
    Q_OBJECT

public:
    static constexpr int kFirstPictureTag = 100;
    static constexpr int kSecondPictureTag = 101;

    explicit SelectGuide1View(const QRect &frame, QWidget *parent = nullptr);

    void click();

    QLabel *firstPicture() const { return m_first; }
    QLabel *secondPicture() const { return m_second; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void initUI();

    QLabel *m_first = nullptr;
    QLabel *m_second = nullptr;
};
