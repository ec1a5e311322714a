#pragma once

#include "ui/KeptTextLine.h"
#include "ui/PaintedItems.h"

#include <QPixmap>
#include <QWidget>

#include <array>

// The wizard's step indicator in the bar: the step picture near the bar's bottom edge and the three
// step names over its two ends and its middle, painted by one view (a label for each cost its making,
// its polish and a text layout at every paint). The picture only decorates; screen readers read the
// names, as items of their own where they are seen.
class StepProgressTitle : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    // As wide as the bar (width) and as high; the names in the system font of 11, grey.
    StepProgressTitle(const QStringList &names, int width, QWidget *parent);

    QSize sizeHint() const override;

    QString pictureName() const { return m_pictureName; }
    // Shows that picture; the names keep the places the first one gave them.
    void setStepPicture(const QString &name);
    // In the view's points.
    QRect pictureRect() const { return QRect(m_pictureAt, m_picture.deviceIndependentSize().toSize()); }
    QRect nameRect(int index) const;
    QString name(int index) const;

    int paintedItemCount() const override;
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Name
    {
        QString text;
        QRect box; // the box a label of it, sized to its text, takes
        KeptTextLine line;
    };

    void placeNames();

    int m_width;
    QPixmap m_picture;
    QString m_pictureName;
    QPoint m_pictureAt;
    std::array<Name, 3> m_names;
    bool m_placed = false;
};
