#pragma once

#include "ui/TableViewCell.h"

class FormInfo;
class QLabel;
class QPushButton;

// One form of the form list as a white card: name, score, date of the last change, a dashed rule, the
// remarks line and the schools line ("● 北京大学等3所"). Its delete button shows in edit mode or after
// a leftward swipe on the card, and asks the owner to delete through deleteRequested.
class FormListCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit FormListCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    void setForm(const FormInfo &form);
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);
    bool isShowingDelete() const;
    // Reveals (or hides) the delete button, as a swipe does.
    void setShowingDelete(bool show);

    // "● %@" with the remarks, or "● 暂无备注"; "● %@等%ld所" with the first school, or "● 暂无学校".
    static QString remarksLine(const FormInfo &form);
    static QString schoolsLine(const FormInfo &form);

    QLabel *titleLabel() const { return m_title; }
    QLabel *scoreLabel() const { return m_score; }
    QLabel *timeLabel() const { return m_time; }
    QLabel *remarkLabel() const { return m_remark; }
    QLabel *schoolLabel() const { return m_schools; }
    QPushButton *deleteButton() const { return m_delete; }

signals:
    void deleteRequested(FormListCell *cell);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void layoutCard();
    static QString bulletHtml(const QString &line, const char *colour);

    QWidget *m_card = nullptr;
    QLabel *m_marker = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_score = nullptr;
    QLabel *m_time = nullptr;
    QWidget *m_rule = nullptr;
    QLabel *m_remark = nullptr;
    QLabel *m_schools = nullptr;
    QPushButton *m_delete = nullptr;
    bool m_editing = false;
    bool m_swiped = false;
    QPointF m_pressAt;
    bool m_tracking = false;
};
