#include "engine/platform/AdvertService.h"

#include "engine/platform/NullAdvertService.h"

namespace sw {

namespace {
std::unique_ptr<AdvertService>& slot() {
    static std::unique_ptr<AdvertService> service = std::make_unique<NullAdvertService>();
    return service;
}
}  // namespace

AdvertService& AdvertService::current() {
    return *slot();
}

void AdvertService::provide(std::unique_ptr<AdvertService> service) {
    slot() = service ? std::move(service) : std::make_unique<NullAdvertService>();
}

}  // namespace sw
