#include "FirstNewFormView.h"

#include "FirstNewFormViewDelegate.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FirstNewFormView::FirstNewFormView(const QRect &frame, QWidget *parent)
    : BaseCustomView(frame, parent)
{
    setObjectName(QStringLiteral("FirstNewFormView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

FirstNewFormViewDelegate *FirstNewFormView::delegate() const
{
    return m_delegateObject || !m_delegate ? m_delegate : nullptr;
}

void FirstNewFormView::setDelegate(FirstNewFormViewDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
}

QPushButton *FirstNewFormView::startButton() const
{
    return m_start;
}

void FirstNewFormView::loadSubviews()
{
    if (m_start)
        return;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(30, 0, 30, 80);
    column->addStretch(2);
    auto *title = new QLabel(QStringLiteral("智能填报"), this);
    title->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 28));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: rgb(57, 57, 74);"));
    auto *subtitle = new QLabel(QStringLiteral("输入分数，一键生成你的志愿表"), this);
    subtitle->setFont(Fonts::systemFont(15));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setStyleSheet(QStringLiteral("color: rgb(158, 158, 174);"));
    column->addWidget(title);
    column->addSpacing(12);
    column->addWidget(subtitle);
    column->addStretch(3);
    m_start = new QPushButton(QStringLiteral("开始"), this);
    m_start->setAccessibleName(m_start->text());
    m_start->setFont(Fonts::systemFont(17));
    m_start->setFixedHeight(46);
    m_start->setCursor(Qt::PointingHandCursor);
    m_start->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgb(0, 175, 240); border: none;"
                                          " border-radius: 23px; }"));
    column->addWidget(m_start);
    connect(m_start, &QPushButton::clicked, this, [this] {
        if (FirstNewFormViewDelegate *d = delegate())
            d->gotoNewForm();
    });
}
