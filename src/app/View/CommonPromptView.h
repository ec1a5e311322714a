#pragma once

#include "View/BaseCustomView.h"
#include "ui/KeptTextLine.h"

#include <QPixmap>
#include <QString>

// The drawn empty state: a white ground, a picture and a line of text, placed from the main screen's
// size (not the view's own). The owner sets both fields before the view is first shown.
class CommonPromptView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit CommonPromptView(QWidget *parent = nullptr);

    QPixmap promptImage;
    QString promptText;

    // Where the picture's top-left corner and the text go.
    static QPointF imageOrigin(const QSizeF &imageSize);
    static QRectF textRect(const QSizeF &imageSize);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The text when it fits on its one line (most prompts do): shaped once for every prompt of it.
    KeptTextLine m_line;
};
