#pragma once

#include "ui/CellNode.h"

class QLabel;
class QPushButton;

// The title band over the school-major insight: a rounded white panel inset 5 points on a grey
// band, the title with a small mark after it, and at the right a badge naming the overall advice
// ("analyse_level": unknown, careful, consider, recommend; none for any other value).
class InsightSectionTitleNode : public CellNode
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 50; // the first section's 5-point gap included

    explicit InsightSectionTitleNode(const QString &analyseLevel, QWidget *parent = nullptr);

    // The badge's background image and title key for a level; both empty for an unknown one.
    static QPair<QString, QString> badgeFor(const QString &analyseLevel);

    QPushButton *badge() const { return m_badge; }
    QLabel *titleLabel() const { return m_title; }

protected:
    void layout() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
    QPushButton *m_badge;
    QString m_badgePicture; // none for an unknown level
};
