#pragma once

#include "BaseCustomView.h"
#include "ui/KeptTextLine.h"

#include <QColor>
#include <QFont>

class QLabel;

// A labelled row (the province row of the score screens) that can show, on its right, a red alert
// telling that nothing was chosen, or a grey note or value in the same place. A plain view: the
// owner attaches a tap recogniser. Every part is made by the first setter that needs it.
class ActionItemButton : public BaseCustomView
{
    Q_OBJECT

public:
    static const QColor kIdleTextColor;
    static const QColor kNoteColor;
    static const QColor kAlertColor;

    explicit ActionItemButton(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QString iconName() const;
    // An icon before the text; set it before the text.
    void setIconName(const QString &name);
    bool isShouldShowError() const;
    void setIsShouldShowError(bool show);
    QString alertText() const;
    void setAlertText(const QString &text);
    QString valueText() const;
    void setValueText(const QString &text);

    // Owners may restyle the text.
    void setTextFont(const QFont &font);
    void setTextColor(const QColor &color);
    QColor textColor() const;
    // Where the text is drawn, in the row's own coordinates (before the row's drawing is moved to its
    // frame, see placeAt).
    QRect textRect() const;
    // Places the row at a frame that may fall between pixels (ExactPlacement::placeDrawingAt): its
    // whole points take taps and are announced, its drawing lies at the frame.
    void placeAt(const QRectF &frame);
    QLabel *iconImage() const;
    QLabel *alertLabel() const;
    QLabel *alertImageView() const;
    QLabel *valueLabel() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *makeSideLabel();
    // A part made inside a row placed at a frame: from then on the row is drawn moved as a whole.
    void partMade();
    void ensureAlertLabel();
    void layoutContent();
    void updateAccessibleName();

    QString m_text;
    QString m_iconName;
    bool m_showError = false;
    QString m_alertText;
    QString m_valueText;
    // The text is painted by the row, not a label of its own: the row is opened with its screen and a
    // child label cost a widget's making, showing and paint of its own. Screen readers read the row's name.
    QFont m_textFont;
    QColor m_textColor;
    QRect m_textRect;
    KeptTextLine m_textLine;
    // Placed at a frame while it holds no parts: it moves its text itself (an effect moving the whole
    // drawing would paint it in a pass of its own at every open).
    bool m_movesOwnDrawing = false;
    QLabel *m_iconImage = nullptr;
    QLabel *m_alertLabel = nullptr;
    QLabel *m_alertImageView = nullptr;
    QLabel *m_valueLabel = nullptr;
};
