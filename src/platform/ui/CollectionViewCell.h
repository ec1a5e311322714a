#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

class CollectionView;

// An item of a grid view. Its background colour is painted by the grid over the item's exact frame
// (which may fall between pixels, so the grid's own background shows as hairlines between items);
// owners add their subviews as children. A tap (press and release inside) selects the item.
//
// Accessibility: a list item with a press action; its name is accessibleName(). Tab reaches it.
class CollectionViewCell : public QWidget
{
    Q_OBJECT

public:
    explicit CollectionViewCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);
    ~CollectionViewCell() override;

    QString reuseIdentifier() const;

    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);

    // The exact frame in the grid's content (points).
    QRectF frame() const;

    CollectionView *collectionView() const;

    // Selects the item as a tap does (the accessible press action).
    void tap();

    // Called before the grid hands the cell out again from dequeueReusableCell.
    virtual void prepareForReuse() {}

protected:
    // Space or return taps a focused item.
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class CollectionView;

    QString m_reuseIdentifier;
    QColor m_backgroundColor = Qt::white;
    QRectF m_frame;
    bool m_pressed = false;
    QPointer<CollectionView> m_grid;
};
