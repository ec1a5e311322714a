#include "InsightSectionTitleNode.h"

#include "ClearButton.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <memory>

namespace {
constexpr int kPanelTop = 5;
// The badge's title stands this far in from its picture's left edge (the picture's point).
constexpr int kBadgeTitleInset = 8;

// The title's document, set up as a rich-text label sets up its own (its font, the markup, its
// alignment without wrapping, no margin, as wide as its box), laid out and its mark's picture read
// once for the program rather than at every band's first paint.
QTextDocument &titleDocument(const QFont &font, int width)
{
    // Kept for the program's life, never destroyed after the application's fonts are gone.
    static auto &documents = *new QHash<QString, std::shared_ptr<QTextDocument>>;
    const QString markup = InsightSectionTitleNode::titleMarkup();
    const QString key = markup + QLatin1Char('\n') + font.key() + QLatin1Char('\n') + QString::number(width);
    if (const auto found = documents.value(key))
        return *found;
    auto doc = std::make_shared<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(font);
    doc->setHtml(markup);
    QTextOption option = doc->defaultTextOption();
    option.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::ManualWrap);
    doc->setDefaultTextOption(option);
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    frame.setMargin(0);
    doc->rootFrame()->setFrameFormat(frame);
    doc->setTextWidth(width);
    documents.insert(key, doc);
    return *doc;
}
} // namespace

QString InsightSectionTitleNode::titleText()
{
    return Strings::localized(QStringLiteral("schmaj_insight"));
}

QFont InsightSectionTitleNode::titleFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15);
}

QColor InsightSectionTitleNode::titleColor()
{
    return QColor(30, 30, 30);
}

QString InsightSectionTitleNode::titleMarkup()
{
    return titleText().toHtmlEscaped() + QStringLiteral(" <img src=\":/images/v.svg\" width=\"14\" height=\"14\">");
}

QPair<QString, QString> InsightSectionTitleNode::badgeFor(const QString &analyseLevel)
{
    if (analyseLevel == QLatin1String("unknown"))
        return {QStringLiteral("pay_gray"), QStringLiteral("schmaj_insight_unknow")};
    if (analyseLevel == QLatin1String("careful"))
        return {QStringLiteral("pay_red"), QStringLiteral("schmaj_insight_careful")};
    if (analyseLevel == QLatin1String("consider"))
        return {QStringLiteral("pay_blue"), QStringLiteral("schmaj_insight_consider")};
    if (analyseLevel == QLatin1String("recommend"))
        return {QStringLiteral("pay_green"), QStringLiteral("schmaj_insight_recommend")};
    return {};
}

InsightSectionTitleNode::InsightSectionTitleNode(const QString &analyseLevel, QWidget *parent)
    : CellNode(parent), m_badge(new ClearButton(this))
{
    setPreferredHeight(kHeight);
    setAccessibleName(titleText());

    const auto [image, key] = badgeFor(analyseLevel);
    // The band paints the badge under its button, which reads as the advice: a style sheet with the
    // picture as its border image sent the band through the style-sheet machinery at every polish and paint.
    m_badge->setObjectName(QStringLiteral("insightBadge"));
    m_badge->setFocusPolicy(Qt::NoFocus);
    m_badge->unsetCursor();
    m_badge->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13));
    m_badge->setVisible(!image.isEmpty());
    if (!image.isEmpty()) {
        m_badge->setText(Strings::localized(key));
        m_badgePicture = QStringLiteral(":/images/%1.svg").arg(image);
    }
}

QRect InsightSectionTitleNode::titleRect() const
{
    return QRect(5 + 16, kPanelTop, width() - 21, height() - kPanelTop);
}

void InsightSectionTitleNode::layout()
{
    // Placed in the panel's own frame, which starts 5 in from the band's left.
    m_badge->setGeometry(5 + width() - 99, kPanelTop + 10, 84, 25);
}

void InsightSectionTitleNode::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(246, 246, 246));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(220, 220, 220), 0.5));
    p.setBrush(Qt::white);
    // Inset 5 on both sides, from the gap down to the band's bottom, rounded at all four corners.
    p.drawRoundedRect(QRectF(5.25, kPanelTop + 0.25, width() - 10.5, height() - kPanelTop - 0.5), 5, 5);
    {
        // The title where a label over its box drew it: centred in the box's height from the whole
        // point above, clipped to the box, with a label's plain painter.
        const QRect box = titleRect();
        QTextDocument &doc = titleDocument(titleFont(), box.width());
        const qreal lift = std::max((box.height() - doc.documentLayout()->documentSize().height()) / 2, qreal(0));
        const QRect placed = QRectF(box.x(), box.y() + lift, box.width(), box.height()).toAlignedRect();
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::NoBrush);
        p.setClipRect(box);
        p.translate(placed.topLeft());
        p.setClipRect(QRect(QPoint(0, 0), placed.size()), Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, titleColor());
        doc.documentLayout()->draw(&p, context);
        p.restore();
    }
    if (m_badgePicture.isEmpty() || m_badge->isHidden())
        return;
    // The picture at its own size stretched over the badge, smoothly, and the title centred right of
    // its point, in white.
    const QRect badge = m_badge->geometry();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(badge, QPixmap(m_badgePicture));
    p.setFont(m_badge->font());
    p.setPen(Qt::white);
    m_badgeLine.draw(p, badge.adjusted(kBadgeTitleInset, 0, 0, 0), Qt::AlignCenter | Qt::TextShowMnemonic, m_badge->text());
}
