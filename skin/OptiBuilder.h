#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "skin/OptiResource.h"

class TOptiWrapper;
class SkinArchive;

// Base of the skinned controls: a panel that knows whether the mouse is over it.
class TOptiControl : public QWidget {
    Q_OBJECT
public:
    explicit TOptiControl(QWidget* parent);
    bool Hovered() const { return FHovered; }
    void SetHovered(bool value);
    // The hint from the link table; the tool tip shows its language text.
    QString Hint() const { return FHint; }
    void SetHint(const QString& hint);

protected:
    virtual void OnMouseOut() {}
    virtual void OnHoverChanged() {}
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool FHovered = false;
    QString FHint;
};

// The skinned background panel. Mouse input on it goes to the widget beneath.
class TOptiPanel : public QWidget {
    Q_OBJECT
public:
    explicit TOptiPanel(QWidget* parent);
    TOptiArea arBG;
    QPoint BGSplit;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// One built element: reads its attributes, creates its control and places it.
class TOptiWrapper {
public:
    virtual ~TOptiWrapper() = default;
    virtual void Load();
    void ApplyPos();
    void ApplyBG(const QColor& color);

    QString id;
    const SkinNode* Node = nullptr;
    TOptiResource* ORes = nullptr;
    QPointer<QWidget> Ctl;
    QPointer<QWidget> ParCtl;
    QString typeTxt, text, link;
};

class TOptiPanelWrapper : public TOptiWrapper {
public:
    void Load() override;
    TOptiPanel* OP = nullptr;
};

enum class TOptiType { otStandart = 0, otAudio = 1, otFullscreen = 2 };

struct TOptiInfo {
    int MinWidth = 490;
    int MinHeight = 404;
    TOptiType skinType = TOptiType::otStandart;
};

// Builds live controls from the control definitions of a loaded package.
class TOptiBuilder {
public:
    using WrapperFactory = std::function<std::unique_ptr<TOptiWrapper>()>;

    TOptiBuilder();
    ~TOptiBuilder();
    TOptiBuilder(const TOptiBuilder&) = delete;
    TOptiBuilder& operator=(const TOptiBuilder&) = delete;

    // A folder or a ZIP package; false when it cannot be read.
    bool Load(const QString& path);
    bool LoadFromStream(const QByteArray& zipData);
    bool LoadFromArchive(SkinArchive& zip);

    TOptiWrapper* BuildControl(const QString& id, QWidget* parent);
    TOptiWrapper* CreateControl(const SkinNode* node, QWidget* parent);
    // A copy of an area ("Image.Area") in an image of its own; null when not found.
    QImage GetImage(const QString& ref) const;
    TOptiInfo GetInfo() const;
    // Destroys every control built so far, forgets the wrappers and clears the package.
    void Clear();
    void AddWrapper(const QString& typeName, WrapperFactory factory);

    TOptiWrapper* GetControlById(const QString& id) const;
    TOptiWrapper* GetControlByLink(const QString& link) const;
    TOptiWrapper* GetControlByType(const QString& type) const;

    TOptiResource* ORes() { return Res.get(); }
    const std::vector<std::unique_ptr<TOptiWrapper>>& Controls() const { return Built; }

private:
    std::unique_ptr<TOptiResource> Res;
    std::vector<std::pair<QString, WrapperFactory>> WrapTypes;
    std::vector<std::unique_ptr<TOptiWrapper>> Built;
};

// The hint key of a link name ("Hint.Command.NNN"), or a rich hint for three links;
// empty when the link is not in the table.
QString ChooseHint(const QString& link);
// The text a hint shows: the language text of a hint key, the sound hint with the volume.
QString SkinHintText(const QString& hint);
// The command code behind a link name; -1 when it is not in the table.
int LinkCommand(const QString& link);
