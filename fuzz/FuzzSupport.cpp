/*
 * Keeps the table of harnesses that static initialisers fill and the runners search by name.
 * Harnesses put their input files into one temporary folder per process, so writing a name again
 * replaces the earlier file. A duplicate target name or a property that fails prints a message and
 * aborts the process.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "foundation/XML.h"

namespace fuzz {

namespace {

// The map is built on first call, so a static initialiser in another source file can register
// before this file's own statics are set up.
std::map<std::string, TTarget>& Targets() {
    static std::map<std::string, TTarget> targets;
    return targets;
}

}  // namespace

bool Register(const std::string& name, TTarget target) {
    if (!Targets().emplace(name, std::move(target)).second) {
        std::fprintf(stderr, "two fuzz targets named %s\n", name.c_str());
        std::abort();
    }
    return true;
}

const TTarget* Find(const std::string& name) {
    const auto found = Targets().find(name);
    return found == Targets().end() ? nullptr : &found->second;
}

void Check(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

QString ScratchFolder() {
    static QTemporaryDir dir;
    return dir.path() + '/';
}

QString WriteScratch(const QString& name, const QByteArray& bytes) {
    const QString path = ScratchFolder() + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

bool SameTree(const TXMLNode* a, const TXMLNode* b) {
    if (!a || !b)
        return a == b;
    // Equal sizes are settled here, so the loops below can index b by a's counts.
    if (a->Tag != b->Tag || a->Content != b->Content || a->Attrs.size() != b->Attrs.size() ||
        a->Nodes.size() != b->Nodes.size()) {
        return false;
    }
    for (size_t i = 0; i < a->Attrs.size(); ++i)
        if (a->Attrs[i].Name != b->Attrs[i].Name || a->Attrs[i].Value != b->Attrs[i].Value)
            return false;
    for (size_t i = 0; i < a->Nodes.size(); ++i)
        if (!SameTree(a->Nodes[i].get(), b->Nodes[i].get()))
            return false;
    return true;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // QCoreApplication keeps references to argc and argv, so what it is given must live as long as
    // it does.
    static int qtArgc = 1;
    static char name[] = "qorvane-fuzz";
    static char* qtArgv[] = {name, nullptr};
    (void)argc;
    (void)argv;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QCoreApplication> app = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
    return 0;
}
