// The first start's options dialog in the tour: shown before the window of a new user.
#include <gtest/gtest.h>

#include "skin/QVLangList.h"
#include "skin/QVSkinList.h"

#include "kit/WholeWindow.h"
#include "menus/StartOpts.h"
#include "render/ScreensTour.h"

using namespace qv;

namespace {

// Gives WholeWindow a callback that receives windows as they open, and pictures the first
// TfrmStartOpts among them. The dialog must list at least one skin and one language.
TEST(StartOptionsScreen, ShownBeforeTheWindowOfANewUser) {
    // Declared before w because the callback holds a reference to it. It also makes later calls
    // return early, and shows at the end that the dialog came.
    bool kept = false;
    WholeWindow w({{}, {}, false, [&](QWidget* window) {
                       auto* dialog = qobject_cast<TfrmStartOpts*>(window);
                       if (!dialog || kept)
                           return;
                       kept = true;
                       EXPECT_GE(dialog->SknLst->GetItemCount(), 1);
                       EXPECT_GE(dialog->LngLst->GetItemCount(), 1);
                       const QImage picture = dialog->grab().toImage();
                       EXPECT_TRUE(HasContent(picture));
                       KeepScreen(picture, "first-start-options");
                   }});
    ASSERT_TRUE(w.Started());
    EXPECT_TRUE(kept);
}

}  // namespace
