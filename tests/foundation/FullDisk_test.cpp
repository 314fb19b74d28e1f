// Saves on a file system that is really full: a small tmpfs of the test's own. Mounting needs root (or
// the capability); elsewhere the test says why it is skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "foundation/KeptFiles.h"
#include "foundation/MediaSettings.h"
#include "foundation/XML.h"

namespace {

class SmallFileSystem : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP()
                << "a small tmpfs cannot be mounted without root; the write-failure tests cover saves";
        if (::mount("tmpfs", QFile::encodeName(FDir.path()).constData(), "tmpfs", 0, "size=128k") != 0)
            GTEST_SKIP() << "mounting a small tmpfs is not allowed here: " << std::strerror(errno);
        FMounted = true;
    }
    void TearDown() override {
        if (FMounted)
            ::umount2(QFile::encodeName(FDir.path()).constData(), MNT_DETACH);
    }

    QString Path(const QString& name) const { return FDir.filePath(name); }

    // Takes every free block, as a disk that filled up does.
    void Fill() {
        QFile filler(Path("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
    }

    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir FDir;
    bool FMounted = false;
};

TEST_F(SmallFileSystem, AFullDiskLeavesTheOldPreferencesWholeAndMakesNoEmptyFile) {
    {
        QFile old(Path("QV.xml"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("<?xml version=\"1.0\"?>\r\n<QV><Old/></QV>\r\n");
    }
    const QByteArray before = Read(Path("QV.xml"));
    Fill();

    TXMLTree tree;
    tree.Root = std::make_unique<TXMLNode>("QV");
    for (int i = 0; i < 2000; ++i)
        tree.Root->AddNode("Setting")->SetAttr("value", QString(20, QChar('v')));
    EXPECT_FALSE(tree.SaveToFile(Path("QV.xml")));
    EXPECT_EQ(Read(Path("QV.xml")), before);

    // The per-file store of a first start on the full disk: nothing made, nothing left half-made.
    TMediaSettings store;
    store.PrefsFolder = FDir.path();
    store.Load();
    store.Save();
    EXPECT_FALSE(QFile::exists(Path("ms.xml")));
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"QV.xml", "filler"}));

    // Room again: the next save is whole.
    QFile::remove(Path("filler"));
    ASSERT_TRUE(tree.SaveToFile(Path("QV.xml")));
    TXMLTree back;
    ASSERT_TRUE(back.LoadFromFile(Path("QV.xml"), true));
    EXPECT_EQ(back.Root->NodeCount(), 2000);
}

}  // namespace
