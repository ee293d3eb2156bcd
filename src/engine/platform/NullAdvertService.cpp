#include "engine/platform/NullAdvertService.h"

#include <utility>

#include "engine/core/Log.h"

namespace sw {

void NullAdvertService::initialize(const std::string& gameId, bool) {
    Log::info("[Adverts] no advertising service here; game \"" + gameId + "\" shows no adverts");
}

bool NullAdvertService::isReady(const std::string&) const {
    return false;
}

std::optional<AdvertService::PlacementContent> NullAdvertService::getPlacementContent(const std::string&) {
    return std::nullopt;
}

void NullAdvertService::show(const PlacementContent&, FinishCallback onFinish) {
    m_failures.push_back(std::move(onFinish));
}

void NullAdvertService::setConsent(Consent) {}

void NullAdvertService::update() {
    std::vector<FinishCallback> failed = std::move(m_failures);
    m_failures.clear();
    for (FinishCallback& done : failed)
        if (done) done(ShowResult::Failed);
}

}  // namespace sw
