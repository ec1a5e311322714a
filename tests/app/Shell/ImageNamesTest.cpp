// Every picture the code asks for by name is among the app's images: a missing one draws nothing where
// the student expects an icon, and says nothing about it. The code is read as it stands in the source
// tree: the literal names handed to the image loaders (either branch of a choice included; a literal
// joined to a value is the start of names), the constants named there, the literal names handed to
// the code's own helpers that pass a parameter straight on to a loader, and the resource paths
// written out in full.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ui/Images.h"

namespace {

struct SourceFile
{
    QString path; // relative to the source tree
    QString code;
};

enum class Kind { Picture, Animation, Path };

struct AskedImage
{
    QString name;
    QString file;
    Kind kind = Kind::Picture;
    bool prefix = false; // joined to a value: the start of names
};

// The top-level arguments of the call whose '(' ends just before `from`, texts skipped.
QStringList argumentsOfCall(const QString &code, qsizetype from)
{
    QStringList arguments;
    int depth = 0;
    qsizetype start = from;
    for (qsizetype i = from; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"')) {
            for (++i; i < code.size() && code.at(i) != QLatin1Char('"'); ++i)
                if (code.at(i) == QLatin1Char('\\'))
                    ++i;
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (depth == 0) {
                arguments << code.mid(start, i - start);
                return arguments;
            }
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            arguments << code.mid(start, i - start);
            start = i + 1;
        }
    }
    return arguments;
}

