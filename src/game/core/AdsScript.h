#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/AdvertService.h"

namespace sw {

/// The advert controller: one for the whole run, surviving scene loads. It initialises the
/// advertising service, keeps one interstitial loaded (polling the service every 0.25 s until it
/// is ready) and shows it when asked; the service's close callback loads the next one.
class AdsScript final : public Behaviour {
  public:
    static AdsScript* Instance;
    /// The template of the object that carries the controller.
    static constexpr const char* ADS_CONTAINER_TEMPLATE = "Prefabs/Adverts/AdsContainer";
    static constexpr float LOAD_POLL_SECONDS = 0.25f;
    static constexpr const char* INTERSTITIAL_PLACEMENT = "standardinterstitial";

    std::string interstitialPlacement = INTERSTITIAL_PLACEMENT;
    /// Ask the service for test adverts, and the game's identifier with it (both settings).
    bool testMode = false;
    std::string gameId;
    bool mInterstitialIsLoaded = false;
    bool mInterstitialIsShowing = false;

    static void registerTemplate();

    ~AdsScript() override;
    void awake() override;
    void start() override;
    void update() override;

    bool IsInterstitialLoaded() const { return mInterstitialIsLoaded; }
    bool IsInterstitialShowing() const { return mInterstitialIsShowing; }
    /// Shows the loaded interstitial; true when it was started.
    bool ShowInterstitial();
    /// The service's callback when the advert closes.
    void HandleShowResult(AdvertService::ShowResult result);

    /// Hands the player's saved consent answer to the service (it is told, it collects nothing).
    void passConsent();
    /// True while the loading routine is waiting for the service.
    bool isLoading() const { return m_loading; }

    /// The controller's and the service's state at a level's start, kept to ride the level again
    /// exactly (an advert that went up over the level's curtains goes up again, as it did).
    struct LevelStartValues {
        bool loaded = false, showing = false, loading = false;
        float nextPoll = 0.f;
        std::optional<float> serviceReadyTime;
    };
    LevelStartValues getLevelStartValues() const;
    void restoreLevelStartValues(const LevelStartValues& pValues);

  private:
    void startLoadingRoutine();
    void pollLoad();

    bool m_isInstance = false;
    bool m_loading = false;
    float m_nextPoll = 0.f;
    // The service may call back after this controller is gone; the callback checks this first.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace sw
