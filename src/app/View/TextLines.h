#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

// A text drawn as QPainter::drawText(rect, flags, text) draws it, from lines laid out once and kept
// while the text, the painter's font, the box's size and the flags stay: a view painted again in every
// frame of a slide or a push draws the same glyphs at the same places without shaping its text again.
// Texts the kept lines do not cover (mnemonics, length variants, forced justification, spaces kept at
// a line's end, right-to-left text) are handed to the painter as they stand.
class TextLines
{
public:
    TextLines();
    ~TextLines();
    TextLines(const TextLines &) = delete;
    TextLines &operator=(const TextLines &) = delete;

    // Draws in the painter's font and pen, as painter->drawText(rect, flags, text) would.
    void draw(QPainter *painter, const QRectF &rect, int flags, const QString &text);

    // The height the text's lines take within that width, drawn with those flags in that font and
    // direction, as QFontMetrics::boundingRect measures it. The lines are kept: a draw of the text into
    // a box of that width and that height draws them without laying the text out again.
    int heightForWidth(const QFont &font, qreal width, int flags, Qt::LayoutDirection direction, const QString &text);

    // How many times texts have been laid out for kept lines, in this program (tests: a text drawn
    // again, by this view or another, is not laid out again).
    static quint64 layoutsMade();

private:
    struct Laid;
    // The lines for that text, font, box size and flags; null when the painter must draw it itself.
    const Laid *laidOut(const QFont &font, const QSizeF &box, int flags, Qt::LayoutDirection direction, const QString &text);
    // The program's lines for them, laid out when none are kept yet.
    static std::shared_ptr<const Laid> shared(const QFont &font, const QSizeF &box, int flags, Qt::LayoutDirection direction,
                                              const QString &text);
    static std::shared_ptr<const Laid> layOut(const QFont &font, const QSizeF &box, int flags, Qt::LayoutDirection direction,
                                              const QString &text);

    std::shared_ptr<const Laid> m_laid;
};