// The argument with the text macros and conversions around its literals taken off.
QString unwrapped(QString argument)
{
    static const QRegularExpression wrapper(QStringLiteral(
        R"x(\b(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromUtf8|QString::fromLatin1|QString)\s*\(\s*("(?:[^"\\]|\\.)*")\s*\))x"));
    for (QString before; before != argument;) {
        before = argument;
        argument.replace(wrapper, QStringLiteral("\\1"));
    }
    return argument;
}

// The names an argument gives: a literal standing alone or as a branch of a choice; one joined to a
// value after it is the start of names; one joined after a value, or handed to another call (a text
// key, a format), is not a name.
QList<std::pair<QString, bool>> namesOfArgument(const QString &argument)
{
    static const QRegularExpression literal(QStringLiteral(R"x("((?:[^"\\]|\\.)*)")x"));
    const QString a = unwrapped(argument);
    QList<std::pair<QString, bool>> names;
    for (auto it = literal.globalMatch(a); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString before = a.left(m.capturedStart()).trimmed();
        const QString after = a.mid(m.capturedEnd()).trimmed();
        const bool alone = before.isEmpty() || before.endsWith(QLatin1Char('?'))
                           || (before.endsWith(QLatin1Char(':')) && !before.endsWith(QLatin1String("::")));
        if (!alone)
            continue;
        if (after.isEmpty() || after.startsWith(QLatin1Char(':')) || after.startsWith(QLatin1Char('?')))
            names.append({m.captured(1), false});
        else if (after.startsWith(QLatin1Char('+')))
            names.append({m.captured(1), true});
    }
    return names;
}

// The bare name an argument hands on (a parameter or a constant), if that is all it is.
QString identifierOf(const QString &argument)
{
    static const QRegularExpression bare(QStringLiteral(
        R"x(^\s*(?:(?:QLatin1String|QString::fromLatin1|QString::fromUtf8|QString)\s*\(\s*)?([A-Za-z_]\w*)\s*\)?\s*$)x"));
    const QRegularExpressionMatch m = bare.match(argument);
    return m.hasMatch() ? m.captured(1) : QString();
}

// A constant of the file set to a literal: `kName = "..."`, `kName[] = "..."`, `kName = QStringLiteral("...")`.
QString constantIn(const QString &code, const QString &name)
{
    const QRegularExpression definition(QStringLiteral(R"x(\b%1\s*(?:\[\])?\s*=\s*(?:QStringLiteral\(|QLatin1String\()?\s*"((?:[^"\\]|\\.)*)")x")
                                            .arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch m = definition.match(code);
    return m.hasMatch() ? m.captured(1) : QString();
}

struct Helper
{
    QString name;      // the function or class, without its class
    bool wide = false; // a class's or a member's: called from any file; else from its own file
    int parameter = 0;
    QString file;
    Kind kind = Kind::Picture;
};

// The function around `position` that declares `parameter`, as a helper handing it on.
std::optional<Helper> helperAround(const SourceFile &source, qsizetype position, const QString &parameter, Kind kind)
{
    const QRegularExpression signature(
        QStringLiteral(R"x(((?:\w+::)?)([A-Za-z_]\w*)\s*\(([^()]*\b%1\b[^()]*)\)\s*(?:const\s*)?(?:override\s*)?[:{])x")
            .arg(QRegularExpression::escape(parameter)));
    QRegularExpressionMatch last;
    for (auto it = signature.globalMatch(source.code.left(position)); it.hasNext();)
        last = it.next();
    if (!last.hasMatch())
        return std::nullopt;
    const QStringList parameters = last.captured(3).split(QLatin1Char(','));
    const QRegularExpression declared(QStringLiteral(R"x(\S\s*[\s*&]\s*%1\s*(=.*)?$)x").arg(QRegularExpression::escape(parameter)));
    for (int i = 0; i < parameters.size(); ++i)
        if (declared.match(parameters.at(i).trimmed()).hasMatch()) {
            const QString name = last.captured(2);
            const bool wide = !last.captured(1).isEmpty() || name.at(0).isUpper();
            return Helper{name, wide, i, source.path, kind};
        }
    return std::nullopt;
}

QList<AskedImage> imagesAskedBy(const QList<SourceFile> &sources)
{
    static const QRegularExpression loader(QStringLiteral(
        R"x(\b(Images::named|Images::exists|AnimatedImageView::naturalSize|playNamed)\s*\()x"));
    static const QRegularExpression path(QStringLiteral(R"x(:/images/([^"%<>]+?)\.(svg|png|gif)\b)x"));
    QList<AskedImage> asked;
    QList<Helper> helpers;
    const auto take = [&asked](const QString &argument, const QString &file, Kind kind) {
        for (const auto &[name, prefix] : namesOfArgument(argument))
            asked.append({name, file, kind, prefix});
    };
    for (const SourceFile &source : sources) {
        for (auto it = loader.globalMatch(source.code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const Kind kind = m.captured(1).startsWith(QLatin1String("Images::")) ? Kind::Picture : Kind::Animation;
            const QString argument = argumentsOfCall(source.code, m.capturedEnd()).value(0);
            take(argument, source.path, kind);
            const QString identifier = identifierOf(argument);
            if (identifier.isEmpty())
                continue;
            if (const QString constant = constantIn(source.code, identifier); !constant.isEmpty())
                asked.append({constant, source.path, kind, false});
            else if (const auto helper = helperAround(source, m.capturedStart(), identifier, kind))
                helpers.append(*helper);
        }
        for (auto it = path.globalMatch(source.code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            asked.append({m.captured(1) + QLatin1Char('.') + m.captured(2), source.path, Kind::Path, false});
        }
    }
    for (const Helper &helper : helpers) {
        const QRegularExpression call(QStringLiteral(R"x(\b%1\s*\()x").arg(helper.name));
        for (const SourceFile &source : sources) {
            if (!helper.wide && source.path != helper.file)
                continue;
            for (auto it = call.globalMatch(source.code); it.hasNext();) {
                const QStringList arguments = argumentsOfCall(source.code, it.next().capturedEnd());
                if (helper.parameter < arguments.size())
                    take(arguments.at(helper.parameter), source.path, helper.kind);
            }
        }
    }
    return asked;
}

QList<SourceFile> sourceTree(const QString &root)
{
    QList<SourceFile> sources;
    QDirIterator files(QDir(root).filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            sources.append({QDir(root).relativeFilePath(file), QString::fromUtf8(f.readAll())});
    }
    return sources;
}

bool isAmongTheImages(const AskedImage &image)
{
    const QString folder = QStringLiteral(":/images/");
    if (image.prefix) {
        const QStringList all = QDir(folder).entryList(QDir::Files);
        return std::any_of(all.cbegin(), all.cend(), [&image](const QString &f) { return f.startsWith(image.name); });
    }
    switch (image.kind) {
    case Kind::Picture:
        return Images::exists(image.name);
    case Kind::Animation:
        return QFile::exists(folder + image.name + QStringLiteral(".gif"));
    case Kind::Path:
        return QFile::exists(folder + image.name);
    }
    return false;
}

QStringList names(const QList<AskedImage> &asked)
{
    QStringList out;
    for (const AskedImage &a : asked)
        out << a.name + (a.prefix ? QStringLiteral("+") : QString());
    return out;
}

TEST(ImageNames, TheScanFindsNamesThatStandAloneInAChoiceOrAtTheStartOfAJoin)
{
    const struct
    {
        const char *argument;
        QStringList names; // a name that starts names ends in "+"
    } cases[] = {
        {R"x(QStringLiteral("Oval"))x", {"Oval"}},
        {R"x("volunteer_right")x", {"volunteer_right"}},
        {R"x(isCollect ? QStringLiteral("occupation_love white") : QStringLiteral("occupation_love"))x",
         {"occupation_love white", "occupation_love"}},
        {R"x(on ? "icon_cb_selected@2x" : name)x", {"icon_cb_selected@2x"}},
        {R"x(QStringLiteral("icon_home_") + kind)x", {"icon_home_+"}},
        {R"x(name + QStringLiteral("_down"))x", {}},
        {R"x(Strings::localized("action_close"))x", {}},
        {R"x(QString::fromUtf8(kButtons[i].image))x", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.argument);
        QStringList seen;
        for (const auto &[name, prefix] : namesOfArgument(QString::fromUtf8(c.argument)))
            seen << name + (prefix ? QStringLiteral("+") : QString());
        EXPECT_EQ(seen, c.names);
    }
}

TEST(ImageNames, TheScanFollowsConstantsHelpersAndPathsAcrossTheirFiles)
{
    const QList<SourceFile> sources{
        {"a.cpp", R"x(
            const char *kTickName = "volunteer_selected";
            QLabel *imageLabel(QWidget *parent, const QString &name) { return make(parent, Images::named(name)); }
            void A::build() {
                imageLabel(this, QStringLiteral("icom_home_file"));
                imageLabel(this, Strings::localized("not_a_picture"));
                cell->setAccessoryView(new ImageView(Images::named(QLatin1String(kTickName))));
                picture->playNamed(QStringLiteral("loadingGif"));
                rule->setStyleSheet(QStringLiteral("background-image: url(:/images/dashed.svg);"));
            }
        )x"},
        {"b.cpp", R"x(
            SelectCheckButton::SelectCheckButton(const QString &normalImage, const QString &selectedImage, QWidget *parent)
                : QCheckBox(parent), m_normal(Images::named(normalImage)), m_selected(Images::named(selectedImage)) {}
            void B::f() { imageLabel(this, QStringLiteral("another_files_own_helper")); }
        )x"},
        {"c.cpp", R"x(
            auto *box = new SelectCheckButton(QStringLiteral("box_off"), QStringLiteral("box_on"), this);
        )x"},
    };
    const QList<AskedImage> asked = imagesAskedBy(sources);
    QStringList seen = names(asked);
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"box_off", "box_on", "dashed.svg", "icom_home_file", "loadingGif", "volunteer_selected"}));
    const auto gif = std::find_if(asked.cbegin(), asked.cend(),
                                  [](const AskedImage &a) { return a.name == QLatin1String("loadingGif"); });
    ASSERT_NE(gif, asked.cend());
    EXPECT_EQ(gif->kind, Kind::Animation);
}

TEST(ImageNames, EveryImageTheCodeAsksForIsAmongTheImages)
{
    const QString source = qEnvironmentVariable("BRIGHTPATH_SOURCE_DIR");
    ASSERT_TRUE(QDir(source).exists(QStringLiteral("src"))) << "the source tree: " << source.toStdString();
    const QList<AskedImage> asked = imagesAskedBy(sourceTree(source));
    // The screens ask for well over a hundred pictures by a name written where they ask.
    ASSERT_GT(asked.size(), 150);
    QStringList missing;
    for (const AskedImage &a : asked)
        if (!isAmongTheImages(a))
            missing << a.name + (a.prefix ? QStringLiteral("...") : QString()) + QStringLiteral(" (") + a.file +
                           QStringLiteral(")");
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << "not among the images: " << missing.join(QStringLiteral(", ")).toStdString();
}

} // namespace
