#pragma once

#include <QWidget>

// A black veil laid over the application window above everything in it (navigation bar and status
// bar included), over a strip the owner sets with setGeometry. Its opacity runs from 0 (gone: it
// neither shows nor takes touches) to 1 (black at the veil's alpha). A tap on it, or the press action
// of screen readers and automation, sends tapped(). Give it an accessible name that says what a tap
// does. The owner deletes it when its screen goes away.
class DimmingView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    // alpha: the veil's alpha at opacity 1.
    explicit DimmingView(QWidget *window, qreal alpha = 0.6);

    qreal opacity() const;
    void setOpacity(qreal opacity);
    // Shown and on top while the opacity is above 0.
    bool isDimming() const;

    // A tap, as a person makes it.
    void tap();

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal m_alpha;
    qreal m_opacity = 0;
    bool m_pressed = false;
};
