#include "skin/SkinHost.h"

#include "foundation/NotBuilt.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <map>

#include "foundation/DialogRows.h"
#include "foundation/ModelMgr.h"
#include "foundation/NiceModels.h"
#include "foundation/QVXMLPrefs.h"

namespace {
struct Watch {
    QString Name;
    TBlindHandler Handler;
};
std::map<int, Watch>& Watches() {
    static std::map<int, Watch> w;
    return w;
}
}  // namespace

int SkinHost::WatchModel(const QString& name, std::function<void()> changed) {
    if (!Models)
        return 0;
    static int next = 0;
    const int token = ++next;
    // The entry's address is the handler's identity, so Detach finds exactly this one.
    Watch& w = Watches()[token];
    w.Name = name;
    w.Handler = BlindHandler(&w, "SkinModelLink", std::move(changed));
    Models->AttachWithState(name, w.Handler);
    return token;
}

void SkinHost::UnwatchModel(int token) {
    auto it = Watches().find(token);
    if (it == Watches().end())
        return;
    if (Models)
        Models->DetachWithState(it->second.Name, it->second.Handler);
    Watches().erase(it);
}

bool SkinHost::HasModel(const QString& name) {
    return Models && Models->GetModel(name);
}

std::optional<int> SkinHost::IntModel(const QString& name) {
    if (!Models)
        return std::nullopt;
    if (auto* m = Models->ModelOfKind<TSInt32Model>(name))
        return m->get_SInt32();
    return std::nullopt;
}

void SkinHost::ExecuteModel(const QString& name) {
    if (Models)
        Models->Execute(name);
}

void SkinHost::Cmd(int) {
    NotBuilt(QStringLiteral("SkinHost::Cmd"));
}
QString SkinHost::SysText(const QString& tmpl) {
    NotBuilt(QStringLiteral("SkinHost::SysText"));
    return tmpl;
}
QString SkinHost::LangText(const QString& key) {
    NotBuilt(QStringLiteral("SkinHost::LangText"));
    return key;
}
void SkinHost::Info(const QString&) {
    NotBuilt(QStringLiteral("SkinHost::Info"));
}
bool SkinHost::PlayerExists() {
    NotBuilt(QStringLiteral("SkinHost::PlayerExists"));
    return false;
}
bool SkinHost::FileLoaded() {
    NotBuilt(QStringLiteral("SkinHost::FileLoaded"));
    return false;
}
bool SkinHost::ControlPanelVisible() {
    NotBuilt(QStringLiteral("SkinHost::ControlPanelVisible"));
    return true;
}
qint64 SkinHost::PositionMs() {
    NotBuilt(QStringLiteral("SkinHost::PositionMs"));
    return 0;
}
qint64 SkinHost::DurationMs() {
    NotBuilt(QStringLiteral("SkinHost::DurationMs"));
    return 0;
}
void SkinHost::SeekTo(qint64) {
    NotBuilt(QStringLiteral("SkinHost::SeekTo"));
}
int SkinHost::SeekerSkipPaints() {
    NotBuilt(QStringLiteral("SkinHost::SeekerSkipPaints"));
    return 2;
}
QVector<qint64> SkinHost::PlayingBookmarks() {
    NotBuilt(QStringLiteral("SkinHost::PlayingBookmarks"));
    return {};
}
int SkinHost::BufferPercent() {
    NotBuilt(QStringLiteral("SkinHost::BufferPercent"));
    return 0;
}
int SkinHost::Volume() {
    NotBuilt(QStringLiteral("SkinHost::Volume"));
    return 0;
}
void SkinHost::SetVolume(int) {
    NotBuilt(QStringLiteral("SkinHost::SetVolume"));
}
void SkinHost::ApplyBoost(bool) {
    NotBuilt(QStringLiteral("SkinHost::ApplyBoost"));
}
void SkinHost::ControlMouseDown(QWidget*, QMouseEvent*) {
    NotBuilt(QStringLiteral("SkinHost::ControlMouseDown"));
}
void SkinHost::ControlMouseMove(QWidget*, QMouseEvent*) {
    NotBuilt(QStringLiteral("SkinHost::ControlMouseMove"));
}
void SkinHost::ControlMouseUp(QWidget*, QMouseEvent*) {
    NotBuilt(QStringLiteral("SkinHost::ControlMouseUp"));
}
void SkinHost::ResetMouseTimeOut() {
    NotBuilt(QStringLiteral("SkinHost::ResetMouseTimeOut"));
}
void SkinHost::SliderMiddle() {
    NotBuilt(QStringLiteral("SkinHost::SliderMiddle"));
}
void SkinHost::ShowTimelineMenu(const QPoint&) {
    NotBuilt(QStringLiteral("SkinHost::ShowTimelineMenu"));
}
void SkinHost::ShowTimeHint(const QPoint&, const QString&) {
    NotBuilt(QStringLiteral("SkinHost::ShowTimeHint"));
}
void SkinHost::HideTimeHint() {
    NotBuilt(QStringLiteral("SkinHost::HideTimeHint"));
}
bool SkinHost::ConfirmDeleteInterval() {
    NotBuilt(QStringLiteral("SkinHost::ConfirmDeleteInterval"));
    return false;
}
void SkinHost::IntervalsChanged() {
    NotBuilt(QStringLiteral("SkinHost::IntervalsChanged"));
}
void SkinHost::AddInvertedInterval(qint64, qint64) {
    NotBuilt(QStringLiteral("SkinHost::AddInvertedInterval"));
}
bool SkinHost::HasVideo() {
    NotBuilt(QStringLiteral("SkinHost::HasVideo"));
    return false;
}
bool SkinHost::ApplicationActive() {
    NotBuilt(QStringLiteral("SkinHost::ApplicationActive"));
    return true;
}
void SkinHost::ShowPreview(qint64, const QPoint&, bool) {
    NotBuilt(QStringLiteral("SkinHost::ShowPreview"));
}
void SkinHost::UpdatePreview(qint64) {
    NotBuilt(QStringLiteral("SkinHost::UpdatePreview"));
}
void SkinHost::ReloadMediaInPlace() {
    NotBuilt(QStringLiteral("SkinHost::ReloadMediaInPlace"));
}
bool SkinHost::PlayerInitialized() {
    NotBuilt(QStringLiteral("SkinHost::PlayerInitialized"));
    return true;
}
bool SkinHost::PlayfileBusy() {
    NotBuilt(QStringLiteral("SkinHost::PlayfileBusy"));
    return false;
}
bool SkinHost::ShuttingDown() {
    NotBuilt(QStringLiteral("SkinHost::ShuttingDown"));
    return false;
}
QWidget* SkinHost::VideoPanel() {
    NotBuilt(QStringLiteral("SkinHost::VideoPanel"));
    return nullptr;
}
OSDRouteInput SkinHost::OSDRouteState() {
    NotBuilt(QStringLiteral("SkinHost::OSDRouteState"));
    return {};
}
OSDTopInfo SkinHost::OSDTop() {
    NotBuilt(QStringLiteral("SkinHost::OSDTop"));
    return {};
}
void SkinHost::RendererDisplayMessage(const QString&, int, int) {
    NotBuilt(QStringLiteral("SkinHost::RendererDisplayMessage"));
}
void SkinHost::SetVideoPanelColorImage(const QImage&) {
    NotBuilt(QStringLiteral("SkinHost::SetVideoPanelColorImage"));
}
TOSDSettings SkinHost::OSDSettings() {
    NotBuilt(QStringLiteral("SkinHost::OSDSettings"));
    return {};
}

