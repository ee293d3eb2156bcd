#pragma once
#include "game/sound/SoundFXScript.h"

namespace sw {

// One class per one-shot sound, in identifier order; each differs from the others only in its
// name, its Instance and the template that gives it its clip.
class ButtonPress02Script final : public SoundFXScript<ButtonPress02Script> {};
class ButtonPress03Script final : public SoundFXScript<ButtonPress03Script> {};
class ArcOn_SoundFXScript final : public SoundFXScript<ArcOn_SoundFXScript> {};
class ArcWarn_SoundFXScript final : public SoundFXScript<ArcWarn_SoundFXScript> {};
class BatteryCollect_SoundFXScript final : public SoundFXScript<BatteryCollect_SoundFXScript> {};
class BikeExplode_SoundFXScript final : public SoundFXScript<BikeExplode_SoundFXScript> {};
class BirdTurn_SoundFXScript final : public SoundFXScript<BirdTurn_SoundFXScript> {};
class CherryCollected_SoundFXScript final : public SoundFXScript<CherryCollected_SoundFXScript> {};
class ClockCollected_SoundFXScript final : public SoundFXScript<ClockCollected_SoundFXScript> {};
class ClockTick_SoundFXScript final : public SoundFXScript<ClockTick_SoundFXScript> {};
class DowngradeCollected_SoundFXScript final : public SoundFXScript<DowngradeCollected_SoundFXScript> {};
class FruitCollect01_SoundFXScript final : public SoundFXScript<FruitCollect01_SoundFXScript> {};
class FruitCollect02_SoundFXScript final : public SoundFXScript<FruitCollect02_SoundFXScript> {};
class FruitCollect03_SoundFXScript final : public SoundFXScript<FruitCollect03_SoundFXScript> {};
class FruitCollect04_SoundFXScript final : public SoundFXScript<FruitCollect04_SoundFXScript> {};
class FruitCollect05_SoundFXScript final : public SoundFXScript<FruitCollect05_SoundFXScript> {};
class GameOverLost_SoundFXScript final : public SoundFXScript<GameOverLost_SoundFXScript> {};
class GemCollect_SoundFXScript final : public SoundFXScript<GemCollect_SoundFXScript> {};
class GemCollect01_SoundFXScript final : public SoundFXScript<GemCollect01_SoundFXScript> {};
class GemCollect02_SoundFXScript final : public SoundFXScript<GemCollect02_SoundFXScript> {};
class GemCollect03_SoundFXScript final : public SoundFXScript<GemCollect03_SoundFXScript> {};
class HitGround_SoundFXScript final : public SoundFXScript<HitGround_SoundFXScript> {};
class LevelComplete_SoundFXScript final : public SoundFXScript<LevelComplete_SoundFXScript> {};
class LevelSel_SoundFXScript final : public SoundFXScript<LevelSel_SoundFXScript> {};
class PlayerJump_SoundFXScript final : public SoundFXScript<PlayerJump_SoundFXScript> {};
class Slide01_SoundFXScript final : public SoundFXScript<Slide01_SoundFXScript> {};
class SpiderDrop_SoundFXScript final : public SoundFXScript<SpiderDrop_SoundFXScript> {};
class StartLight_SoundFXScript final : public SoundFXScript<StartLight_SoundFXScript> {};
class StopCollected_SoundFXScript final : public SoundFXScript<StopCollected_SoundFXScript> {};
class TimeRunningOut_SoundFXScript final : public SoundFXScript<TimeRunningOut_SoundFXScript> {};
class UpgradeCollect_SoundFXScript final : public SoundFXScript<UpgradeCollect_SoundFXScript> {};
class Engine1_SoundFXScript final : public SoundFXScript<Engine1_SoundFXScript> {};
class Engine2_SoundFXScript final : public SoundFXScript<Engine2_SoundFXScript> {};
class Engine3_SoundFXScript final : public SoundFXScript<Engine3_SoundFXScript> {};
class Engine4_SoundFXScript final : public SoundFXScript<Engine4_SoundFXScript> {};
class BirdFlaps_SoundFXScript final : public SoundFXScript<BirdFlaps_SoundFXScript> {};
class Caterpillar1_SoundFXScript final : public SoundFXScript<Caterpillar1_SoundFXScript> {};
class Caterpillar2_SoundFXScript final : public SoundFXScript<Caterpillar2_SoundFXScript> {};
class Penguin_SoundFXScript final : public SoundFXScript<Penguin_SoundFXScript> {};
class RowUp01_SoundFXScript final : public SoundFXScript<RowUp01_SoundFXScript> {};
class RowUp02_SoundFXScript final : public SoundFXScript<RowUp02_SoundFXScript> {};
class RowUp03_SoundFXScript final : public SoundFXScript<RowUp03_SoundFXScript> {};
class RowUp04_SoundFXScript final : public SoundFXScript<RowUp04_SoundFXScript> {};

}  // namespace sw
