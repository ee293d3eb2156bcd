#include "game/core/LevelStartState.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace sw {

LevelStartState LevelStartState::capture() {
    LevelStartState s;
    s.m_frame = Time::frameCount();
    s.m_screenWidth = Screen::width();
    s.m_screenHeight = Screen::height();
    s.m_random = Random::state();
    s.m_input = Input::snapshot();
    if (const PersistentLocalScript* p = PersistentLocalScript::Instance)
        s.m_persistent = p->GetLevelStartValues();
    if (const AdsScript* ads = AdsScript::Instance) s.m_ads = ads->getLevelStartValues();
    return s;
}

void LevelStartState::restore() const {
    Time::setFrame(m_frame);
    // The session's own "screen" events set the size as the level goes on, but the size it began
    // with is only known here: a touch read against another screen presses other controls.
    Screen::setSize(m_screenWidth, m_screenHeight);
    Random::setState(m_random);
    if (m_input) Input::restore(*m_input);
    if (PersistentLocalScript* p = PersistentLocalScript::Instance; p && m_persistent)
        p->RestoreLevelStartValues(*m_persistent);
    if (AdsScript* ads = AdsScript::Instance; ads && m_ads) {
        ads->restoreLevelStartValues(*m_ads);
    } else if (ads) {
        // A run that began straight in the level made its advert controller during the level's
        // first frame, too late for an advert to be ready then: so it is now, no advert goes up
        // at the level's start, and the controller looks for one again from the next frame.
        AdsScript::LevelStartValues justMade;
        justMade.loading = true;
        ads->restoreLevelStartValues(justMade);
    }
}

}  // namespace sw
