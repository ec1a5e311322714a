#pragma once

#include <QPixmap>
#include <QRectF>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>

class KeptTextLine;

class QPainter;

// A tool of a horizontal list: its icon over its caption, painted by the view that shows the list (a
// widget for each tool cost its making, polish, moves and paints at every open of the list).
// The icon shows the highlight image while the item is highlighted. A caption that carries the badge
// image after its text is set as rich text in a label of its own. The frames of icon and caption come
// from the design width alone, not from the item's own frame.
class ListItem : public QObject
{
    Q_OBJECT

public:
    static const QColor kCaptionColor; // RGB(57, 57, 74)

    ListItem(const QRect &frame, const QPixmap &image, const QPixmap &highlightImage, const QString &text,
             QObject *parent = nullptr);
    ListItem(const QRect &frame, const QPixmap &image, const QString &text, QObject *parent = nullptr);
    ~ListItem() override;

    QVariant objectTag() const { return m_objectTag; }
    void setObjectTag(const QVariant &tag) { m_objectTag = tag; }
    QString imageTitle() const { return m_imageTitle; }
    void setImageTitle(const QString &title) { m_imageTitle = title; }
    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image) { m_image = image; }
    QPixmap highlightImage() const { return m_highlightImage; }
    void setHighlightImage(const QPixmap &image) { m_highlightImage = image; }

    // The item's place in the view that paints it; the view repaints it there when it changes.
    QRect frame() const { return m_frame; }
    void setFrame(const QRect &frame) { m_frame = frame; }
    QWidget *view() const { return m_view; }
    void setView(QWidget *view) { m_view = view; }
    // Draws the item at its frame, the icon scaled for the ratio of the device it goes to.
    void paint(QPainter &painter, qreal ratio) const;

    QRectF imageRect() const { return m_imageRect; }
    QRectF textRect() const { return m_textRect; }
    // Where the icon is drawn (its whole points) and the caption's box (its design box centred, tall
    // enough for the font), in the item's own points.
    QRect iconRect() const { return m_imageRect.toAlignedRect(); }
    QRect captionRect() const { return m_captionRect; }
    QFont captionFont() const { return m_captionFont; }
    // What the icon shows now: the highlight image while highlighted (when there is one).
    QPixmap shownIcon() const;
    // Whether the caption carries the badge image (the test and careers tools).
    bool hasBadge() const { return m_hasBadge; }

    // A caption with the badge after it, as a rich-text label of the font and colour, centred in box
    // (in the painter's points), would draw it, from a document laid out (and its badge picture read
    // and decoded) once for the program for each caption, font and width: a label made, laid out,
    // measured and decoded the picture for its own document at every open.
    static void drawBadgeCaption(QPainter &painter, const QRect &box, const QString &text, const QFont &font,
                                 const QColor &color, int badgeSide);
    // The height such a label asks for.
    static int badgeCaptionHeight(const QString &text, const QFont &font, int badgeSide);

    // The icon's highlighted state.
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    // How many times the caption without a badge has been shaped: once, however often it paints.
    int captionShapings() const;

private:
    QRect m_frame;
    QPointer<QWidget> m_view;
    QRectF m_textRect;
    QRectF m_imageRect;
    QRect m_captionRect;
    QVariant m_objectTag;
    QString m_imageTitle;
    QString m_caption;
    QPixmap m_image;
    QPixmap m_highlightImage;
    QPixmap m_iconHighlight; // what the icon shows while highlighted
    QFont m_captionFont;
    // The caption without a badge, shaped once: the strip repaints its items at each press and scroll.
    std::unique_ptr<KeptTextLine> m_captionLine;
    bool m_highlighted = false;
    bool m_hasBadge = false;
};
