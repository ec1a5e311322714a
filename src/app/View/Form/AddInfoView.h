#pragma once

#include "View/BaseCustomView.h"

class QLabel;

// The placeholder of an empty slot or major area: a grey add icon over a caption. It has no action of
// its own; an owner that wants one attaches a tap (the view then answers screen readers as a button
// named by its caption).
class AddInfoView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit AddInfoView(const QRect &frame, QWidget *parent = nullptr);

    QString title;   // the caption
    qreal startY = 0; // points of the parent's height above the placeholder's area

    // Centres icon and caption in the parent's height less startY, as the parent is now.
    void loadSubviews() override;

    QLabel *iconView() const { return m_icon; }
    QLabel *titleLabel() const { return m_title; }

private:
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
};
