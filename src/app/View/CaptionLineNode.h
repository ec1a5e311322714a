#pragma once

#include "ui/CellNode.h"

class QLabel;

// A 30-point row with one centred grey line of text, as the lists of the major tabs open with; the
// first one may stand under a gap that opens the list.
class CaptionLineNode : public CellNode
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 30;

    explicit CaptionLineNode(const QString &text, int topGap = 0, QWidget *parent = nullptr);

    QLabel *textLabel() const { return m_label; }

protected:
    void layout() override;

private:
    QLabel *m_label;
    int m_topGap;
};
