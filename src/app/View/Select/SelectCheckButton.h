#pragma once

#include <QCheckBox>
#include <QPixmap>

// A check box of the filter panels, drawn as SelectRadioButton is.
class SelectCheckButton : public QCheckBox
{
    Q_OBJECT

public:
    SelectCheckButton(const QString &normalImage, const QString &selectedImage, QWidget *parent = nullptr);

    qreal titleInset = 11;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QPixmap m_normal;
    QPixmap m_selected;
};
