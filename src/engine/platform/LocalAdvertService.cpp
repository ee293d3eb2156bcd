#include "engine/platform/LocalAdvertService.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace sw {

namespace {
const char* resultName(AdvertService::ShowResult r) {
    switch (r) {
        case AdvertService::ShowResult::Failed:
            return "failed";
        case AdvertService::ShowResult::Skipped:
            return "skipped";
        case AdvertService::ShowResult::Finished:
            return "finished";
    }
    return "?";
}
}  // namespace

LocalAdvertService::LocalAdvertService(std::vector<std::string> placements, Card card)
    : m_placements(std::move(placements)), m_card(std::move(card)) {}

bool LocalAdvertService::knows(const std::string& placementId) const {
    return std::find(m_placements.begin(), m_placements.end(), placementId) != m_placements.end();
}

void LocalAdvertService::initialize(const std::string& gameId, bool testMode) {
    m_gameId = gameId;
    m_testMode = testMode;
    if (!m_initialized) m_readyAt = Time::time() + LOAD_SECONDS;
    m_initialized = true;
    Log::info("[Adverts] house adverts for game \"" + gameId + "\"" + (testMode ? " (test mode)" : ""));
}

bool LocalAdvertService::isReady(const std::string& placementId) const {
    return m_initialized && !m_showing && m_failures.empty() && knows(placementId) &&
           Time::time() >= m_readyAt;
}

std::optional<AdvertService::PlacementContent> LocalAdvertService::getPlacementContent(
    const std::string& placementId) {
    if (!knows(placementId)) return std::nullopt;
    return PlacementContent{PlacementContent::Kind::ShowableAdvert, placementId};
}

void LocalAdvertService::show(const PlacementContent& content, FinishCallback onFinish) {
    // A second show while a card is up must not take the first one's callback: it fails alone.
    if (m_showing) {
        Log::warn("[Adverts] a card is already up; the new one is not shown");
        m_failures.push_back(std::move(onFinish));
        return;
    }
    if (!m_initialized || !content.isShowableAd() || !knows(content.placementId) || !m_card.open ||
        !m_card.open(m_testMode)) {
        Log::warn("[Adverts] the house card for \"" + content.placementId + "\" cannot be shown");
        m_failures.push_back(std::move(onFinish));
        return;
    }
    m_onFinish = std::move(onFinish);
    m_showing = true;
    m_shownAt = Time::time();
    m_shownFrame = Time::frameCount();
    Log::info("[Adverts] house card up");
}

void LocalAdvertService::setConsent(Consent consent) {
    if (consent == m_consent) return;
    m_consent = consent;
    Log::info(std::string("[Adverts] consent answer kept: ") +
              (consent == Consent::Personalised      ? "personalised"
               : consent == Consent::NonPersonalised ? "non-personalised"
                                                     : "not asked") +
              "; house adverts collect nothing");
}

void LocalAdvertService::update() {
    if (!m_failures.empty()) {
        std::vector<FinishCallback> failed = std::move(m_failures);
        m_failures.clear();
        m_readyAt = Time::time() + LOAD_SECONDS;
        Log::info("[Adverts] house card failed");
        for (FinishCallback& done : failed)
            if (done) done(ShowResult::Failed);
    }
    if (!m_showing) return;
    // The press that was under way when the card came up is not the player closing it.
    if (Time::frameCount() > m_shownFrame && Input::anyPressThisFrame())
        finish(ShowResult::Skipped);
    else if (Time::time() - m_shownAt >= CARD_SECONDS)
        finish(ShowResult::Finished);
}

void LocalAdvertService::finish(ShowResult result) {
    if (m_card.close) m_card.close();
    m_showing = false;
    m_readyAt = Time::time() + LOAD_SECONDS;
    Log::info(std::string("[Adverts] house card ") + resultName(result));
    FinishCallback done = std::move(m_onFinish);
    m_onFinish = nullptr;
    if (done) done(result);
}

}  // namespace sw
