#include <gtest/gtest.h>

#include <QStringList>

#include "foundation/LazyModeller.h"
#include "foundation/ModelMgr.h"
#include "foundation/NiceModels.h"

namespace {

// Records the calls of named listeners in order.
struct Recorder {
    QStringList calls;
    TBlindHandler Listener(const QString& name) {
        return BlindHandler(this, name.toUtf8().constData(), [this, name] { calls << name; });
    }
};

}  // namespace

TEST(Models, ListenerWaitsOnANameBeforeItsModel) {
    TModelManager manager;
    Recorder rec;
    manager.Attach("X", rec.Listener("L"));
    auto* model = new TSInt32Model(0);
    manager.SetModel("x", model);
    EXPECT_EQ(rec.calls, QStringList{"L"});
    EXPECT_EQ(manager.GetProxy("X")->FName, "X");
    EXPECT_EQ(manager.GetModel("X"), model);
    manager.DestroyModel("X");
}

TEST(Models, StateListenersHearRegistrationAndRealChangesOnly) {
    TModelManager manager;
    Recorder rec;
    manager.AttachWithState("X", rec.Listener("L"));
    auto* model = new TSInt32Model(0);
    manager.SetModel("X", model);
    EXPECT_EQ(rec.calls.size(), 2);
    model->set_SInt32(5);
    EXPECT_EQ(rec.calls.size(), 3);
    model->set_SInt32(5);
    EXPECT_EQ(rec.calls.size(), 3);
    manager.DestroyModel("X");
}

TEST(Models, ChangeOrderIsCreatorAttachedThenName) {
    TModelManager manager;
    Recorder rec;
    auto* model = new TSInt32Model(0, rec.Listener("A"));
    model->Attach(rec.Listener("B"));
    manager.SetModel("N", model);
    manager.AttachWithState("N", rec.Listener("C"));
    model->set_SInt32(1);
    EXPECT_EQ(rec.calls, QStringList({"A", "B", "C"}));
    manager.DestroyModel("N");
}

TEST(Models, ExecuteTogglesIntegersAndRunsCommands) {
    TModelManager manager;
    Recorder rec;
    auto* number = new TSInt32Model(5, rec.Listener("changed"));
    manager.SetModel("Playback.Play", number);
    manager.Execute("playback.play");
    EXPECT_EQ(manager.GetSInt32("Playback.Play"), 0);
    manager.Execute("Playback.Play");
    EXPECT_EQ(manager.GetSInt32("Playback.Play"), 1);
    EXPECT_EQ(rec.calls.size(), 2);

    int runs = 0;
    manager.SetModel("PList.AddDir", new TCommandModel(BlindHandler(&runs, "run", [&] { ++runs; })));
    manager.Execute("PList.AddDir");
    EXPECT_EQ(runs, 1);
    manager.Execute("No.Such.Model");  // nothing happens
    EXPECT_EQ(manager.GetSInt32("No.Such.Model"), 0);
    EXPECT_EQ(manager.GetString("PList.AddDir"), "");  // another kind reads as empty
    EXPECT_EQ(manager.GetObject("Playback.Play"), nullptr);
    manager.DestroyModel("Playback.Play");
    manager.DestroyModel("PList.AddDir");
}

TEST(Models, DetachComparesRoutineAndObject) {
    TBlindNotifier notifier;
    int a = 0, b = 0;
    notifier.Attach(BlindHandler(&a, "hit", [&] { ++a; }));
    notifier.Attach(BlindHandler(&b, "hit", [&] { ++b; }));
    notifier.Detach(BlindHandler(&a, "hit", [] {}));
    notifier.Notify();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(notifier.IsEmpty());  // cleared places stay
}

