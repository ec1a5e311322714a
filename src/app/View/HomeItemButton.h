#pragma once

#include <QPixmap>
#include <QPushButton>

class QLabel;

// A square tile of the target dashboard: a coloured background with a big main title, a subtitle
// under it and an edit badge in the bottom-right corner when filled; white with a plus image when
// empty. The labels and the badge are made on first use.
class HomeItemButton : public QPushButton
{
    Q_OBJECT

public:
    explicit HomeItemButton(QWidget *parent = nullptr);

    QString mainTitle() const;
    void setMainTitle(const QString &title);
    QString subTitle() const;
    void setSubTitle(const QString &title);
    bool shouldShowEditor() const;
    void setShouldShowEditor(bool show);
    // Removes the image and fills the tile with the colour.
    void setBGColor(const QColor &color);
    // White with the plus image.
    void setEmptyLook();
    QColor bgColor() const;
    bool hasImage() const;

    QLabel *mainTitleLabel() const;
    QLabel *subTitleLabel() const;
    QLabel *editorView() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutLabels();
    void setFace(const QColor &color, bool withImage);
    const QPixmap &face();
    void updateAccessibleName();

    QString m_caption;
    QColor m_color = Qt::white;
    bool m_hasImage = true;
    QPixmap m_face;
    QLabel *m_mainTitleLabel = nullptr;
    QLabel *m_subTitleLabel = nullptr;
    QLabel *m_editorView = nullptr;

public:
    // The caption under the tile, for screen readers.
    void setCaption(const QString &caption);
};
