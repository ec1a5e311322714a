#pragma once

#include <QColor>
#include <QPushButton>

// A row of the wizard's industry and job lists: a white band that paints its own background, so the
// labels inside keep their fonts and colours (a style sheet on the row would restyle them too). A job
// row shows the pressed colour while it is held; an industry row never highlights.
class TradeRowButton : public QPushButton
{
    Q_OBJECT

public:
    static const QColor kPressedColor; // RGB(217, 217, 217)

    TradeRowButton(bool highlights, QWidget *parent);

    bool highlights() const { return m_highlights; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_highlights;
};
