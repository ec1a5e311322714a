#pragma once

#include <QMargins>
#include <QObject>
#include <QPixmap>
#include <QString>

// What a screen shows in the tab bar: a title (may be empty), an image and a selected image drawn in
// their own colours, a tag, and insets that move the image (top, left, bottom, right; points).
class TabBarItem : public QObject
{
    Q_OBJECT

public:
    explicit TabBarItem(QObject *parent = nullptr);
    TabBarItem(const QString &title, const QPixmap &image, int tag, QObject *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    QPixmap image() const;
    void setImage(const QPixmap &image);
    QPixmap selectedImage() const;
    void setSelectedImage(const QPixmap &image);
    int tag() const;
    void setTag(int tag);
    QMargins imageInsets() const;
    void setImageInsets(const QMargins &insets);
    // The name a screen reader speaks (the title when empty).
    QString accessibilityLabel() const;
    void setAccessibilityLabel(const QString &label);

signals:
    void changed();

private:
    QString m_title;
    QPixmap m_image;
    QPixmap m_selectedImage;
    int m_tag = 0;
    QMargins m_insets;
    QString m_accessibilityLabel;
};
