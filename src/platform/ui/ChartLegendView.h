#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

// The legend of a chart: per series a short line with a circle in its colour and its title, one
// series per line. Its size is that of its content, no wider than the width it was made for.
class ChartLegendView : public QWidget
{
    Q_OBJECT

public:
    struct Entry
    {
        QString title;
        QColor color;
    };

    ChartLegendView(const QList<Entry> &entries, const QFont &font, const QColor &textColor, qreal maxWidth,
                    QWidget *parent = nullptr);

    const QList<Entry> &entries() const { return m_entries; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Entry> m_entries;
    QFont m_font;
    QColor m_textColor;
    qreal m_maxWidth;
};
