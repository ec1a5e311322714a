/*
 * Holds what one tab shows and speaks, and emits changed from each setter so that the button bound
 * to it can refresh.
 */
#include "TabBarItem.h"

TabBarItem::TabBarItem(QObject *parent)
    : QObject(parent)
{
}

TabBarItem::TabBarItem(const QString &title, const QPixmap &image, int tag, QObject *parent)
    : QObject(parent)
    , m_title(title)
    , m_image(image)
    , m_tag(tag)
{
}

QString TabBarItem::title() const { return m_title; }
// Emitted even when the value is the same, so a listener should not answer by setting the item
// again.
void TabBarItem::setTitle(const QString &title) { m_title = title; emit changed(); }
QPixmap TabBarItem::image() const { return m_image; }
void TabBarItem::setImage(const QPixmap &image) { m_image = image; emit changed(); }
// Without a selected image of its own a tab keeps its ordinary image when checked, so callers need
// no check of their own.
QPixmap TabBarItem::selectedImage() const { return m_selectedImage.isNull() ? m_image : m_selectedImage; }
void TabBarItem::setSelectedImage(const QPixmap &image) { m_selectedImage = image; emit changed(); }
int TabBarItem::tag() const { return m_tag; }
void TabBarItem::setTag(int tag) { m_tag = tag; emit changed(); }
QMargins TabBarItem::imageInsets() const { return m_insets; }
void TabBarItem::setImageInsets(const QMargins &insets) { m_insets = insets; emit changed(); }

QString TabBarItem::accessibilityLabel() const
{
    return m_accessibilityLabel.isEmpty() ? m_title : m_accessibilityLabel;
}

void TabBarItem::setAccessibilityLabel(const QString &label)
{
    m_accessibilityLabel = label;
    emit changed();
}