void SkinHost::SetPref(const QString& key, const QString& value) {
    if (Prefs)
        Prefs->Write(key, value);
}

void SkinHost::SetPrefBool(const QString& key, bool value) {
    if (Prefs)
        Prefs->Write(key, value);
    else
        SetPref(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<bool> SkinHost::BorderActive() {
    NotBuilt(QStringLiteral("SkinHost::BorderActive"));
    return std::nullopt;
}
void SkinHost::NoteActivePaint() {
    NotBuilt(QStringLiteral("SkinHost::NoteActivePaint"));
}
void SkinHost::NoteInactivePaint() {
    NotBuilt(QStringLiteral("SkinHost::NoteInactivePaint"));
}
bool SkinHost::MinAudioListWithAudioSkin() {
    NotBuilt(QStringLiteral("SkinHost::MinAudioListWithAudioSkin"));
    return false;
}
QString SkinHost::ProgramDir() {
    return QCoreApplication::applicationDirPath();
}
void SkinHost::OpenUrl(const QString& url) {
    OpenSkinUrl(url, [](const QString& u) { QDesktopServices::openUrl(QUrl(u)); });
}

SkinContext& SkinContext::Instance() {
    static SkinContext ctx;
    return ctx;
}

SkinHost& SkinContext::Host() {
    static SkinHost fallback;
    SkinHost* h = Instance().CurrentHost;
    return h ? *h : fallback;
}

void SkinContext::SetHost(SkinHost* host) {
    Instance().CurrentHost = host;
}

bool IsOpenableSkinUrl(const QString& url) {
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool OpenSkinUrl(const QString& url, const std::function<void(const QString&)>& opener) {
    if (!IsOpenableSkinUrl(url))
        return false;
    opener(url.trimmed());
    return true;
}

QColor fromColorRef(quint32 ref) {
    return qv::ColorFromRef(ref);
}

quint32 toColorRef(const QColor& color) {
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}
