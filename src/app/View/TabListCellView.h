#pragma once

#include "BaseCustomView.h"

class ChipLabel;
class QLabel;

#include <QList>
#include <QSize>
#include <QStringList>

#include <optional>

// A 60-point value row: an optional rank badge, 2 to 4 columns and a grey arrow on the last column.
// Texts are shown as given but for two rules: "-1" (alone or before a unit word) shows "-", and a
// last-column whole number above 1000 shows as money ("￥5,800", in blue).
class TabListCellView : public BaseCustomView
{
    Q_OBJECT

public:
    static constexpr qreal kBadgeLeft = 10;
    static constexpr qreal kBadgeSize = 22;
    static constexpr qreal kBadgeGap = 16;

    explicit TabListCellView(QWidget *parent = nullptr);

    QStringList titleArr;
    qint64 index = 0;
    bool isShouldNotShowArrow = false;
    bool isShouldShowIndex = false;

    // Makes the badge, labels and arrow from the fields, or brings the ones made before up to date:
    // a row is laid out again on every resize, and its labels stay.
    void loadSubviews() override;

    // The columns' texts as shown, by the two rules.
    static QStringList shownTexts(const QStringList &titleArr);
    // What the row reads as to screen readers: the badge's number, then the shown texts.
    static QString spokenText(const QStringList &titleArr, qint64 index, bool isShouldShowIndex);
    // "-" for "-1" alone or followed by a non-digit; else the text.
    static QString dashRule(const QString &text);
    // "￥" and the grouped number for a whole integer above 1000; nothing otherwise.
    static std::optional<QString> moneyText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Built
    {
        QStringList titles;
        qint64 index;
        bool noArrow;
        bool showIndex;
        QSize size;
        bool operator==(const Built &) const = default;
    };
    std::optional<Built> m_built; // the fields the labels were last made for
    ChipLabel *m_badge = nullptr;
    QList<QLabel *> m_columns;
    QLabel *m_arrow = nullptr;
};
