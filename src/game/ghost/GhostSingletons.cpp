/*
 * Switches a whole set of singleton pointers in one call, so that code reading T::Instance finds
 * another world's objects without knowing it. Each listed class has a slot function that trades
 * its static Instance for the pointer held at the same index in m_held. exchange runs through all
 * the slots, and a second call undoes the first, so calls belong in pairs around the work done for
 * the other world. Only pointers move: no object is created, copied or destroyed here.
 */
#include "game/ghost/GhostSingletons.h"

#include "game/background/EdgeMaskControlScript.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/Frame.h"
#include "game/bike/HubNutFront.h"
#include "game/bike/HubNutRear.h"
#include "game/bike/Shock.h"
#include "game/bike/Spring.h"
#include "game/bike/WheelFront.h"
#include "game/bike/WheelRear.h"
#include "game/core/AdsScript.h"
#include "game/core/HouseAdvertCard.h"
#include "game/core/PersistentLocalScript.h"
#include "game/curtains/CurtainControllerScript.h"
#include "game/frontend/HighScoreArrayScript.h"
#include "game/frontend/IntroControlScript.h"
#include "game/ghost/GhostRider.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"
#include "game/level/LevelInitializer.h"
#include "game/objects/ElectricArcController.h"
#include "game/objects/FlyingScoreController.h"
#include "game/objects/MovingObjectArrayScript.h"
#include "game/objects/SparkleController.h"
#include "game/objects/StartLightController.h"
#include "game/overlays/GameOverIconController.h"
#include "game/overlays/GameOverTextController.h"
#include "game/overlays/ScoreArrayScript.h"
#include "game/overlays/UIBarSparks.h"
#include "game/overlays/UIFuseBarDeadArea.h"
#include "game/overlays/UIFuseBarLft2nd.h"
#include "game/overlays/UIFuseBarLftEdge.h"
#include "game/overlays/UIFuseBarLiveArea.h"
#include "game/overlays/UIFuseBarRgtEdge.h"
#include "game/overlays/UIMotionAxis.h"
#include "game/overlays/UITouchJumpButton.h"
#include "game/overlays/UITrackSpot.h"
#include "game/rider/BurningFuse.h"
#include "game/rider/DustController.h"
#include "game/rider/Dynamite.h"
#include "game/rider/ExplodeArray.h"
#include "game/rider/Head.h"
#include "game/rider/Rider.h"
#include "game/rider/SparksOnFuse.h"
#include "game/sound/IntroMusicScript.h"
#include "game/tally/LevelDoneIconController.h"

namespace sw {

namespace {
// Trades T::Instance with the held pointer. If the game's is G and the held one H, the first call
// installs H and holds G, and the next puts G back. Should Instance have become H2 in between, H2
// is what gets held, so objects that registered themselves meanwhile are kept for the next
// exchange. A null held pointer is installed as null.
template <class T>
void swapSlot(void*& held) {
    T* game = T::Instance;
    // The cast is valid because the slot's pointer was stored from the same T*. A slot must
    // therefore keep to one class; reading it back as a different type, even a base class, could
    // give a wrong address.
    T::Instance = static_cast<T*>(held);
    held = game;
}

using Swap = void (*)(void*&);
// One entry per class whose Instance must differ between the two worlds; a class left out shares a
// single Instance with both. A new entry needs its header included above and COUNT raised to
// match: too many entries do not compile, while too few leave null function pointers at the end,
// which exchange would call. The swaps do not depend on one another, so their order is free, but
// an entry's index is also its place in m_held.
constexpr std::array<Swap, GhostSingletons::COUNT> kSlots = {&swapSlot<EdgeMaskControlScript>,
                                                             &swapSlot<BikeMaster>,
                                                             &swapSlot<Frame>,
                                                             &swapSlot<HubNutFront>,
                                                             &swapSlot<HubNutRear>,
                                                             &swapSlot<Shock>,
                                                             &swapSlot<Spring>,
                                                             &swapSlot<WheelFront>,
                                                             &swapSlot<WheelRear>,
                                                             &swapSlot<AdsScript>,
                                                             &swapSlot<HouseAdvertCard>,
                                                             &swapSlot<PersistentLocalScript>,
                                                             &swapSlot<CurtainControllerScript>,
                                                             &swapSlot<HighScoreArrayScript>,
                                                             &swapSlot<IntroControlScript>,
                                                             &swapSlot<GhostRider>,
                                                             &swapSlot<CameraPlacement>,
                                                             &swapSlot<GameControl>,
                                                             &swapSlot<LevelInitializer>,
                                                             &swapSlot<ElectricArcController>,
                                                             &swapSlot<FlyingScoreController>,
                                                             &swapSlot<MovingObjectArrayScript>,
                                                             &swapSlot<SparkleController>,
                                                             &swapSlot<StartLightController>,
                                                             &swapSlot<GameOverIconController>,
                                                             &swapSlot<GameOverTextController>,
                                                             &swapSlot<ScoreArrayScript>,
                                                             &swapSlot<UIBarSparks>,
                                                             &swapSlot<UIFuseBarDeadArea>,
                                                             &swapSlot<UIFuseBarLft2nd>,
                                                             &swapSlot<UIFuseBarLftEdge>,
                                                             &swapSlot<UIFuseBarLiveArea>,
                                                             &swapSlot<UIFuseBarRgtEdge>,
                                                             &swapSlot<UIMotionAxis>,
                                                             &swapSlot<UITouchJumpButton>,
                                                             &swapSlot<UITrackSpot>,
                                                             &swapSlot<BurningFuse>,
                                                             &swapSlot<DustController>,
                                                             &swapSlot<Dynamite>,
                                                             &swapSlot<ExplodeArray>,
                                                             &swapSlot<Head>,
                                                             &swapSlot<Rider>,
                                                             &swapSlot<SparksOnFuse>,
                                                             &swapSlot<IntroMusicScript>,
                                                             &swapSlot<LevelDoneIconController>};
}  // namespace

// Callers must make the second call on every way out, early returns included, or the game goes on
// with the other set installed. An object whose destructor clears Instance only when it equals
// this, as GhostRider's does, should be destroyed while its own set is installed; otherwise the
// check fails and m_held keeps a pointer to a dead object.
void GhostSingletons::exchange() {
    for (std::size_t i = 0; i < kSlots.size(); ++i) kSlots[i](m_held[i]);
}

}  // namespace sw
