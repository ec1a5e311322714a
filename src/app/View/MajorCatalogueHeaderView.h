#pragma once

#include <QRectF>
#include <QWidget>

class QLabel;
class QPushButton;

// A category header of the major catalogue: a white band with a hairline edge, the arrow that turns
// down in half a second when the header is built for an open category (and stays right for a closed
// one), the category's name, and a clear button over the whole band that opens or closes it.
class MajorCatalogueHeaderView : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 55;

    MajorCatalogueHeaderView(const QString &title, bool open, int width, QWidget *parent = nullptr);

    QPushButton *button() const { return m_button; }
    QLabel *titleLabel() const { return m_label; }

    // The arrow's picture, its place (before turning) and its turn in degrees, as drawn.
    static QString arrowName() { return QStringLiteral("right_grey"); }
    QRectF arrowRect() const;
    qreal arrowAngle() const { return m_arrowAngle; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal m_arrowAngle = 0;
    QLabel *m_label;
    QPushButton *m_button;
};
