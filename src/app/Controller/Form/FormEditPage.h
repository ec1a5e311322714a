#pragma once

#include <functional>

class QPushButton;
class QScrollArea;
class QWidget;
class ViewController;

// The pieces the two pages that edit a form in place share (the form editor and the detail of one
// of its school slots): the modify/done item on the right of the bar and the grey page scrolled
// under it.
namespace FormEditPage {

// The "修改" item on the right of the screen's bar; pressing it calls toggled.
QPushButton *addEditItem(ViewController *screen, std::function<void()> toggled);
// The item reads "完成" while the page is being edited, else "修改".
void showEditing(QPushButton *editItem, bool editing);
// Paints the view grey and puts a scroll area over the whole of it (no frame, no sideways bar, the
// content keeps its own size).
QScrollArea *addGreyScrollPage(QWidget *view);

} // namespace FormEditPage
