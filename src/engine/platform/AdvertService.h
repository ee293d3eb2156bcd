#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sw {

/// The advertising network as the game sees it: initialise it with the game's identifier, ask
/// whether a placement has an advert ready, take the placement's content and show it. The end of
/// an advert is reported through the show call's callback, always on the main thread and never
/// from inside show() itself, so a caller can finish its own bookkeeping first. The run has one
/// current service; until one is provided it is a null service that never has an advert.
class AdvertService {
  public:
    enum class ShowResult { Failed, Skipped, Finished };
    /// The player's answer to the advertising-consent question.
    enum class Consent { NotAsked, Personalised, NonPersonalised };
    using FinishCallback = std::function<void(ShowResult)>;

    /// What a placement holds. Only a showable advert can be shown.
    struct PlacementContent {
        enum class Kind { ShowableAdvert, Other };
        Kind kind = Kind::Other;
        std::string placementId;
        bool isShowableAd() const { return kind == Kind::ShowableAdvert; }
    };

    virtual ~AdvertService() = default;

    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placementId) const = 0;
    /// The placement's content, or nothing for a placement the service does not know.
    virtual std::optional<PlacementContent> getPlacementContent(const std::string& placementId) = 0;
    /// Puts the content over the screen; onFinish hears how it ended, from a later update().
    virtual void show(const PlacementContent& content, FinishCallback onFinish) = 0;
    virtual void setConsent(Consent consent) = 0;
    /// The service's own work for the frame (a shown advert's input and clock); the frame loop
    /// calls it after the frame's late work, so the press that closes an advert is never also
    /// seen by the game.
    virtual void update() {}
    /// The game-clock time from which the next advert is ready, for a service that keeps one, so
    /// a stretch of play can be ridden again exactly from a saved moment.
    virtual std::optional<float> readyTime() const { return std::nullopt; }
    virtual void setReadyTime(float) {}

    /// The run's service (a null one until provide() is called).
    static AdvertService& current();
    /// Makes this the run's service; null puts the null service back.
    static void provide(std::unique_ptr<AdvertService> service);
};

}  // namespace sw
