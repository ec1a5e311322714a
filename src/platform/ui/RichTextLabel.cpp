/*
 * Turns a small markup language into styled text for a label. The label keeps the markup, base
 * font and base colour, and each setter parses the whole markup again, because the styles inside
 * tags are worked out from the base. The parser walks the string once, from tag to tag, with a
 * stack of styles: an opening tag it knows pushes a changed copy of the top one, and its closing
 * tag goes back to the style in force before. Entities are decoded only after the tags are split
 * off, so an escaped bracket stays text.
 */
#include "RichTextLabel.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The style in force at one depth of nesting. An unset background means no ground of its own, an
// empty link means the text is no link.
struct Style
{
    QFont font;
    QColor color;
    std::optional<QColor> background;
    QString link;
};

// One pass from left to right that never looks again at what it wrote: "&amp;lt;" gives "&lt;",
// not "<". An "&" that starts no entity of the table is copied as it is.
QString decodeEntities(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    static const QHash<QString, QString> entities = {
        {QStringLiteral("&amp;"), QStringLiteral("&")},   {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},    {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&#39;"), QStringLiteral("'")},   {QStringLiteral("&nbsp;"), QString(QChar(0xA0))},
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) == u'&') {
            const qsizetype end = text.indexOf(u';', i);
            // The longest entries, such as "&quot;", have their ";" 5 places after the "&", so a
            // ";" much farther on belongs to other text. An entry of more than 7 characters would
            // need a higher limit.
            if (end > i && end - i <= 6) {
                const auto it = entities.constFind(text.mid(i, end - i + 1));
                if (it != entities.constEnd()) {
                    out += *it;
                    i = end + 1;
                    continue;
                }
            }
        }
        out += text.at(i++);
    }
    return out;
}

// name=value pairs of a tag; values quoted with ' or " or bare.
QHash<QString, QString> attributesOf(const QString &body)
{
    static const QRegularExpression attr(
        QStringLiteral("([A-Za-z_-]+)\\s*=\\s*(?:'([^']*)'|\"([^\"]*)\"|([^\\s'\">]+))"));
    QHash<QString, QString> out;
    auto it = attr.globalMatch(body);
    while (it.hasNext()) {
        const auto m = it.next();
        // One of the three value groups takes part in a match and the others come back null. The
        // tests are for null, not for empty, so a quoted empty value counts as found.
        QString value = m.captured(2);
        if (value.isNull())
            value = m.captured(3);
        if (value.isNull())
            value = m.captured(4);
        // A name given twice keeps its last value. Decoding comes after the quotes are matched, so
        // "&#39;" can stand inside a single-quoted value.
        out.insert(m.captured(1).toLower(), decodeEntities(value));
    }
    return out;
}

QColor colorOf(const QString &text)
{
    QColor c(text.trimmed());
    return c;
}

// Works on its own copy, so the enclosing style on the stack stays as it was. An attribute that is
// missing or cannot be read leaves the inherited value in force.
Style applyFont(Style style, const QHash<QString, QString> &attrs)
{
    if (attrs.contains(QStringLiteral("size"))) {
        bool ok = false;
        const double size = attrs.value(QStringLiteral("size")).toDouble(&ok);
        // A size that rounds to no pixel at all would be refused by the font: keep the size in force. The range
        // is checked before rounding, which overflows for a huge size.
        if (ok && size >= 0.5 && size < 500)
            style.font.setPixelSize(qRound(size));
    }
    if (attrs.contains(QStringLiteral("color"))) {
        const QColor c = colorOf(attrs.value(QStringLiteral("color")));
        if (c.isValid())
            style.color = c;
    }
    const QString css = attrs.value(QStringLiteral("style"));
    for (const QString &decl : css.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = decl.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = decl.left(colon).trimmed().toLower();
        const QString value = decl.mid(colon + 1).trimmed();
        // toInt gives 0 for a word, so "normal" passes neither test and bold inherited from an
        // outer tag stays on.
        if (key == QLatin1String("font-weight") && (value == QLatin1String("bold") || value.toInt() >= 600))
            style.font.setBold(true);
        else if (key == QLatin1String("background-color")) {
            const QColor c = colorOf(value);
            if (c.isValid())
                style.background = c;
        }
    }
    return style;
}

} // namespace

