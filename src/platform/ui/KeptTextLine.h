#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

// One line of text drawn again and again in a view that repaints often (the status bar's clock, a
// bar button's title): shaped once and kept until its text or font changes, then drawn on exactly
// the pixels painter.drawText(rect, flags, text) draws it on. Shaping a line cost more than drawing
// it. Text drawText would treat otherwise (a line break, a tab, a mnemonic's '&', a right-aligned or
// wrapped line) is left to drawText itself.
class KeptTextLine
{
public:
    KeptTextLine();
    ~KeptTextLine();
    KeptTextLine(const KeptTextLine &) = delete;
    KeptTextLine &operator=(const KeptTextLine &) = delete;

    // As painter.drawText(rect, flags, text) with the painter's font.
    void draw(QPainter &painter, const QRectF &rect, int flags, const QString &text);
    // The line's natural width in the painter's font, as the bounding rectangle drawText reports.
    qreal naturalWidth(QPainter &painter, const QString &text);
    // How many times the line took a new shaping: once per text and font. The shaping itself is
    // shared with the other kept lines of that text and font, so a line made again takes it ready.
    int shapings() const;

private:
    bool keptFor(QPainter &painter, const QString &text);
    static bool drawnAsOneLine(int flags, const QString &text);

    std::shared_ptr<const QTextLayout> m_layout;
    QString m_text;
    QFont m_font;
    const void *m_device = nullptr;
    qreal m_advance = 0;
    qreal m_naturalWidth = 0;
    qreal m_height = 0;
    int m_shapings = 0;
};
