#pragma once
#include <vector>

#include "engine/platform/AdvertService.h"

namespace sw {

/// The advertising service of a platform that has none (or of a run with adverts switched off):
/// nothing is ever ready, nothing is ever shown, and a show that is asked for anyway is reported
/// failed from the next update().
class NullAdvertService final : public AdvertService {
  public:
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placementId) const override;
    std::optional<PlacementContent> getPlacementContent(const std::string& placementId) override;
    void show(const PlacementContent& content, FinishCallback onFinish) override;
    void setConsent(Consent consent) override;
    void update() override;

  private:
    std::vector<FinishCallback> m_failures;
};

}  // namespace sw