RichTextLabel::RichTextLabel(QWidget *parent) : AttributedLabel(parent)
{
    setNumberOfLines(0);
}

void RichTextLabel::setBaseFont(const QFont &font)
{
    m_font = font;
    setAttributedText(parse(m_markup, m_font, m_color));
}

void RichTextLabel::setBaseTextColor(const QColor &color)
{
    m_color = color;
    setAttributedText(parse(m_markup, m_font, m_color));
}

void RichTextLabel::setMarkup(const QString &markup)
{
    m_markup = markup;
    setAttributedText(parse(m_markup, m_font, m_color));
}

AttributedString RichTextLabel::parse(const QString &markup, const QFont &baseFont, const QColor &baseColor)
{
    AttributedString out(QString(), baseFont, baseColor);
    // The stack holds one entry more than openTags: the base style at the bottom, which no closing
    // tag can pop, so last() always has something to return.
    QList<Style> stack{Style{baseFont, baseColor, std::nullopt, QString()}};
    QList<QString> openTags;

    auto emitText = [&](const QString &raw) {
        if (raw.isEmpty())
            return;
        const Style &s = stack.last();
        const bool plain = s.font == baseFont && s.color == baseColor && !s.background && s.link.isEmpty();
        if (plain)
            out.append(decodeEntities(raw));
        else
            out.append(decodeEntities(raw), s.font, s.color, s.background, s.link);
    };

    qsizetype i = 0;
    while (i < markup.size()) {
        const qsizetype lt = markup.indexOf(u'<', i);
        if (lt < 0) {
            emitText(markup.mid(i));
            break;
        }
        const qsizetype gt = markup.indexOf(u'>', lt);
        if (gt < 0) { // an unclosed "<" is text
            emitText(markup.mid(i));
            break;
        }
        // The text before the tag goes out first, while the style it belongs to is still on top.
        emitText(markup.mid(i, lt - i));
        const QString tag = markup.mid(lt + 1, gt - lt - 1).trimmed();
        i = gt + 1;
        if (tag.startsWith(u'/')) {
            const QString name = tag.mid(1).trimmed().toLower();
            const qsizetype at = openTags.lastIndexOf(name);
            // In "<b>x<a href='u'>y</b>z" the closing b is found at 0, so a and b are both popped
            // and z has the base style again. A closing tag without an open partner changes
            // nothing.
            if (at >= 0) { // close it and anything left open inside it
                while (openTags.size() > at) {
                    openTags.removeLast();
                    stack.removeLast();
                }
            }
            continue;
        }
        // Only the leading letters count, so "br/" reads as "br".
        static const QRegularExpression nameRe(QStringLiteral("^([A-Za-z]+)"));
        const QString name = nameRe.match(tag).captured(1).toLower();
        const QString body = tag.mid(name.size());
        if (name == QLatin1String("br")) {
            out.append(QStringLiteral("\n"));
            continue;
        }
        if (name == QLatin1String("font")) {
            stack.append(applyFont(stack.last(), attributesOf(body)));
            openTags.append(name);
        } else if (name == QLatin1String("a")) {
            Style s = stack.last();
            s.link = attributesOf(body).value(QStringLiteral("href"));
            stack.append(s);
            openTags.append(name);
        } else if (name == QLatin1String("b")) {
            Style s = stack.last();
            s.font.setBold(true);
            stack.append(s);
            openTags.append(name);
        }
        // any other tag is dropped
    }
    return out;
}

QString RichTextLabel::escape(const QString &text)
{
    // The "&" must be replaced first: done last, it would turn a "&lt;" just written into
    // "&amp;lt;".
    QString out = text;
    out.replace(u'&', QStringLiteral("&amp;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    return out;
}
