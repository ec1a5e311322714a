#pragma once

#include "View/TextLines.h"
#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QFont>
#include <QIcon>
#include <QList>
#include <QRect>
#include <QWidget>

// What the school page's header shows: the logo and beside it the name (up to two lines), a row of
// grey tag chips and the ranking with its picture, its rank set large, over the header's blue. One view paints
// them all, as nothing in them is pressed; screen readers read the name, each tag and the ranking
// as texts (the ranking's button does nothing when tapped; the logo, a picture with no name, they
// pass by as they passed by its label).
class SchoolHeaderTexts : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    explicit SchoolHeaderTexts(QWidget *parent = nullptr);

    // Lays the texts out for a header of the given width and sizes the view to hold them and the
    // logo; the view's own top left is the logo's, the name's is 20 right of the logo.
    void setContent(const QString &name, const QStringList &tags, const AttributedString &ranking, int headerWidth);

    // The ranking's title: the caption, a space and the rank, the rank's digits set large; a school
    // without a rank (below 1) shows "-" in the caption's style.
    static AttributedString rankingTitle(const QString &caption, qint64 rankIndex);

    // Loads the logo from an address through the image loader; nothing shows there until it came.
    void setLogoAddress(const QString &address);
    // Drawn filling the logo's square, as a label scaling its contents draws it.
    void setLogo(const QPixmap &logo);
    QPixmap logo() const { return m_logo; }
    static QRect logoRect();

    QString name() const { return m_name; }
    QStringList tags() const;
    QString ranking() const { return m_ranking.string(); }
    const AttributedString &rankingTitle() const { return m_ranking; }
    // In the view's coordinates.
    QRect tagRect(int index) const { return m_tags.value(index).rect; }
    QRect rankingRect() const { return m_rankingRect; }

    // The size of a tag of this text: the school tag chip's.
    static QSize tagSize(const QString &text);
    static QFont nameFont();
    static QFont rankingFont();
    static QFont rankFont();

    int paintedItemCount() const override;
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Tag
    {
        QString text;
        QRect rect;
    };

    QString m_name;
    QString m_shownName; // at most two lines of it
    TextLines m_nameLines; // laid out once for the program, not at every paint
    QRect m_nameRect;
    QList<Tag> m_tags;
    AttributedString m_ranking;
    QRect m_rankingRect;
    QIcon m_rankingIcon;
    QPixmap m_logo;
    QPixmap m_scaledLogo; // m_logo at the logo's square in device pixels, when it came at another size
};
