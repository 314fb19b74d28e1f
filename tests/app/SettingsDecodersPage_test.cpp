// The decoders and scripts pages of the settings dialog, changed as a user changes them while a film
// plays: a decoder switched off reaches the renderer's settings file and the film is opened again; the
// script switch cannot act here and OK leaves the film alone.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>

#include "SettingsPageRoad.h"
#include "core/CorePrefs.h"
#include "mainwindow/MainForm.h"
#include "settings/CfgPgAviSynth.h"
#include "settings/CfgPgDirectShow.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

// The renderer's settings file the window wrote, as text.
QString RendererFile(WholeWindow& w) {
    QDirIterator it(w.Folder(), {"QV-Renderer.ini"}, QDir::Files, QDirIterator::Subdirectories);
    if (!it.hasNext())
        return {};
    QFile file(it.next());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void Uncheck(QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) {
            list->item(i)->setCheckState(Qt::Unchecked);
            return;
        }
    ADD_FAILURE() << "no row " << text.toStdString();
}

void NoteOpens(WholeWindow& w) {
    w.Renderer().calls.clear();
}

TEST(SettingsDecodersPage, ChangesActInTheRunningWindow) {
    RunPageRows<TfrDirectShow>(
        cpDirectShow,
        {PageRow<TfrDirectShow>{
            "Codecs.Video.H264 off: the film opens again with the decoder off",
            [](TfrDirectShow& p) { Uncheck(p.chbIntDecoders, "AVC/H264 (Software, CPU)"); },
            [](WholeWindow& w) {
                EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Renderer().Count("OpenFile") > 0; }))
                    << w.Renderer().calls.join("\n").toStdString();
                EXPECT_TRUE(w.Form().Playback().LoadedFileName().endsWith("film.mkv"));
                EXPECT_TRUE(RendererFile(w).contains("FFM_H264=0")) << RendererFile(w).toStdString();
            },
            [](WholeWindow& w) {
                ASSERT_TRUE(RendererFile(w).contains("FFM_H264=1")) << RendererFile(w).toStdString();
                NoteOpens(w);
            }}});
}

TEST(SettingsScriptsPage, TheScriptSwitchCannotActAndOKLeavesTheFilmAlone) {
    RunPageRows<TCPAviSynth>(
        cpAviSynth,
        {PageRow<TCPAviSynth>{"Modules.AviSynth.Enabled: shown disabled, with why",
                              [](TCPAviSynth& p) {
                                  EXPECT_FALSE(p.cbUseAviSynth->isEnabled());
                                  EXPECT_FALSE(p.cbUseAviSynth->toolTip().isEmpty());
                                  p.cbUseAviSynth->click();  // a click on a disabled box does nothing
                              },
                              [](WholeWindow& w) {
                                  EXPECT_EQ(w.Renderer().Count("OpenFile"), 0);
                                  EXPECT_EQ(w.Form().Playback().GetPlayerState(), psPlaying);
                                  EXPECT_FALSE(w.Prefs().ReadBool("Modules.AviSynth.Enabled"));
                              },
                              NoteOpens}});
}

}  // namespace
