#pragma once

#include <QColor>
#include <QPushButton>

// A flat bar button: its icon and title in one colour, side by side and centred as the style lays
// out a push button's icon and text, a padding in from either side, with no face, border or focus
// frame. It stands where a "border: none; color: ...; padding: 0 Npx" style sheet was used and draws
// the same pixels, without the style-sheet machinery such a sheet brings to the button's polish, size
// hint and every paint.
class TintedBarButton : public QPushButton
{
    Q_OBJECT

public:
    TintedBarButton(const QColor &color, int padding, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    int padding() const { return m_padding; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_padding;
};