TEST(Models, NotifyDuringChangesOfTheList) {
    TBlindNotifier notifier;
    QStringList calls;
    const TBlindHandler late = BlindHandler(&calls, "late", [&] { calls << "late"; });
    const TBlindHandler second = BlindHandler(&calls, "second", [&] { calls << "second"; });
    notifier.Attach(BlindHandler(&calls, "first", [&] {
        calls << "first";
        notifier.Attach(late);
        notifier.Detach(second);
    }));
    notifier.Attach(second);
    notifier.Notify();
    EXPECT_EQ(calls, QStringList{"first"});  // attached: next time; detached before its turn: skipped
    calls.clear();
    notifier.Notify();
    EXPECT_TRUE(calls.contains("late"));
}

TEST(Models, DestroyTellsListenersFirst) {
    TModelManager manager;
    TModel* seen = reinterpret_cast<TModel*>(1);
    manager.SetModel("X", new TStringModel("a"));
    manager.Attach("X", BlindHandler(&seen, "seen", [&] { seen = manager.GetModel("X"); }));
    manager.DestroyModel("X");
    EXPECT_EQ(seen, nullptr);
}

TEST(Models, CompactProxiesKeepsNamesInUse) {
    TModelManager manager;
    manager.GetProxy("Unused");
    manager.Attach("Watched", BlindHandler(&manager, "w", [] {}));
    manager.CompactProxies();
    ASSERT_EQ(manager.Proxies.size(), 2);
    EXPECT_EQ(manager.Proxies[0], nullptr);
    ASSERT_NE(manager.Proxies[1], nullptr);
    EXPECT_EQ(manager.Proxies[1]->FName, "Watched");
}

TEST(Models, LazyModellerKeepsExistingModelsAndDestroysItsOwn) {
    TModelManager manager;
    Recorder rec;
    {
        TLazyModeller lazy(&manager);
        int first = 0, second = 0;
        lazy.GetLazyProxy("Application.Exit").SetOnCommand(BlindHandler(&first, "x", [&] { ++first; }));
        lazy.GetLazyProxy("Application.Exit").SetOnCommand(BlindHandler(&second, "x", [&] { ++second; }));
        manager.Execute("Application.Exit");
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 0);

        manager.AttachWithState("GUI.StayOnTop", rec.Listener("L"));
        lazy.GetLazyProxy("GUI.StayOnTop").SetInt(1);
        EXPECT_EQ(rec.calls.size(), 2);  // registration only, no change announced
        lazy.GetLazyProxy("GUI.StayOnTop").SetInt(1);
        EXPECT_EQ(rec.calls.size(), 2);
        lazy.GetLazyProxy("GUI.StayOnTop").SetInt(0);
        EXPECT_EQ(rec.calls.size(), 3);
        EXPECT_EQ(lazy.GetLazyProxy("GUI.StayOnTop").GetInt(), 0);
        lazy.SetStr("Skin.Name", "dark");
        EXPECT_EQ(lazy.GetStr("skin.name"), "dark");
        EXPECT_EQ(lazy.LazyModels, QStringList({"Application.Exit", "GUI.StayOnTop", "Skin.Name"}));
    }
    EXPECT_EQ(manager.GetModel("Application.Exit"), nullptr);
    EXPECT_EQ(manager.GetModel("GUI.StayOnTop"), nullptr);
}

TEST(Models, ManagerDestroysModelsLeftRegistered) {
    bool destroyed = false;
    struct Watched : TModel {
        bool* flag;
        explicit Watched(bool* f) : flag(f) {}
        ~Watched() override { *flag = true; }
    };
    {
        TModelManager manager;
        manager.SetModel("App.Exit", new Watched(&destroyed));
    }
    EXPECT_TRUE(destroyed);
}

TEST(Models, ReplacedModelMayOutliveTheManager) {
    Recorder rec;
    auto* first = new TSInt32Model(0);
    {
        TModelManager manager;
        manager.AttachWithState("X", rec.Listener("name"));
        manager.SetModel("X", first);
        manager.SetModel("X", new TSInt32Model(0));  // replaced: still the caller's to destroy
        rec.calls.clear();
        first->set_SInt32(1);
        EXPECT_TRUE(rec.calls.isEmpty());  // no longer announced under the name
        EXPECT_EQ(first->OwnerProxy, nullptr);
    }
    first->set_SInt32(2);
    delete first;
}
