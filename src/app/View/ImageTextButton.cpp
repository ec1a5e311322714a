/*
 * Builds a button from two child views, one for the image and one for the title, and paints
 * nothing itself. A change of image, title, size or position runs layoutSubviews, which works out
 * both frames afresh from the button's exact rectangle.
 */
#include "ImageTextButton.h"

#include "ui/ExactPlacement.h"
#include "ExactImageView.h"
#include "Form/PlacedLabel.h"

ImageTextButton::ImageTextButton(QWidget *parent) : QAbstractButton(parent)
{
    m_imageView = new ExactImageView(QPixmap(), this);
    // Both children let the mouse through, so that clicks land on the button beneath them.
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleLabel = new PlacedLabel(this);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageTextButton::setImage(const QPixmap &image)
{
    m_imageView->setImage(image);
    layoutSubviews();
}

void ImageTextButton::setTitle(const QString &title)
{
    setText(title);
    m_titleLabel->setPlainText(title);
    layoutSubviews();
}

ExactImageView *ImageTextButton::imageView() const
{
    return m_imageView;
}

PlacedLabel *ImageTextButton::titleLabel() const
{
    return m_titleLabel;
}

void ImageTextButton::layoutSubviews()
{
    // In the button's exact frame, which may lie on a half point.
    const QRectF r = ExactPlacement::drawnRect(this);
    const QSizeF image = m_imageView->image().deviceIndependentSize();
    // In a button of 100 by 80 at the origin, a 30 by 30 image gets left 35 and top 40 - 30 = 10;
    // its bottom is 40, so the title starts at 44.
    const QRectF imageFrame(r.left() + (r.width() - image.width()) / 2, r.center().y() - image.height(), image.width(), image.height());
    m_imageView->setFrame(imageFrame);
    m_titleLabel->setFrame(QRectF(r.left(), imageFrame.bottom() + kTitleGap, r.width(), m_titleLabel->sizeHint().height()));
}

void ImageTextButton::paintEvent(QPaintEvent *)
{
    // The image and title views draw themselves.
}

void ImageTextButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    layoutSubviews();
}

void ImageTextButton::moveEvent(QMoveEvent *event)
{
    QAbstractButton::moveEvent(event);
    layoutSubviews(); // the exact frame may have moved within the same points
}
