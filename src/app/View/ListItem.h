#pragma once

#include <QPixmap>
#include <QRectF>
#include <QVariant>
#include <QWidget>

class QLabel;
class TapGestureRecognizer;

// A tool of a horizontal list: its icon over its caption. The icon view is the item's first child
// and shows the highlight image while the item is highlighted. The frames of icon and caption come
// from the design width alone, not from the item's own frame.
class ListItem : public QWidget
{
    Q_OBJECT

public:
    ListItem(const QRect &frame, const QPixmap &image, const QPixmap &highlightImage, const QString &text,
             QWidget *parent = nullptr);
    ListItem(const QRect &frame, const QPixmap &image, const QString &text, QWidget *parent = nullptr);

    QVariant objectTag() const { return m_objectTag; }
    void setObjectTag(const QVariant &tag) { m_objectTag = tag; }
    QString imageTitle() const { return m_imageTitle; }
    void setImageTitle(const QString &title) { m_imageTitle = title; }
    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image) { m_image = image; }
    QPixmap highlightImage() const { return m_highlightImage; }
    void setHighlightImage(const QPixmap &image) { m_highlightImage = image; }

    QLabel *iconView() const { return m_iconView; }
    QLabel *captionLabel() const { return m_captionLabel; }
    QRectF imageRect() const { return m_imageRect; }
    QRectF textRect() const { return m_textRect; }
    // Whether the caption carries the badge image (the test and careers tools).
    bool hasBadge() const { return m_hasBadge; }

    // The icon view's highlighted state.
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

private:
    QRectF m_textRect;
    QRectF m_imageRect;
    QVariant m_objectTag;
    QString m_imageTitle;
    QPixmap m_image;
    QPixmap m_highlightImage;
    QPixmap m_iconHighlight; // what the icon view shows while highlighted
    QLabel *m_iconView = nullptr;
    QLabel *m_captionLabel = nullptr;
    bool m_highlighted = false;
    bool m_hasBadge = false;
};
