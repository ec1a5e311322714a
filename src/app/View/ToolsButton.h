#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPushButton>
#include <QStringList>

#include <memory>

class KeptTextLine;

// A square tool button of the tools tab: a white square, its image centred, its title at 80 % of its
// height, so that the image stays centred (the button's own title stays empty). The button paints
// all three itself: a label per title, a style sheet to keep the button clear and a view for the
// square cost their making and polish at every open of the tab.
class ToolsButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ToolsButton(QWidget *parent = nullptr);

    double itemSize() const { return m_itemSize; }
    void setItemSize(double size) { m_itemSize = size; }
    void setTitleColor(const QColor &color);
    QColor titleColor() const { return m_titleColor; }
    // Adds a title drawn in the title font and colour of the moment (every call one more, drawn over
    // the ones before); the state is not used. Screen readers hear the title as the button's name.
    void setTitle(const QString &title, int state = 0);
    QStringList titles() const;
    // The box each title is centred in: across the button, its middle at 80 % of the item's side.
    QRect titleRect() const;
    // The font of the last title set.
    QFont titleFont() const;
    // How many times its titles have been shaped: once each, however often the button paints.
    int titleShapings() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Title
    {
        QString text;
        QFont font;
        QColor color;
        // Shaped once and kept: the tab repaints its buttons often (a press, the focus, the bar).
        std::shared_ptr<KeptTextLine> line;
    };

    double m_itemSize = 0;
    QColor m_titleColor = Qt::black;
    QList<Title> m_titles;
};
