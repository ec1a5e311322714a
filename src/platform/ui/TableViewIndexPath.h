#pragma once

#include <QHashFunctions>

// A row's place in a table view: its section and its row within the section.
struct TableViewIndexPath
{
    int section = 0;
    int row = 0;

    friend bool operator==(const TableViewIndexPath &a, const TableViewIndexPath &b)
    {
        return a.section == b.section && a.row == b.row;
    }
    friend bool operator!=(const TableViewIndexPath &a, const TableViewIndexPath &b) { return !(a == b); }
    friend bool operator<(const TableViewIndexPath &a, const TableViewIndexPath &b)
    {
        return a.section != b.section ? a.section < b.section : a.row < b.row;
    }
    friend size_t qHash(const TableViewIndexPath &p, size_t seed = 0) { return qHashMulti(seed, p.section, p.row); }
};
