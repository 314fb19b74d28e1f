// What the context menus read and change outside themselves: one reference per role, each implemented
// by the part of the main window that owns that concern.
#pragma once

#include "menus/MenuListRole.h"
#include "menus/MenuPlaybackRole.h"
#include "menus/MenuSettingsRole.h"
#include "menus/MenuWindowRole.h"

namespace qv {

struct TMenuRoles {
    TMenuSettingsRole& Settings;
    TMenuListRole& List;
    TMenuPlaybackRole& Playback;
    TMenuWindowRole& Window;
};

// Every role in one object: what the fakes of tests implement.
class TMenuHost : public TMenuSettingsRole,
                  public TMenuListRole,
                  public TMenuPlaybackRole,
                  public TMenuWindowRole {
public:
    TMenuRoles Roles() { return {*this, *this, *this, *this}; }
    operator TMenuRoles() { return Roles(); }
};

}  // namespace qv
