#include "CellBirthplace.h"

#include <QPointer>
#include <QWidget>

namespace {

// Cells are made on the main thread only, as every widget is.
QPointer<QWidget> &current()
{
    static QPointer<QWidget> host;
    return host;
}

} // namespace

CellBirthplace::CellBirthplace(QWidget *host) : m_previous(current())
{
    current() = host;
}

CellBirthplace::~CellBirthplace()
{
    current() = m_previous;
}

QWidget *CellBirthplace::parentFor(QWidget *parent)
{
    return parent ? parent : current().data();
}
