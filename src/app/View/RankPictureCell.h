#pragma once

#include "View/FillingPicture.h"
#include "ui/TableViewCell.h"

// A row of the earliest home's rankings: the ranking's picture over the row, inset from its sides and
// short of its foot, painted by the row itself (grey until it comes). The row reads as the ranking's
// title.
class RankPictureCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr int kSideInset = 10;

    explicit RankPictureCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    // Loads the picture (only http and https are fetched), shown at that size kSideInset in from the
    // left edge, at the top.
    void setPicture(const QString &address, const QSize &size);
    QRect pictureRect() const;
    QPixmap picture() const { return m_picture.picture(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FillingPicture m_picture;
    QSize m_pictureSize;
};
