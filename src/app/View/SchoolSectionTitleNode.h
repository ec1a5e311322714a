#pragma once

#include "ui/CellNode.h"

class QLabel;

// The title band over a block of a school or major tab: a grey strip with a white panel (from the
// given top inset), an optional thin border, the title at x 16 and a blue marker at the left edge.
class SchoolSectionTitleNode : public CellNode
{
    Q_OBJECT

public:
    SchoolSectionTitleNode(const QString &title, int panelTop, bool bordered, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_label; }

protected:
    void layout() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
    int m_panelTop;
    bool m_bordered;
};
