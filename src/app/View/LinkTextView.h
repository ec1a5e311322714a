#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

// One line of our own localised text with links in it, written as <a href="address">words</a>.
// Plain parts are labels; each link is a flat button (so pointer, keyboard and screen readers can all
// press it) that reports its address. The text is shown as text, never as markup.
class LinkTextView : public QWidget
{
    Q_OBJECT

public:
    explicit LinkTextView(QWidget *parent = nullptr);

    void setMarkup(const QString &markup);
    void setFont(const QFont &font);
    void setTextColor(const QColor &color);
    void setLinkColor(const QColor &color);
    void setAlignment(Qt::Alignment alignment);

    // The whole line as plain text (also the accessible name of the view).
    QString plainText() const;
    QList<QPushButton *> linkButtons() const;

signals:
    void linkTapped(const QString &address);

private:
    void rebuild();
    void applyColours();

    QString m_markup;
    QFont m_font;
    QColor m_textColor = Qt::black;
    QColor m_linkColor = QColor(0, 175, 240);
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QList<QLabel *> m_labels;
    QList<QPushButton *> m_links;
};
