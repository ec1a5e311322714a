#pragma once

#include "ui/CellNode.h"
#include "ui/KeptTextLine.h"
#include "ui/PaintedItems.h"

class QPushButton;

// The title band over the school-major insight: a rounded white panel inset 5 points on a grey
// band, the title with a small mark after it, and at the right a badge naming the overall advice
// ("analyse_level": unknown, careful, consider, recommend; none for any other value). The band
// paints its title; screen readers reach it as text before the badge.
class InsightSectionTitleNode : public CellNode, public PaintedItemSource
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 50; // the first section's 5-point gap included

    explicit InsightSectionTitleNode(const QString &analyseLevel, QWidget *parent = nullptr);

    // The badge's background image and title key for a level; both empty for an unknown one.
    static QPair<QString, QString> badgeFor(const QString &analyseLevel);

    QPushButton *badge() const { return m_badge; }
    // The box the title with its mark is drawn in, in the band's points.
    QRect titleRect() const;
    static QString titleText();
    static QFont titleFont();
    static QColor titleColor();
    // The title with its mark as markup (our own text and picture, nothing from the server).
    static QString titleMarkup();

    int paintedItemCount() const override { return 1; }
    QRect paintedItemRect(int) const override { return titleRect(); }
    QString paintedItemName(int) const override { return titleText(); }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }

protected:
    void layout() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_badge;
    KeptTextLine m_badgeLine; // one of a few levels, shaped once for the program
    QString m_badgePicture; // none for an unknown level
};
