#pragma once

#include <QAbstractButton>

class ExactImageView;
class PlacedLabel;

// A button with its image above the centre and its title just below (the form views' buttons).
// Placed on a half point (ExactPlacement) it draws both there.
class ImageTextButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kTitleGap = 4;

    explicit ImageTextButton(QWidget *parent = nullptr);

    void setImage(const QPixmap &image);
    void setTitle(const QString &title);
    ExactImageView *imageView() const;
    PlacedLabel *titleLabel() const;

    // Places the image with its bottom on the vertical centre and the title under it.
    void layoutSubviews();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    ExactImageView *m_imageView = nullptr;
    PlacedLabel *m_titleLabel = nullptr;
};
