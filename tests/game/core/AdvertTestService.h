#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Prefabs.h"
#include "engine/platform/AdvertService.h"
#include "game/core/AdsScript.h"
#include "game/core/PersistentLocalScript.h"

namespace sw::testing {

/// A stand-in advertising service: ready when the test says so, keeps the shown advert's callback
/// until the test closes the advert, and counts what it was asked.
class AdvertTestService final : public AdvertService {
  public:
    bool ready = true;
    bool hasContent = true;
    PlacementContent::Kind kind = PlacementContent::Kind::ShowableAdvert;
    int initializeCalls = 0;
    int showCalls = 0;
    mutable int isReadyCalls = 0;
    std::string gameId;
    bool testMode = false;
    Consent consent = Consent::NotAsked;
    FinishCallback pending;

    void initialize(const std::string& id, bool test) override {
        ++initializeCalls;
        gameId = id;
        testMode = test;
    }
    bool isReady(const std::string& placementId) const override {
        ++isReadyCalls;
        return ready && placementId == AdsScript::INTERSTITIAL_PLACEMENT;
    }
    std::optional<PlacementContent> getPlacementContent(const std::string& placementId) override {
        if (!hasContent) return std::nullopt;
        return PlacementContent{kind, placementId};
    }
    void show(const PlacementContent&, FinishCallback onFinish) override {
        ++showCalls;
        pending = std::move(onFinish);
    }
    void setConsent(Consent c) override { consent = c; }

    /// The service's close callback, as the real one reports it.
    void close(ShowResult result) {
        FinishCallback done = std::move(pending);
        pending = nullptr;
        if (done) done(result);
    }
};

/// Gives a test scene an advert controller that loads from a stand-in service, so the test can put
/// an advert over the screen and take it away. The null service comes back when it goes.
class AdvertOverScreen {
  public:
    AdvertOverScreen() {
        auto s = std::make_unique<AdvertTestService>();
        service = s.get();
        AdvertService::provide(std::move(s));
        if (!Prefabs::exists(AdsScript::ADS_CONTAINER_TEMPLATE)) AdsScript::registerTemplate();
    }
    ~AdvertOverScreen() {
        // Only its own service is taken away; a newer one provided since stays.
        if (&AdvertService::current() == service) AdvertService::provide(nullptr);
    }
    AdvertOverScreen(const AdvertOverScreen&) = delete;
    AdvertOverScreen& operator=(const AdvertOverScreen&) = delete;

    /// Makes the controller through the persistent object; it starts and loads in the next frame.
    void install(PersistentLocalScript& p) { p.InitAds(); }
    /// Shows the loaded advert (the controller must have had a frame to load it).
    void show() {
        ASSERT_NE(AdsScript::Instance, nullptr);
        ASSERT_TRUE(AdsScript::Instance->IsInterstitialLoaded());
        ASSERT_TRUE(AdsScript::Instance->ShowInterstitial());
    }
    void close() { service->close(AdvertService::ShowResult::Finished); }

    AdvertTestService* service = nullptr;
};

}  // namespace sw::testing
