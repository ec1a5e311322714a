#pragma once

#include "View/FillingPicture.h"

#include <QAbstractButton>
#include <QPixmap>

// A carousel page or ranking picture that can be pressed: the picture from its address fills the
// button, which glows while pressed: a soft white spot over the picture's middle. Its accessible
// name says what it opens. It paints its grey ground, the picture, the glow and the keyboard's frame
// itself: a label for the picture (and one for the glow) made each page two widgets more to make,
// polish and lay out at every open.
class BannerPageButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit BannerPageButton(QWidget *parent = nullptr);

    // Loads the picture from the address (only http and https are fetched).
    void setPictureURL(const QString &address);
    // The picture as it came (null until then).
    QPixmap picture() const { return m_picture.picture(); }
    // The glow over the picture's middle shows while the button is down.
    bool isGlowing() const { return isDown(); }
    static constexpr int kGlowDiameter = 40;
    // The keyboard's frame, inside the edge, while the button has the focus.
    static constexpr int kFocusFrameWidth = 2;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where the picture is drawn: the whole button, inside the keyboard's frame while it has the focus.
    QRect pictureRect() const;

    FillingPicture m_picture;
};
