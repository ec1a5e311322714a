#pragma once

#include "ui/PaintedItems.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <vector>

class KeptTextLine;
class PaintedItemInput;

// The square tools of the tools tab, painted in one view: each a white square at its frame (which
// may fall between pixels), its image centred in the whole points around the frame, its title
// centred across at 80 % of the square's side. A widget per tool cost its making, polish, showing
// and a paint of its own at every open of the tab. Each tool is a button to screen readers (named
// by its title, pressed to open it or given the keyboard) over the whole points around its frame,
// where it takes taps; Tab walks through the tools, the arrow keys move between them, Space or Enter
// opens one.
class ToolsGridView : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    struct Tool
    {
        QIcon icon;
        QSize iconSize;
        QString title;
    };

    explicit ToolsGridView(QWidget *parent = nullptr);
    ~ToolsGridView() override;

    void setTitleFont(const QFont &font) { m_titleFont = font; }
    QFont titleFont() const { return m_titleFont; }
    void setTitleColor(const QColor &color) { m_titleColor = color; }
    QColor titleColor() const { return m_titleColor; }

    // The tools in reading order, each at its frame (in the view's points) with squares `side` wide.
    void setTools(const QList<Tool> &tools, const QList<QRectF> &frames, qreal side);
    int toolCount() const { return int(m_tools.size()); }
    Tool tool(int index) const { return m_tools.value(index); }
    QRectF toolFrame(int index) const { return m_frames.value(index); }
    // The whole points around the frame: where the tool takes taps and is announced.
    QRect toolRect(int index) const { return toolFrame(index).toAlignedRect(); }
    // The box the title is centred in, in the view's points.
    QRect titleRect(int index) const;
    // The tool the keyboard is on, -1 for none.
    int focusedTool() const;
    // How many times the titles have been shaped: once each, however often the view paints.
    int titleShapings() const;

    // PaintedItemSource
    int paintedItemCount() const override { return toolCount(); }
    QRect paintedItemRect(int index) const override { return toolRect(index); }
    QString paintedItemName(int index) const override { return m_tools.value(index).title; }
    QAccessible::Role paintedItemRole(int index) const override;
    int paintedItemFocus() const override { return focusedTool(); }
    QStringList paintedItemActions(int index) const override;
    void doPaintedItemAction(int index, const QString &action) override;

signals:
    // A tool was tapped or pressed.
    void toolPressed(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void press(int index);

    QList<Tool> m_tools;
    QList<QRectF> m_frames;
    qreal m_side = 0;
    QFont m_titleFont;
    QColor m_titleColor = Qt::black;
    // Each title shaped once: the tab repaints its tools often (a press, the focus, the bar).
    std::vector<std::unique_ptr<KeptTextLine>> m_titleLines;
    PaintedItemInput *m_input = nullptr;
};
