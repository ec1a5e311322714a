#pragma once

#include "View/BaseCustomView.h"

#include <QList>

class FormEditViewDelegate;
class ImageTextButton;

// The four-button edit bar of one major row of the slot detail: change, up, down, delete (tags 100 to
// 103). It does no checks of its own: every press goes to the delegate.
class FormEditView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit FormEditView(const QRect &frame, QWidget *parent = nullptr);

    FormEditViewDelegate *delegate = nullptr; // not owned

    void loadSubviews() override;
    // A press by button tag (100 change, 101 up, 102 down, 103 delete); other tags do nothing.
    void clickAction(int tag);
    void clickChange();
    void clickUp();
    void clickDown();
    void clickDelete();

    QList<ImageTextButton *> buttons() const { return m_buttons; }

private:
    QList<ImageTextButton *> m_buttons;
};
