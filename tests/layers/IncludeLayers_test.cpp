// The source folders form layers, lowest first, in the order the README's ```layers block lists them:
// a file may include a project header of its own folder or of a folder below it, written
// "folder/File.h", and nothing else.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// QStringLiteral needs a string literal, so the VELMORA_SOURCE_DIR macro must expand to a quoted
// path.
const QString kSourceDir = QStringLiteral(VELMORA_SOURCE_DIR);

// The folder names of the README's layers block, lowest first; empty when there is no such block.
QStringList ReadmeLayers(const QString& readmePath) {
    QFile readme(readmePath);
    // An unreadable README gives an empty list, which the tests report as a missing block.
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList layers;
    bool inBlock = false;
    // Lines are trimmed, so CR LF files and indented fences still work.
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        const QString text = line.trimmed();
        if (!inBlock) {
            // Only a line that is exactly "```layers" after trimming opens the block. The function
            // returns at the first closing fence, so only the first such block is read.
            inBlock = text == QLatin1String("```layers");
        } else if (text.startsWith(QLatin1String("```"))) {
            return layers;
        } else if (!text.isEmpty()) {
            // Blank lines inside the block are skipped. Every other line is one folder name, and
            // the lowest layer comes first.
            layers << text;
        }
    }
    return {};  // an unclosed block lists nothing reliable
}

// What is wrong with `file` (a path below src/, "src/" included) including "include"; empty if allowed.
QString IncludeProblem(const QStringList& layers, const QString& file, const QString& include) {
    const QString edge = file + QStringLiteral(" includes ") + include;
    // Any ".." is rejected before the other checks, wherever it occurs, so "app/../link/B.h" fails
    // even though it starts with a folder.
    if (include.contains(QLatin1String(".."))) return edge + QStringLiteral(" (relative path)");
    // The second path section is the top-level folder under src/, so "src/app/manual/A.cpp" counts
    // as the layer "app".
    const QString from = file.section(QLatin1Char('/'), 1, 1);
    if (!include.contains(QLatin1Char('/'))) {
        // Qt's user-interface compiler writes these next to the build, not into a folder.
        if (include.startsWith(QLatin1String("ui_")) && include.endsWith(QLatin1String(".h"))) return {};
        return edge + QStringLiteral(" (no folder)");
    }
    // A file in an unlisted folder gives no problem here, because the main test reports the folder
    // itself once. An example is "src/zz/A.cpp" including "app/B.h".
    if (!layers.contains(from)) return {};  // reported once, for its folder
    const QString to = include.section(QLatin1Char('/'), 0, 0);
    if (!layers.contains(to)) return edge + QStringLiteral(" (%1 is no layer)").arg(to);
    // A larger index is a higher layer. With lang, link and app, link (index 1) including app
    // (index 2) is refused.
    if (layers.indexOf(to) > layers.indexOf(from))
        return edge + QStringLiteral(" (%1 is above %2)").arg(to, from);
    return {};
}

QStringList QuotedIncludes(const QString& path) {
    // Only quoted includes match, so angle-bracket system headers are never checked.
    // MultilineOption lets ^ anchor at each line, and spaces may stand around the #.
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                                QRegularExpression::MultilineOption);
    QFile file(path);
    // An unreadable file contributes no includes and so no problems.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList includes;
    for (const auto& match : includeLine.globalMatch(QString::fromUtf8(file.readAll())))
        includes << match.captured(1);
    return includes;
}

TEST(IncludeLayers, TheRuleAllowsOnlyTheOwnFolderAndTheFoldersBelowIt) {
    // Three made-up layers, lowest first, let each branch of the rule be checked without the
    // README.
    const QStringList layers = {QStringLiteral("lang"), QStringLiteral("link"), QStringLiteral("app")};
    const struct {
        const char* file;
        const char* include;
        const char* problem;
    } cases[] = {
        {"src/link/A.cpp", "link/B.h", ""},
        {"src/link/A.cpp", "lang/B.h", ""},
        {"src/app/manual/A.cpp", "link/B.h", ""},
        {"src/shell/A.cpp", "ui_frmPwd.h", ""},
        {"src/link/A.cpp", "app/B.h", "src/link/A.cpp includes app/B.h (app is above link)"},
        {"src/lang/A.h", "link/B.h", "src/lang/A.h includes link/B.h (link is above lang)"},
        {"src/core/A.cpp", "ProgramVersion.h", "src/core/A.cpp includes ProgramVersion.h (no folder)"},
        {"src/app/A.cpp", "shell/B.h", "src/app/A.cpp includes shell/B.h (shell is no layer)"},
        {"src/app/A.cpp", "../link/B.h", "src/app/A.cpp includes ../link/B.h (relative path)"},
        {"src/app/A.cpp", "app/../link/B.h", "src/app/A.cpp includes app/../link/B.h (relative path)"},
        {"src/zz/A.cpp", "app/B.h", ""},  // the unlisted folder itself is the fault
    };
    for (const auto& c : cases)
        EXPECT_EQ(IncludeProblem(layers, QString::fromLatin1(c.file), QString::fromLatin1(c.include)),
                  QString::fromLatin1(c.problem))
            << c.file << " includes " << c.include;
}

TEST(IncludeLayers, TheReadmeListsTheLayers) {
    QStringList layers = ReadmeLayers(kSourceDir + QStringLiteral("/README.md"));
    ASSERT_FALSE(layers.isEmpty()) << "README.md has no closed ```layers block";
    // removeDuplicates returns how many it removed, so 0 means each layer is listed once.
    EXPECT_EQ(layers.removeDuplicates(), 0) << layers.join(QLatin1Char(' ')).toStdString();
}

TEST(IncludeLayers, EverySourceFileIncludesOnlyItsOwnLayerAndTheLayersBelow) {
    const QStringList layers = ReadmeLayers(kSourceDir + QStringLiteral("/README.md"));
    ASSERT_FALSE(layers.isEmpty()) << "README.md has no closed ```layers block";
    const QDir src(kSourceDir + QStringLiteral("/src"));
    ASSERT_TRUE(src.exists());

    QStringList problems;
    // Every top-level folder under src must be a listed layer. Files in unlisted folders are
    // skipped later by IncludeProblem, so this is where they are caught.
    for (const QString& folder : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!layers.contains(folder))
            problems << QStringLiteral("src/%1 is not listed in the README's layers block").arg(folder);
    // Sources lying directly in src belong to no layer and are reported by name.
    for (const QString& file : src.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files))
        problems << QStringLiteral("src/%1 stands in no layer folder").arg(file);

    QStringList files;
    QDirIterator it(src.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    // Sorting makes the problem list come out in the same order on every run and file system.
    files.sort();
    for (const QString& path : files) {
        // Paths are rebuilt as "src/…" because IncludeProblem takes the folder from the second
        // path section.
        const QString file = QStringLiteral("src/") + src.relativeFilePath(path);
        for (const QString& include : QuotedIncludes(path))
            if (const QString problem = IncludeProblem(layers, file, include); !problem.isEmpty())
                problems << problem;
    }
    // All broken includes are gathered and shown in one failure, so a single run lists every one.
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " include(s) break the layers:\n"
                                    << problems.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
