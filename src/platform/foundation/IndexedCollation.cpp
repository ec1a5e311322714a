/*
 * Files names under the sections A to Z and # and orders them, with ICU doing both jobs. The
 * constructor walks the buckets of an ICU alphabetic index once and records a section for each;
 * sectionForName then turns a bucket number into a section through that table. The index and the
 * collator may each be absent after an ICU failure, and the lookups then fall back on plain Qt
 * rules.
 */
#include "IndexedCollation.h"

#include <QHash>

#include <algorithm>
#include <vector>

#include <unicode/alphaindex.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace {

const QString kOtherTitle = QStringLiteral("#");

icu::UnicodeString toIcu(const QString &s)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(s.utf16()), static_cast<int32_t>(s.size()));
}

// Leading characters whose everyday reading differs from the reading used in names of places and
// schools (长沙, 长春, 长江: cháng; 厦门: xià).
const QHash<QChar, QChar> &placeNameInitials()
{
    // Looked up by the first character only. Values must be A to Z, because sectionForName
    // subtracts 'A': 长沙 gives 'C', so section 2.
    static const QHash<QChar, QChar> table{
        {QChar(0x957F), QLatin1Char('C')}, // 长
        {QChar(0x53A6), QLatin1Char('X')}, // 厦
    };
    return table;
}

} // namespace

struct IndexedCollation::Private
{
    QStringList titles;
    std::unique_ptr<icu::AlphabeticIndex> index;
    std::unique_ptr<icu::Collator> collator;
    // Parallel to the buckets of index: filled in iteration order and cleared together with it.
    std::vector<int> sectionOfBucket; // ICU bucket index -> our section

    int otherSection() const { return static_cast<int>(titles.size()) - 1; }
};

IndexedCollation::IndexedCollation() : d(std::make_unique<Private>())
{
    for (char c = 'A'; c <= 'Z'; ++c)
        d->titles << QString(QLatin1Char(c));
    // Must stay last: otherSection() takes the last title, index 26, and letters rely on section =
    // letter - 'A'.
    d->titles << kOtherTitle;

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale chinese("zh");
    d->index = std::make_unique<icu::AlphabeticIndex>(chinese, status);
    if (U_SUCCESS(status)) {
        d->index->resetBucketIterator(status);
        while (U_SUCCESS(status) && d->index->nextBucket(status)) {
            std::string label;
            d->index->getBucketLabel().toUTF8String(label);
            // Buckets without a single A to Z label, such as the underflow and overflow ones, keep
            // this default.
            int section = d->otherSection();
            if (d->index->getBucketLabelType() == U_ALPHAINDEX_NORMAL && label.size() == 1 && label[0] >= 'A'
                && label[0] <= 'Z')
                section = label[0] - 'A';
            d->sectionOfBucket.push_back(section);
        }
    }
    if (U_FAILURE(status)) {
        d->index.reset();
        d->sectionOfBucket.clear();
    }

    // ICU calls do nothing when handed a failed status, so an index failure must not carry over to
    // the collator.
    status = U_ZERO_ERROR;
    d->collator.reset(icu::Collator::createInstance(chinese, status));
    if (U_FAILURE(status))
        d->collator.reset();
}

IndexedCollation::~IndexedCollation() = default;

IndexedCollation &IndexedCollation::current()
{
    static IndexedCollation instance;
    return instance;
}

QStringList IndexedCollation::sectionTitles() const
{
    return d->titles;
}

QStringList IndexedCollation::sectionIndexTitles() const
{
    return d->titles;
}

int IndexedCollation::sectionForSectionIndexTitle(int indexTitleIndex) const
{
    return std::clamp(indexTitleIndex, 0, d->otherSection());
}

int IndexedCollation::sectionForName(const QString &name) const
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return d->otherSection();
    // Must come before the bucket lookup, which would otherwise decide by its own reading of the
    // character.
    const auto override = placeNameInitials().constFind(trimmed.front());
    if (override != placeNameInitials().constEnd())
        return override->unicode() - 'A';
    // Full-width letters and digits count as their ordinary forms.
    const QString folded = trimmed.normalized(QString::NormalizationForm_KC);
    if (d->index) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t bucket = d->index->getBucketIndex(toIcu(folded), status);
        if (U_SUCCESS(status) && bucket >= 0 && bucket < static_cast<int32_t>(d->sectionOfBucket.size()))
            return d->sectionOfBucket[static_cast<size_t>(bucket)];
        return d->otherSection();
    }
    // Without an index only a plain Latin initial is recognised: "bern" gives section 1, a Chinese
    // name "#".
    const QChar first = folded.front().toUpper();
    return first >= QLatin1Char('A') && first <= QLatin1Char('Z') ? first.unicode() - 'A' : d->otherSection();
}

int IndexedCollation::compare(const QString &a, const QString &b) const
{
    if (d->collator) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r = d->collator->compare(toIcu(a), toIcu(b), status);
        if (U_SUCCESS(status))
            return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
    }
    return QString::localeAwareCompare(a, b);
}

QStringList IndexedCollation::sortedNames(const QStringList &names) const
{
    QStringList sorted = names;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](const QString &a, const QString &b) { return compare(a, b) < 0; });
    return sorted;
}
