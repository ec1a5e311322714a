#include "EditScoreView.h"

#include "ActionButton.h"
#include "EditScoreViewDelegate.h"
#include "ui/ExactPlacement.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPushButton>

EditScoreView::EditScoreView(QWidget *parent) : BaseCustomView(parent) {}

void EditScoreView::loadSubviews()
{
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(10, 10);
    shadow->setBlurRadius(4);
    QColor grey(Qt::gray);
    grey.setAlphaF(0.15);
    shadow->setColor(grey);
    setGraphicsEffect(shadow);

    // The first entry lies on a half point (22.5 from the top), and the pop-up itself may (its right
    // edge on the card's, 114.5 wide): the entries paint themselves at their exact places, picture and
    // title from the left, the title blue while the keyboard is on it.
    const QRectF drawn = ExactPlacement::drawnRect(this);
    const auto makeEntry = [this, drawn](const char *titleKey, const char *image, qreal top) {
        auto *button = new ActionButton(this);
        button->setText(Strings::localized(QString::fromLatin1(titleKey)));
        button->setFont(Fonts::systemFont(12));
        button->setIcon(QIcon(Images::named(QString::fromUtf8(image))));
        button->setBackgroundColor(Qt::transparent);
        button->setTitleColor(QColor(30, 30, 30));
        button->setFocusColor(QColor(0, 170, 240));
        button->setContentAlignment(Qt::AlignLeft);
        ExactPlacement::place(button, QRectF(drawn.x() + 5, drawn.y() + top, drawn.width() - 5, 20));
        button->show();
        return button;
    };
    m_setDreamSchoolButton = makeEntry("home_set_dream_school", "设置梦想", 22.5);
    m_setDreamSchoolButton->setObjectName(QStringLiteral("editScoreSetDreamSchool"));
    m_addScoreButton = makeEntry("home_add_score", "添加成绩", 22.5 + 20 + 13.5);
    m_addScoreButton->setObjectName(QStringLiteral("editScoreAddScore"));
    connect(m_setDreamSchoolButton, &QPushButton::clicked, this, &EditScoreView::clickSetDreamSchool);
    connect(m_addScoreButton, &QPushButton::clicked, this, &EditScoreView::clickAddScore);
}

void EditScoreView::paintEvent(QPaintEvent *)
{
    // White where the pop-up lies (ExactPlacement), not over its rounded geometry: the shadow follows
    // what is painted, so it starts at the same half point.
    QPainter p(this);
    p.fillRect(ExactPlacement::drawnRect(this), Qt::white);
}

void EditScoreView::clickSetDreamSchool()
{
    QPointer<EditScoreView> self(this);
    if (delegate)
        delegate->gotoSetDreamSchool();
    if (self)
        hide();
}

void EditScoreView::clickAddScore()
{
    QPointer<EditScoreView> self(this);
    if (delegate)
        delegate->gotoAddScore();
    if (self)
        hide();
}
