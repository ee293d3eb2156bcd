#include "game/core/RideWatch.h"

namespace sw {

namespace {
RideWatch* g_watcher = nullptr;
}  // namespace

RideWatch* RideWatch::current() {
    return g_watcher;
}
void RideWatch::provide(RideWatch* watcher) {
    g_watcher = watcher;
}
bool RideWatch::canWatch() {
    return g_watcher && g_watcher->canWatchLastRide();
}
bool RideWatch::watching() {
    return g_watcher && g_watcher->isWatching();
}

}  // namespace sw
