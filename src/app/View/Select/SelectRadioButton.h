#pragma once

#include <QList>
#include <QPixmap>
#include <QRadioButton>

// The radio buttons and check boxes of the filter panels: a picture for each state at the left, the
// title after it, the whole button pressable. They are QRadioButton / QCheckBox underneath so that
// screen readers read them as such.
class SelectRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    SelectRadioButton(const QString &normalImage, const QString &selectedImage, QWidget *parent = nullptr);

    // Space between the picture and the title: none, the title starts where the picture ends.
    qreal titleInset = 0;

    // The look both kinds share: the state's picture at the left, the title after it, a focus frame.
    static void paintImageButton(QAbstractButton *button, const QPixmap &image, qreal inset);

    // Lays the buttons out two to a row across `width`, `side` from each edge and 20 either side of the
    // middle, rows of `rowHeight` starting 17.5 apart, all `offset` lower (a list placed on a half point);
    // returns the bottom of the last row (`offset` for none).
    static qreal layOutTwoColumns(const QList<SelectRadioButton *> &buttons, qreal width, qreal side, qreal rowHeight,
                                  qreal offset = 0);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QPixmap m_normal;
    QPixmap m_selected;
};

