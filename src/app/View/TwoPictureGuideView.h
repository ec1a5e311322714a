#pragma once

#include "View/BaseCustomView.h"

class QLabel;

// A one-time hint of two pictures over a dimmed screen: a tap anywhere shows the second picture, the
// next tap removes the hint. Keyboard and screen readers press its button, which acts like a tap; each
// picture carries a name, so a screen reader hears which one is up.
class TwoPictureGuideView : public BaseCustomView
{
    Q_OBJECT

public:
    static constexpr int kFirstPictureTag = 100;
    static constexpr int kSecondPictureTag = 101;

    struct Picture
    {
        QString image;
        QString nameKey; // string table key of its accessible name
    };

    TwoPictureGuideView(const QRect &frame, const QString &name, const QString &buttonNameKey, const Picture &first,
                        const Picture &second, QWidget *parent = nullptr);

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
