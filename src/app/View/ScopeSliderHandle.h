#pragma once

#include <QPixmap>
#include <QWidget>

class ScopeSlider;

// One handle of a ScopeSlider: its picture (highlighted while dragged), a keyboard stop (arrow keys
// step 1 % of the bar, Page Up/Down 10 %, Home/End to the furthest allowed place) and, for screen
// readers, a slider whose value is the value at the handle, named after the owner's title.
class ScopeSliderHandle : public QWidget
{
    Q_OBJECT

public:
    ScopeSliderHandle(ScopeSlider *slider, bool lower);

    bool isLower() const { return m_lower; }
    ScopeSlider *slider() const { return m_slider; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    // The value at this handle.
    double value() const;
    // Moves the handle toward the place of value, as far as the rules allow.
    void setValue(double value);

    // Installs the accessible face of handles; later calls do nothing.
    static void installAccessibility();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ScopeSlider *m_slider;
    bool m_lower;
    bool m_highlighted = false;
    QPixmap m_normal;
    QPixmap m_highlight;
};
