/*
 * Takes one interstitial at a time through loading, showing and closing. awake claims the shared
 * Instance, start passes on consent and initialises the service, and update polls until the
 * placement is ready. A successful ShowInterstitial leads to HandleShowResult, which clears both
 * flags and starts loading again, so the cycle feeds itself.
 */
#include "game/core/AdsScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "game/core/GameSettings.h"
#include "game/core/PersistentLocalScript.h"

namespace sw {

AdsScript* AdsScript::Instance = nullptr;

void AdsScript::registerTemplate() {
    Prefabs::registerTemplate(ADS_CONTAINER_TEMPLATE, [](GameObject& go) {
        auto* ads = go.addComponent<AdsScript>();
        ads->testMode = GameSettings::current().advertTestMode;
        ads->gameId = GameSettings::current().advertGameId;
    });
}

AdsScript::~AdsScript() {
    // A duplicate destroyed by awake must not clear the pointer to the controller that stays.
    if (Instance == this) Instance = nullptr;
}

AdsScript::LevelStartValues AdsScript::getLevelStartValues() const {
    return {mInterstitialIsLoaded, mInterstitialIsShowing, m_loading, m_nextPoll,
            AdvertService::current().readyTime()};
}

void AdsScript::restoreLevelStartValues(const LevelStartValues& pValues) {
    mInterstitialIsLoaded = pValues.loaded;
    mInterstitialIsShowing = pValues.showing;
    m_loading = pValues.loading;
    m_nextPoll = pValues.nextPoll;
    // With no saved ready time, the service keeps the one it has.
    if (pValues.serviceReadyTime) AdvertService::current().setReadyTime(*pValues.serviceReadyTime);
}

void AdsScript::awake() {
    // m_isInstance stays false on a duplicate, so its start does nothing if it still runs.
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    gameObject().setDontDestroyOnLoad(true);
}

void AdsScript::start() {
    if (!m_isInstance) return;
    Log::info("[AdsScript] Initialising the advertising service");
    // Consent is handed over first, so it is already set when the service initialises.
    passConsent();
    AdvertService::current().initialize(gameId, testMode);
    mInterstitialIsLoaded = false;
    mInterstitialIsShowing = false;
    startLoadingRoutine();
}

void AdsScript::update() {
    if (m_loading && Time::time() >= m_nextPoll) pollLoad();
}

void AdsScript::startLoadingRoutine() {
    Log::info("[AdsScript] Loading interstitial");
    m_loading = true;
    pollLoad();
}

void AdsScript::pollLoad() {
    if (AdvertService::current().isReady(interstitialPlacement)) {
        Log::info("[AdsScript] Interstitial loaded");
        mInterstitialIsLoaded = true;
        m_loading = false;
        return;
    }
    // Not ready at 10.0 s means the next try comes in the first update at or after 10.25 s.
    m_nextPoll = Time::time() + LOAD_POLL_SECONDS;
}

bool AdsScript::ShowInterstitial() {
    if (!mInterstitialIsLoaded || mInterstitialIsShowing) return false;
    AdvertService& service = AdvertService::current();
    // The loaded flag dates from an earlier poll, so the content is asked for again. A refusal
    // here leaves both flags as they were.
    const auto content = service.getPlacementContent(interstitialPlacement);
    if (!content || !content->isShowableAd()) return false;
    Log::info("[AdsScript] Showing interstitial");
    // Covering the screen is marked before the show, so a service that answered at once could
    // never leave the flag set after its own close.
    mInterstitialIsShowing = true;
    // The callback captures a raw this; the weak pointer beside it expires when m_alive goes with
    // the controller.
    std::weak_ptr<int> alive = m_alive;
    service.show(*content, [this, alive](AdvertService::ShowResult result) {
        if (!alive.expired()) HandleShowResult(result);
    });
    return true;
}

void AdsScript::HandleShowResult(AdvertService::ShowResult result) {
    Log::info("[AdsScript] Interstitial closed");
    // Cleared before loading restarts, because its immediate poll may set the loaded flag again.
    mInterstitialIsLoaded = false;
    mInterstitialIsShowing = false;
    switch (result) {
        case AdvertService::ShowResult::Failed:
            Log::error("Video failed to show.");
            break;
        case AdvertService::ShowResult::Skipped:
            Log::warn("Video was skipped.");
            break;
        case AdvertService::ShowResult::Finished:
            Log::info("Video completed.");
            break;
    }
    startLoadingRoutine();
}

void AdsScript::passConsent() {
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    AdvertService::Consent consent = AdvertService::Consent::NotAsked;
    // A missing persistent object or an unmade choice counts as NotAsked. If both wishes are set,
    // personalised wins.
    if (p && p->userHasMadeGDPRChoice)
        consent = p->userWantsPersonalisedAds      ? AdvertService::Consent::Personalised
                  : p->userWantsNonPersonalisedAds ? AdvertService::Consent::NonPersonalised
                                                   : AdvertService::Consent::NotAsked;
    AdvertService::current().setConsent(consent);
}

}  // namespace sw
