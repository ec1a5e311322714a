/*
 * Shows one intro page's title and description as white, shadowed labels near the bottom.
 * layoutLabels places the title first and hangs the description from its lower edge, so that order
 * must stay; it runs once in the constructor and again on each resize.
 */
#include "IntroView.h"

#include "Model/IntroModel.h"
#include "ui/Fonts.h"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QLabel>

#include <cmath>

namespace {

QLabel *shadowedLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Lets presses and drags on the text reach the widget beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *shadow = new QGraphicsDropShadowEffect(label);
    shadow->setColor(Qt::black);
    shadow->setOffset(1, 1);
    // Without blur the shadow is a sharp copy, one step right and down.
    shadow->setBlurRadius(0);
    label->setGraphicsEffect(shadow);
    return label;
}

} // namespace

IntroView::IntroView(const QRect &frame, const IntroModel &model, QWidget *parent)
    : QWidget(parent)
{
    m_titleLabel = shadowedLabel(model.titleText, Fonts::boldSystemFont(18), this);
    m_titleLabel->setObjectName(QStringLiteral("introTitle"));
    m_descriptionLabel = shadowedLabel(model.descriptionText, Fonts::systemFont(16), this);
    m_descriptionLabel->setObjectName(QStringLiteral("introDescription"));
    m_descriptionLabel->setWordWrap(true);
    m_descriptionLabel->setAlignment(Qt::AlignCenter);
    setGeometry(frame);
    // A hidden widget gets its resize event only when it is shown, so the labels are placed here
    // as well.
    layoutLabels();
}

void IntroView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutLabels();
}

// The title's centre sits 145 above the bottom. In a height of 667, a title 22 high spans 511 to
// 533 and the description starts 4 lower, at 537.
void IntroView::layoutLabels()
{
    const qreal w = width();
    const qreal h = height();
    const QString titleText = m_titleLabel->text();
    // An empty title takes no height, so the description moves up to 4 below the title's centre
    // line.
    const QSizeF title = titleText.isEmpty() ? QSizeF(0, 0) : QSizeF(m_titleLabel->sizeHint());
    m_titleLabel->setGeometry(QRectF(w / 2 - title.width() / 2, h - 145 - title.height() / 2, title.width(), title.height())
                                  .toAlignedRect());
    const QFontMetricsF metrics(m_descriptionLabel->font());
    const QString text = m_descriptionLabel->text();
    // The huge height lets the text wrap freely within the width less 20 on either side; the cap
    // below then limits it.
    QSizeF description = text.isEmpty()
                             ? QSizeF(0, 0)
                             : metrics.boundingRect(QRectF(0, 0, w - 40, 1e6), Qt::TextWordWrap | Qt::AlignCenter, text).size();
    // At most three lines.
    description.setHeight(qMin(description.height(), 3 * metrics.lineSpacing()));
    m_descriptionLabel->setGeometry(QRectF(w / 2 - description.width() / 2, m_titleLabel->geometry().bottom() + 1 + 4,
                                           std::ceil(description.width()), std::ceil(description.height()))
                                        .toAlignedRect());
}
