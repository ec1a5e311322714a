#pragma once

#include "View/SwipeDeleteCell.h"

class AttributedLabel;
class AttributedString;
class ExactImageView;
class QLabel;
class QPushButton;

// One collected item of the collections screen: a white card with an optional logo, a title line,
// one or two detail lines and an arrow. A leftward swipe on the card reveals its delete button,
// which asks the owner to remove the item through deleteRequested.
class CollectionListCell : public SwipeDeleteCell
{
    Q_OBJECT

public:
    explicit CollectionListCell(QWidget *parent = nullptr);

    // The logo (44 x 44 at the left) is loaded from the address; an empty address shows no logo.
    void setLogoAddress(const QString &address);
    void setTitle(const QString &title);
    void setDetail(const AttributedString &detail);
    void setSecondDetail(const AttributedString &detail);
    // A card without text or arrow (a row past the end of its list).
    void setEmpty();


    QLabel *logoView() const { return m_logo; }
    QLabel *titleLabel() const { return m_title; }
    AttributedLabel *detailLabel() const { return m_detail; }
    AttributedLabel *secondDetailLabel() const { return m_second; }
    ExactImageView *arrowView() const { return m_arrow; }
    // The white card in the card view's points (half a point in from the row's edges).
    QRectF cardRect() const;
    QWidget *cardView() const { return m_card; }

signals:
    void deleteRequested(CollectionListCell *cell);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void layoutCard() override;
    void deletePressed() override;

private:
    void updateAccessibleName();

    QWidget *m_card = nullptr;
    QLabel *m_logo = nullptr;
    QLabel *m_title = nullptr;
    AttributedLabel *m_detail = nullptr;
    AttributedLabel *m_second = nullptr;
    ExactImageView *m_arrow = nullptr;
    bool m_hasLogo = false;
};
