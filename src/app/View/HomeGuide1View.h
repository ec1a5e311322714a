#pragma once

#include <QWidget>

class QLabel;

// The score home's two-page hint, shown once over the screen: a tap anywhere shows the second
// picture, the next tap removes the overlay. Keyboard and screen readers press its close button,
// which acts like a tap.
class HomeGuide1View : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFirstPictureTag = 100;
    static constexpr int kSecondPictureTag = 101;

    explicit HomeGuide1View(const QRect &frame, QWidget *parent = nullptr);

    void click();

    QLabel *firstPicture() const { return m_first; }
    QLabel *secondPicture() const { return m_second; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_first = nullptr;
    QLabel *m_second = nullptr;
};
