// The Debian package made from this build tree: its control fields, the files it holds, and what the
// desktop's own tools say of its desktop entry, MIME types and manual page. The package is made twice
// (a second build of the same tree must hold the same files) once for all the cases of this process.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "TestPaths.h"
#include "core/CmdLine.h"
#include "foundation/QVVerInfo.h"

namespace {

struct TRun {
    int Code = -1;
    QString Out;
    QString Err;
};

// Runs a tool in the C locale, with the given variables set as well.
TRun RunTool(const QString& program, const QStringList& arguments,
             const QList<std::pair<QString, QString>>& variables = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    TRun run;
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.Code = process.exitCode();
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

std::string S(const QString& text) {
    return text.toStdString();
}

bool Installed(const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Makes the package from the build tree into folder; its file, or empty with the tool's words in failure.
QString MakePackage(const QString& folder, QString& failure) {
    const TRun made =
        RunTool(QV_CPACK_COMMAND, {"-G", "DEB", "--config", QV_BUILD_DIR "/CPackConfig.cmake", "-B", folder});
    const QStringList debs = QDir(folder).entryList({"*.deb"}, QDir::Files);
    if (made.Code != 0 || debs.size() != 1) {
        failure = made.Out + made.Err;
        return QString();
    }
    return QDir(folder).filePath(debs.first());
}

// The package's contents as "<mode> <owner> <size> <path>[ -> <target>]", one entry a line (no times).
QStringList Contents(const QString& deb) {
    QStringList entries;
    static const QRegularExpression line(R"(^(\S+)\s+(\S+)\s+(\d+)\s+\S+\s+\S+\s+(.*)$)");
    for (const QString& text : RunTool("dpkg-deb", {"--contents", deb}).Out.split('\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = line.match(text);
        entries << (m.hasMatch()
                        ? QStringList{m.captured(1), m.captured(2), m.captured(3), m.captured(4)}.join(' ')
                        : text);
    }
    return entries;
}

QStringList Paths(const QStringList& contents) {
    QStringList paths;
    for (const QString& entry : contents)
        paths << entry.section(' ', 3).section(" -> ", 0, 0);
    return paths;
}

// The files of a source folder, as the package holds them under its folder.
QStringList SourceFiles(const QString& sourceFolder, const QString& packageFolder) {
    QStringList files;
    const QDir source(QV_TEST_SOURCE_DIR "/" + sourceFolder);
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << packageFolder + '/' + source.relativeFilePath(it.next());
    return files;
}

// The types a desktop entry or a shared-MIME file names.
QStringList DesktopEntryTypes(const QString& entryFile) {
    QFile file(entryFile);
    file.open(QIODevice::ReadOnly);
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith("MimeType="))
            return line.mid(9).split(';', Qt::SkipEmptyParts);
    }
    return {};
}

QStringList MimeFileTypes(const QString& mimeFile) {
    QFile file(mimeFile);
    file.open(QIODevice::ReadOnly);
    QStringList types;
    static const QRegularExpression type(R"re(<mime-type type="([^"]+)")re");
    for (QRegularExpressionMatchIterator it = type.globalMatch(QString::fromUtf8(file.readAll()));
         it.hasNext();)
        types << it.next().captured(1);
    return types;
}

class DebianPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!Installed("dpkg-deb"))
            return;
        Folder = std::make_unique<QTemporaryDir>();
        Deb = MakePackage(Folder->filePath("first"), Failure);
        if (!Deb.isEmpty())
            SecondDeb = MakePackage(Folder->filePath("second"), Failure);
        if (!Deb.isEmpty() && RunTool("dpkg-deb", {"--extract", Deb, Folder->filePath("root")}).Code != 0)
            Failure = "dpkg-deb cannot unpack " + Deb;
    }
    static void TearDownTestSuite() { Folder.reset(); }

    void SetUp() override {
        if (!Installed("dpkg-deb"))
            GTEST_SKIP() << "dpkg-deb is absent: no Debian package can be made or read here";
        ASSERT_FALSE(Deb.isEmpty() || SecondDeb.isEmpty() || !Failure.isEmpty()) << S(Failure);
    }

    static QString Field(const QString& name) {
        return RunTool("dpkg-deb", {"--field", Deb, name}).Out.trimmed();
    }
    static QString Unpacked(const QString& path) { return Folder->filePath("root" + path); }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    static inline QString Deb;
    static inline QString SecondDeb;
    static inline QString Failure;
};

TEST_F(DebianPackage, ControlFieldsNameTheProgramItsVersionAndTheLibrariesItLoads) {
    const QString version = CVersionInfo().FormatInfo("{maj}.{min}{ri}");
    EXPECT_EQ(S(Field("Package")), "qorvane");
    EXPECT_EQ(S(Field("Version")), S(version));
    EXPECT_EQ(S(Field("Architecture")), S(RunTool("dpkg", {"--print-architecture"}).Out.trimmed()));
    EXPECT_EQ(S(QFileInfo(Deb).fileName()), S("qorvane_" + version + '_' + Field("Architecture") + ".deb"));

    QStringList depends;
    for (const QString& dependency : Field("Depends").split(',', Qt::SkipEmptyParts))
        depends << dependency.trimmed().section(' ', 0, 0).section('|', 0, 0);
    // The renderer module's player library, the toolkit's, and the two libraries opened only when needed.
    for (const char* wanted : {"libmpv", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6network6",
                               "libcurl3-gnutls", "libmediainfo"}) {
        const bool found = std::any_of(depends.begin(), depends.end(),
                                       [&](const QString& name) { return name.startsWith(wanted); });
        EXPECT_TRUE(found) << wanted << " missing from Depends: " << S(depends.join(", "));
    }
}

TEST_F(DebianPackage, HoldsTheProgramTheDesktopFilesTheSkinsAndTheLanguagesAndNothingElse) {
    const QStringList contents = Contents(Deb);
    const QStringList paths = Paths(contents);
    QStringList wanted = {"./usr/lib/qorvane/qorvane",
                          "./usr/lib/qorvane/qorvane-player",
                          "./usr/lib/qorvane/WZRenderer.so",
                          "./usr/lib/qorvane/WZRenderer.libs",
                          "./usr/share/applications/qorvane.desktop",
                          "./usr/share/icons/hicolor/scalable/apps/qorvane.svg",
                          "./usr/share/mime/packages/qorvane.xml",
                          "./usr/share/man/man1/qorvane.1.gz",
                          "./usr/share/doc/qorvane/copyright",
                          "./usr/share/doc/qorvane/changelog.gz"};
    wanted << SourceFiles("resources/Skins", "./usr/lib/qorvane/Skins")
           << SourceFiles("resources/Langs", "./usr/lib/qorvane/Langs")
           << SourceFiles("resources/Icons", "./usr/lib/qorvane/Icons");
    for (const QString& path : wanted)
        EXPECT_TRUE(paths.contains(path)) << S(path) << " missing";
    EXPECT_EQ(contents
                  .filter(QRegularExpression(
                      R"(^l\S+ root/root 0 \./usr/bin/qorvane -> \.\./lib/qorvane/qorvane$)"))
                  .size(),
              1)
        << "the launcher is no relative link to the program";

    // Nothing of the build tree beside them (no test programs, no build tools, no stray folders).
    static const QRegularExpression expected(
        R"(^\./(|usr/|usr/bin/|usr/bin/qorvane|usr/lib/|usr/share/|)"
        R"(usr/lib/qorvane/((qorvane|qorvane-player|WZRenderer\.so|WZRenderer\.libs)|(Skins|Langs|Icons)/.*)?|)"
        R"(usr/share/(applications|mime|mime/packages|man|man/man1|doc)/|usr/share/icons/(hicolor/.*)?|)"
        R"(usr/share/(applications|mime/packages|man/man1)/qorvane\.[a-z0-9.]+|usr/share/doc/qorvane/.*)$)");
    for (const QString& path : paths)
        EXPECT_TRUE(expected.match(path).hasMatch()) << S(path) << " should not be in the package";
    // Everything belongs to root, and nothing but a link is writable by others.
    for (const QString& entry : contents) {
        EXPECT_EQ(S(entry.section(' ', 1, 1)), "root/root") << S(entry);
        EXPECT_TRUE(entry.startsWith('l') || entry.at(8) != 'w') << S(entry);
    }
}

TEST_F(DebianPackage, EveryIconHasTheSizeOfItsFolder) {
    QDirIterator it(Unpacked("/usr/share/icons/hicolor"), {"qorvane.png"}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList sizes;
    while (it.hasNext()) {
        const QString file = it.next();
        const QString folder = QFileInfo(QFileInfo(file).path()).dir().dirName();
        const QImage image(file);
        sizes << folder;
        EXPECT_EQ(S(QString("%1x%2").arg(image.width()).arg(image.height())), S(folder)) << S(file);
        EXPECT_TRUE(image.hasAlphaChannel() && image.pixelColor(0, 0).alpha() == 0)
            << "corner not transparent";
    }
    for (const char* size : {"16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"})
        EXPECT_TRUE(sizes.contains(size)) << size << " missing";
}

TEST_F(DebianPackage, LauncherStartsTheProgramFromThePackage) {
    // The usage text needs no display: the stripped program and its link are whole and find each other.
    const TRun help = RunTool(Unpacked("/usr/bin/qorvane"), {"--help"});
    EXPECT_EQ(help.Code, 0) << S(help.Err);
    EXPECT_EQ(S(help.Out), S(qv::CmdLineUsage()));
}

TEST_F(DebianPackage, DesktopEntryOpensThePlaylistTypesItDeclaresAndValidates) {
    const QString entry = Unpacked("/usr/share/applications/qorvane.desktop");
    const QStringList declared = MimeFileTypes(Unpacked("/usr/share/mime/packages/qorvane.xml"));
    EXPECT_EQ(declared.size(), 3);
    const QStringList opened = DesktopEntryTypes(entry);
    for (const QString& type : declared)
        EXPECT_TRUE(opened.contains(type)) << S(type) << " is declared but not opened";

    if (!Installed("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is absent (desktop-file-utils; scripts/setup installs it)";
    const TRun validated = RunTool("desktop-file-validate", {entry});
    EXPECT_EQ(validated.Code, 0);
    EXPECT_EQ(S(validated.Out + validated.Err), "");
}

TEST_F(DebianPackage, MimeDatabaseTakesThePlaylistGlobs) {
    if (!Installed("update-mime-database"))
        GTEST_SKIP() << "update-mime-database is absent (shared-mime-info)";
    const QString mime = Unpacked("/usr/share/mime");
    const TRun updated = RunTool("update-mime-database", {mime});
    EXPECT_EQ(updated.Code, 0) << S(updated.Err);
    QFile globs(mime + "/globs2");
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(globs.readAll());
    for (const char* glob : {"application/x-qorvane-playlist:*.qvp",
                             "application/x-qorvane-playlist-list:*.qvpl", "application/x-qorvane-url:*.qvu"})
        EXPECT_TRUE(text.contains(glob)) << glob;
}

TEST_F(DebianPackage, ManualPageFormatsWithoutWarningsAndNamesEverySwitch) {
    if (!Installed("man"))
        GTEST_SKIP() << "man is absent (man-db)";
    const QString page = Unpacked("/usr/share/man/man1/qorvane.1.gz");
    const TRun checked = RunTool("man", {"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page},
                                 {{"MANROFFSEQ", ""}, {"MANWIDTH", "80"}});
    EXPECT_EQ(checked.Code, 0);
    EXPECT_EQ(S(checked.Err), "");

    // Formatted for a plain terminal, without the overstrikes that make bold letters.
    const QString text = RunTool("man", {"-l", "-Tascii", page}).Out.remove(QRegularExpression(".\b"));
    const QString version = CVersionInfo().FormatInfo("{maj}.{min}{ri}");
    EXPECT_TRUE(text.contains("Qorvane " + version)) << "the page does not carry the program's version";
    // Every switch the program's own usage text lists is on the page.
    static const QRegularExpression usageSwitch(R"(^\s+(/[A-Z]+=?|IgnorePlaylist|--help)\b)",
                                                QRegularExpression::MultilineOption);
    QStringList switches;
    for (QRegularExpressionMatchIterator it = usageSwitch.globalMatch(qv::CmdLineUsage()); it.hasNext();)
        switches << it.next().captured(1);
    EXPECT_GE(switches.size(), 10);
    for (const QString& name : switches)
        EXPECT_TRUE(text.contains(name)) << S(name) << " missing from the manual page";
}

TEST_F(DebianPackage, SecondBuildOfTheSameTreeHoldsTheSameFiles) {
    const QStringList first = Contents(Deb);
    EXPECT_GT(first.size(), 10);
    EXPECT_EQ(S(first.join('\n')), S(Contents(SecondDeb).join('\n')));
}

}  // namespace
