/*
 * Maps settings categories to functions that each build one settings page for a given host and
 * shared state. The table is filled once, on the first call of ConfigPageFactories, and later
 * calls return the same one; no page exists until a caller runs its factory, and the caller then
 * owns it.
 */
#include "settings/ConfigPages.h"

#include "settings/CfgPgAviSynth.h"
#include "settings/CfgPgDVD.h"
#include "settings/CfgPgDirectShow.h"
#include "settings/CfgPgEvents.h"
#include "settings/CfgPgFileTypes.h"
#include "settings/CfgPgGlobalKeys.h"
#include "settings/CfgPgInterface.h"
#include "settings/CfgPgKeyboard.h"
#include "settings/CfgPgMouse.h"
#include "settings/CfgPgOSD.h"
#include "settings/CfgPgPlayList.h"
#include "settings/CfgPgSound.h"
#include "settings/CfgPgSystem.h"
#include "settings/CfgPgVideo.h"

namespace qv {

namespace {

template <typename TPage>
TConfigPageFactory Make() {
    return [](TConfigHost& host, TConfigState& state) { return std::make_unique<TPage>(host, state); };
}

TConfigPageFactories MakeFactories() {
    // An index that gets no line below keeps an empty std::function, and calling that throws
    // std::bad_function_call, so a caller must test the entry first.
    TConfigPageFactories pages;
    pages[cpInterface] = Make<TCPInterface>();
    pages[cpEvents] = Make<TCPEvents>();
    pages[cpOSD] = Make<TCPOSD>();
    pages[cpMouse] = Make<TCPMouse>();
    pages[cpVideo] = Make<TCPVideo>();
    pages[cpDvd] = Make<TCPDvd>();
    pages[cpPlayList] = Make<TCPPlayList>();
    pages[cpSound] = Make<TCPSound>();
    pages[cpSystem] = Make<TCPSystem>();
    pages[cpFileTypes] = Make<TCPFileTypes>();
    pages[cpGlobalKeys] = Make<TCPGlobalKeys>();
    pages[cpKeyboard] = Make<TCPKeyboard>();
    pages[cpDirectShow] = Make<TfrDirectShow>();
    pages[cpAviSynth] = Make<TCPAviSynth>();
    return pages;
}

}  // namespace

const TConfigPageFactories& ConfigPageFactories() {
    static const TConfigPageFactories pages = MakeFactories();
    return pages;
}

}  // namespace qv
