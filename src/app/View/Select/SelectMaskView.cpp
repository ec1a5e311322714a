#include "SelectMaskView.h"

#include "SelectMaskViewDelegate.h"
#include "SelectPaintedButton.h"
#include "ui/ExactPlacement.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kCardHeight = 220;
constexpr int kButtonHeight = 44;
constexpr int kGap = 15;

} // namespace

SelectMaskView::SelectMaskView(const QRect &frame, QWidget *parent) : BaseCustomView(frame, parent)
{
    setObjectName(QStringLiteral("selectMaskView"));
    setAccessibleName(Strings::localized(QStringLiteral("select_mask")));
    setFocusPolicy(Qt::StrongFocus);
    initUI();
}

void SelectMaskView::initUI()
{
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("selectMaskCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("#selectMaskCard { background: white; border-radius: 4px; }"));
    const char *const titles[] = {"select_go_select_school", "select_go_select_major"};
    // A third picture ("occupation") has no title, so no button.
    const char *const images[] = {"school", "professional", "occupation"};
    for (int i = 0; i < 2; ++i) {
        auto *button = new SelectPaintedButton(Strings::localized(QString::fromLatin1(titles[i])), m_card);
        button->setObjectName(QStringLiteral("selectMaskButton%1").arg(i));
        button->setProperty("tag", i);
        // The image's inset of 13.5 on its right moves it half of that to the left of the title.
        button->setImage(Images::named(QString::fromLatin1(images[i])), -13.5 / 2);
        button->setFont(Fonts::systemFont(14));
        button->setFill(QColor(0, 170, 240));
        button->setTitleColors(Qt::white);
        connect(button, &QPushButton::clicked, this, [this, button] { gotoSelect(button); });
        m_buttons.append(button);
    }
    // Keyboard and screen readers reach "beside the buttons" through this one.
    auto *close = new QPushButton(this);
    close->setObjectName(QStringLiteral("selectMaskClose"));
    close->setFlat(true);
    close->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    close->setAccessibleName(Strings::localized(QStringLiteral("select_mask_close")));
    close->setGeometry(0, 0, 44, 44);
    connect(close, &QPushButton::clicked, this, [this] { touchedBeside(); });
    layoutCard();
}

void SelectMaskView::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    layoutCard();
}

void SelectMaskView::layoutCard()
{
    if (!m_card)
        return;
    // Centred in the overlay's height: on a half point when the height is odd, where the card (its
    // buttons with it) is drawn.
    ExactPlacement::placeDrawingAt(m_card, QRectF(20, (height() - kCardHeight) / 2.0, qMax(0, width() - 40), kCardHeight));
    const int n = int(m_buttons.size());
    // Two buttons start 58.5 from the card's top: drawn on that half point.
    double y = (kCardHeight - kButtonHeight * n - (kGap * n - kGap)) / 2.0;
    for (QPushButton *button : std::as_const(m_buttons)) {
        ExactPlacement::place(button, QRectF(19, y, qMax(0, m_card->width() - 38), kButtonHeight));
        y += kButtonHeight + kGap;
    }
}

void SelectMaskView::gotoSelect(QPushButton *button)
{
    const int tag = button ? button->property("tag").toInt() : -1;
    hide();
    if (!delegate)
        return;
    switch (tag) {
    case 0:
        delegate->gotoSelectSchool();
        delegate->gotoShowGuide();
        break;
    case 1:
        delegate->gotoSelectMajor();
        break;
    case 2:
        delegate->gotoSelectWish();
        break;
    default:
        break;
    }
}

void SelectMaskView::touchedBeside()
{
    hide();
    if (delegate)
        delegate->gotoShowGuide();
}

void SelectMaskView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, qRound(255 * 0.6)));
}

void SelectMaskView::mousePressEvent(QMouseEvent *event)
{
    // A touch on the dimmed area or on the card (the buttons take their own).
    BaseCustomView::mousePressEvent(event);
    touchedBeside();
}

void SelectMaskView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        touchedBeside();
        return;
    }
    BaseCustomView::keyPressEvent(event);
}
