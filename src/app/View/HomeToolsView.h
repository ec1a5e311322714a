#pragma once

#include "ui/PaintedItems.h"

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <vector>

class KeptTextLine;

// The tools of the earliest home, painted in one view: each its icon above its title, both centred
// on the tool's middle. A tool is laid out at its natural height (the taller of icon and title); the
// icon is raised by half of 15 points above the centre and the title sits an icon's half-height below
// it, so the icon reaches above the tool's frame. Icons and titles are drawn at their exact
// (half-point) places. Each tool is a button to screen readers (named by its title, pressed to open
// it); a tap on what a tool draws, or Space or Enter on the tool the arrow keys are on, opens it.
class HomeToolsView : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    struct Tool
    {
        QPixmap image;
        QString title;
    };

    HomeToolsView(const QFont &font, QWidget *parent = nullptr);
    ~HomeToolsView() override;

    // The tools, in reading order; each one's place is given by setToolFrame.
    void setTools(const QList<Tool> &tools);
    int toolCount() const { return int(m_tools.size()); }
    QString toolTitle(int index) const;
    // The natural size of a tool: its image and its title side by side, as tall as the taller.
    QSizeF naturalSize(int index) const;
    // The tool's frame, in the view's points (the icon reaches above it).
    void setToolFrame(int index, const QRectF &frame);
    QRectF toolFrame(int index) const;
    // Where the icon and the title's line box are drawn, in the view's points.
    QRectF imageFrame(int index) const;
    QRectF titleFrame(int index) const;
    // What the tool draws and where it takes taps: its frame, icon and title together.
    QRectF drawnFrame(int index) const;
    QColor titleColor() const { return m_titleColor; }
    // The tool the keyboard is on, -1 for none.
    int focusedTool() const { return m_focus; }
    // How many times the titles have been shaped: once each, however often the view paints.
    int titleShapings() const;

    // PaintedItemSource
    int paintedItemCount() const override { return toolCount(); }
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;
    int paintedItemFocus() const override { return m_focus; }
    QStringList paintedItemActions(int index) const override;
    void doPaintedItemAction(int index, const QString &action) override;

signals:
    // A tool was tapped or pressed.
    void toolPressed(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int toolAt(const QPointF &point) const;
    void moveFocus(int index);

    QList<Tool> m_tools;
    // Each title shaped once: the view repaints at each press and focus move and as the page scrolls.
    std::vector<std::unique_ptr<KeptTextLine>> m_titleLines;
    QList<QRectF> m_frames;
    QColor m_titleColor = Qt::black;
    int m_pressed = -1;
    int m_focus = -1;
};
