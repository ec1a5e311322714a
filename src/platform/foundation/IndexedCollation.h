#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// The alphabetical index of a list of names: sections "A" to "Z" and "#", the section a name is
// filed under, and the order of names within a section. Chinese names are filed under the first
// letter of their pinyin (重庆 under C, 西藏 under X); Latin names under their first letter, accents
// ignored; anything else (digits, other scripts, empty text) under "#".
//
// The index titles are the section titles, so index title i names section i. Not thread-safe: use
// one instance per thread (current() is the main thread's).
class IndexedCollation
{
public:
    IndexedCollation();
    ~IndexedCollation();
    IndexedCollation(const IndexedCollation &) = delete;
    IndexedCollation &operator=(const IndexedCollation &) = delete;

    // The process-wide instance for the main thread.
    static IndexedCollation &current();

    QStringList sectionTitles() const;      // "A" .. "Z", "#"
    QStringList sectionIndexTitles() const; // the same titles, for an index bar
    int sectionForSectionIndexTitle(int indexTitleIndex) const;

    // Section of a name (0 .. sectionTitles().size() - 1).
    int sectionForName(const QString &name) const;

    // Collation order (pinyin for Chinese): negative, 0 or positive.
    int compare(const QString &a, const QString &b) const;
    // A copy sorted in collation order (stable for names that compare equal).
    QStringList sortedNames(const QStringList &names) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
