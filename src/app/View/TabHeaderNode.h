/*
 * Declares a caption row whose constructor is private, so that outside code gets one from
 * initWithParam(), with its label already made and laid out.
 */
#pragma once

#include "ui/CellNode.h"

class QLabel;

// A 30-point grey caption strip with one centred line.
class TabHeaderNode : public CellNode
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 30;

    static TabHeaderNode *initWithParam(const QString &text, QWidget *parent = nullptr);

    QLabel *textLabel() const { return m_textLabel; }

protected:
    void layout() override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit TabHeaderNode(QWidget *parent);
    QLabel *m_textLabel = nullptr;
};
