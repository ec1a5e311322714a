#pragma once

#include <QAbstractButton>

class QLabel;

// A button with its image above the centre and its title just below (the form views' buttons).
class ImageTextButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kTitleGap = 4;

    explicit ImageTextButton(QWidget *parent = nullptr);

    void setImage(const QPixmap &image);
    void setTitle(const QString &title);
    QLabel *imageView() const;
    QLabel *titleLabel() const;

    // Places the image with its bottom on the vertical centre and the title under it.
    void layoutSubviews();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_imageView = nullptr;
    QLabel *m_titleLabel = nullptr;
};
