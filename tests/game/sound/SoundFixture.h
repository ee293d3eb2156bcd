#pragma once
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/core/PersistentFixture.h"
#include "game/sound/SoundObjects.h"

// The persistent object with its real sound objects, mixing into a loopback device.
class SoundFixture : public PersistentFixture {
  public:
    static float rms(const std::vector<float>& s) {
        double sum = 0.0;
        for (float v : s) sum += static_cast<double>(v) * v;
        return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    }

  protected:
    void SetUp() override {
        PersistentFixture::SetUp();
        sw::Time::reset();
        device = std::make_unique<sw::AudioDevice>(sw::AudioMode::Loopback);
        ASSERT_EQ(device->mode(), sw::AudioMode::Loopback) << "this machine's OpenAL has no loopback device";
        SoundObjects::registerTemplates();
    }
    void TearDown() override {
        PersistentFixture::TearDown();  // the scene and its sources go before the device
        device.reset();
    }

    PersistentLocalScript& startWithSounds() {
        p = &start();
        return *p;
    }
    sw::AudioSource* sourceOf(int id) const {
        auto* b = dynamic_cast<sw::Behaviour*>(p->soundObjects[static_cast<std::size_t>(id)]);
        return b ? b->gameObject().getComponent<sw::AudioSource>() : nullptr;
    }
    std::vector<int> playingIds() const {
        std::vector<int> out;
        for (int id = 0; id < PersistentLocalScript::SOUND_FX_ONESHOT::MAX; ++id)
            if (p->QueryPlayingOneShotSound(id)) out.push_back(id);
        return out;
    }
    void stopAll() {
        for (int id = 0; id < PersistentLocalScript::SOUND_FX_ONESHOT::MAX; ++id) p->StopOneShotSound(id);
        device->render(512);  // the mixer fades stopped voices out over a few samples
    }
    // Mixed output for that many seconds (stereo frames at the device's rate).
    std::vector<float> listen(float seconds) {
        return device->render(static_cast<int>(seconds * static_cast<float>(device->sampleRate())));
    }

    std::unique_ptr<sw::AudioDevice> device;
    PersistentLocalScript* p = nullptr;
};
