#pragma once

#include <QList>
#include <QPushButton>

class QLabel;

// A square tool button of the tools tab: its image centred, its title in a label of its own at 80 %
// of its height, so that the image stays centred (the button's own title stays empty).
class ToolsButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ToolsButton(QWidget *parent = nullptr);

    double itemSize() const { return m_itemSize; }
    void setItemSize(double size) { m_itemSize = size; }
    void setTitleColor(const QColor &color);
    QColor titleColor() const { return m_titleColor; }
    // Adds a label with the title in the title font and colour (every call one more); the state is
    // not used. Screen readers hear the title as the button's name.
    void setTitle(const QString &title, int state = 0);
    QList<QLabel *> titleLabels() const { return m_titleLabels; }

private:
    double m_itemSize = 0;
    QColor m_titleColor = Qt::black;
    QList<QLabel *> m_titleLabels;
};
