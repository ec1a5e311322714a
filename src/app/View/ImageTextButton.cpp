#include "ImageTextButton.h"

#include <QLabel>

ImageTextButton::ImageTextButton(QWidget *parent) : QAbstractButton(parent)
{
    m_imageView = new QLabel(this);
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageTextButton::setImage(const QPixmap &image)
{
    m_imageView->setPixmap(image);
    m_imageView->resize(image.deviceIndependentSize().toSize());
    layoutSubviews();
}

void ImageTextButton::setTitle(const QString &title)
{
    setText(title);
    m_titleLabel->setText(title);
    m_titleLabel->resize(m_titleLabel->width(), m_titleLabel->sizeHint().height());
    layoutSubviews();
}

QLabel *ImageTextButton::imageView() const
{
    return m_imageView;
}

QLabel *ImageTextButton::titleLabel() const
{
    return m_titleLabel;
}

void ImageTextButton::layoutSubviews()
{
    const QSize image = m_imageView->size();
    m_imageView->move((width() - image.width()) / 2, height() / 2 - image.height());
    m_titleLabel->setGeometry(0, m_imageView->y() + image.height() + kTitleGap, width(), m_titleLabel->height());
}

void ImageTextButton::paintEvent(QPaintEvent *)
{
    // The image and title labels draw themselves.
}

void ImageTextButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    layoutSubviews();
}
