#pragma once

#include <QObject>
#include <QString>

#include <tuple>

class AlertController;
class HomeMaskView;
class QLineEdit;
class RefusableTextField;
class QWidget;

// The wizard's third page: the score, grade-rank and grade-size fields with their editing rules, the
// dial whose pointer follows the score, and the dialog that changes the maximum score. It builds the
// page into the overlay and keeps its state there (the overlay's accessors read it).
class HomeMaskScoreStep : public QObject
{
public:
    explicit HomeMaskScoreStep(HomeMaskView &view);

    // Builds the page once, then shows it.
    void load();
    // Puts the focus into the score field a moment later (once the page shows).
    void prepareInput();
    // The host's direct entry: a grade size asked before shows fixed; the dial rests at 0.
    void prepareDirectScoreEntry();
    // What ending the editing of a field does: a score over the maximum is clamped (with a notice)
    // and turns the pointer; a grade size below the rank is refused. False when the field must edit on.
    bool applyEndOfEditingRules(QLineEdit *field);
    // The action's state while typing.
    void textChanged();
    // The page's action: the score submitted, then the next page; false when a rule stopped it.
    bool runAction();
    void clickChangeMaxScore();
    void alertView(AlertController *alert, int buttonIndex);

protected:
    // The fields' focus: entering marks editing, leaving applies the rules and may bring focus back.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Gives the field (made in the page) its tag, placeholder, digits-only rule and editing hooks.
    QLineEdit *makeNumberField(RefusableTextField *field, int fieldTag, const QString &placeholderKey);
    // Score, grade rank and grade size fields (null before the page is built).
    std::tuple<QLineEdit *, QLineEdit *, QLineEdit *> scoreFields() const;
    static bool fieldHoldsText(const QLineEdit *field);
    void setDialImage(const QString &name);
    void turnPointer(qreal angle);
    void storeScoreInputs(bool gradeSize);

    HomeMaskView &m_view;
};
