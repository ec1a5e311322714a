#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>

// A button drawn as a rounded patch of one colour, in its exact frame when placed on half points
// (ExactPlacement); its title is whatever the owner puts over it (a label of runs and images), or a
// caption with the badge after it that the button draws itself.
class FilledButton : public QPushButton
{
    Q_OBJECT

public:
    FilledButton(const QColor &colour, qreal cornerRadius, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    qreal cornerRadius() const { return m_cornerRadius; }
    // The caption with the badge after it (badgeSide points square), centred over the patch, as a
    // rich-text label of the font and colour there drew it (ListItem::drawBadgeCaption).
    void setBadgeCaption(const QString &text, const QFont &font, const QColor &colour, int badgeSide);
    QString badgeCaption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    qreal m_cornerRadius;
    QString m_caption;
    QFont m_captionFont;
    QColor m_captionColour;
    int m_badgeSide = 0;
};
