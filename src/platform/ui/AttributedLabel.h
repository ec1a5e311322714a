#pragma once

#include "AttributedString.h"

#include <QWidget>

// A label that draws an attributed string: the text node of the cell nodes and the base of the
// rich-text label. It never interprets markup of its own. Screen readers see static text named by
// the plain string; a pressed link run emits linkTapped.
class AttributedLabel : public QWidget
{
    Q_OBJECT

public:
    explicit AttributedLabel(QWidget *parent = nullptr);

    const AttributedString &attributedText() const { return m_text; }
    void setAttributedText(const AttributedString &text);
    // Plain text in one font and colour.
    void setText(const QString &text, const QFont &font, const QColor &color);
    QString text() const { return m_text.string(); }

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    // 0: as many lines as fit (the default 1 keeps one line).
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);

    // The size the text needs at that width (<= 0: unwrapped).
    QSizeF sizeThatFits(qreal width) const;
    void sizeToFit(); // resizes to the unwrapped text

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void linkTapped(const QString &link);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString linkAtPoint(const QPointF &point) const;

    AttributedString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int m_numberOfLines = 1;
    QString m_pressedLink;
};
