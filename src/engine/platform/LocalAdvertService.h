#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AdvertService.h"

namespace sw {

/// The desktop's advertising service. No advertising network is reachable from here, so its
/// adverts are the game's own house cards: a placement becomes ready a short while after
/// initialise (and again after each card), a shown card covers the screen until the player
/// presses a key, a mouse button, a pad button or touches the screen (skipped) or until its time
/// is up (finished), and a card whose art is missing is reported failed. It hears the consent
/// answer and keeps it, but it collects and sends nothing: there is nowhere to send it.
/// Its clock is the game clock, so a headless run with a script repeats exactly.
class LocalAdvertService final : public AdvertService {
  public:
    /// How the game puts its card up and takes it down. open() is told whether the service was
    /// asked for test adverts (the card then says it is one) and returns false when the card
    /// cannot be drawn (its art or text is missing).
    struct Card {
        std::function<bool(bool testMode)> open;
        std::function<void()> close;
    };

    /// Seconds from initialise, or from the end of a card, until the next card is ready.
    static constexpr float LOAD_SECONDS = 1.0f;
    /// Seconds a card stays up when nobody closes it.
    static constexpr float CARD_SECONDS = 5.0f;

    LocalAdvertService(std::vector<std::string> placements, Card card);

    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placementId) const override;
    std::optional<PlacementContent> getPlacementContent(const std::string& placementId) override;
    void show(const PlacementContent& content, FinishCallback onFinish) override;
    void setConsent(Consent consent) override;
    void update() override;

    bool initialized() const { return m_initialized; }
    std::optional<float> readyTime() const override { return m_readyAt; }
    void setReadyTime(float t) override { m_readyAt = t; }
    bool showing() const { return m_showing; }
    const std::string& gameId() const { return m_gameId; }
    bool testMode() const { return m_testMode; }
    Consent consent() const { return m_consent; }

  private:
    bool knows(const std::string& placementId) const;
    void finish(ShowResult result);

    std::vector<std::string> m_placements;
    Card m_card;
    bool m_initialized = false;
    std::string m_gameId;
    bool m_testMode = false;
    Consent m_consent = Consent::NotAsked;
    float m_readyAt = 0.f;
    bool m_showing = false;
    std::vector<FinishCallback> m_failures;  // shows that failed, reported at the next update
    float m_shownAt = 0.f;
    std::int64_t m_shownFrame = 0;
    FinishCallback m_onFinish;
};

}  // namespace sw
