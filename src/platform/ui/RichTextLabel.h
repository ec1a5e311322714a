#pragma once

#include "AttributedLabel.h"

// A label of simple markup: <font size=N color=#RRGGBB style='font-weight:bold;background-color:#fff'>,
// <a href='...'> and <br>, over a base font and colour. "size" is a size in points (not HTML's 1 to 7
// scale). Other tags are dropped, "&amp;" "&lt;" "&gt;" "&quot;" "&#39;" stand for their characters;
// nothing else of HTML is read, so no markup can load a file or an image. Text from outside that goes
// into a format must pass through escape() first.
class RichTextLabel : public AttributedLabel
{
    Q_OBJECT

public:
    explicit RichTextLabel(QWidget *parent = nullptr);

    // The style of text outside any tag (named apart from QWidget's font, which the label does not use).
    QFont baseFont() const { return m_font; }
    void setBaseFont(const QFont &font);
    QColor baseTextColor() const { return m_color; }
    void setBaseTextColor(const QColor &color);

    QString markup() const { return m_markup; }
    void setMarkup(const QString &markup);

    static AttributedString parse(const QString &markup, const QFont &baseFont, const QColor &baseColor);
    static QString escape(const QString &text);

private:
    QFont m_font;
    QColor m_color = Qt::black;
    QString m_markup;
};
