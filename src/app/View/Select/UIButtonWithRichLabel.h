#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

#include <optional>

class RichTextLabel;

// A tab button of the select screen whose title is markup (a word and a count): a rich label a third
// of the screen wide and 44 points high, centred on the button, that lets taps through to it. The
// button reads as its title's plain text.
class UIButtonWithRichLabel : public QPushButton
{
    Q_OBJECT

public:
    explicit UIButtonWithRichLabel(QWidget *parent = nullptr);

    // The title markup; set before loadSubviews.
    QString richTitle;

    void loadSubviews();
    RichTextLabel *richLabel() const { return m_richLabel; }
    // Replaces the label's markup (and the name read out).
    void setRichText(const QString &markup);
    // The label's colour for plain runs; given before loadSubviews, the label is made in it.
    void setTitleColor(const QColor &color);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void loadRichLabel();
    void placeLabel();

    RichTextLabel *m_richLabel = nullptr;
    std::optional<QColor> m_titleColor;
};
