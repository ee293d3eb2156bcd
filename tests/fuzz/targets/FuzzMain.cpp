// The libFuzzer entry point of one reader, chosen at build time by SW_FUZZ_TARGET. A broken
// promise aborts so libFuzzer keeps the input as a crash.
#include <cstdlib>

#include "engine/core/Log.h"
#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sw::Log::setEchoToStderr(false);  // the readers log every refusal; keep the fuzzer's output readable
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const FuzzEntries::Entry entry = FuzzEntries::find(SW_FUZZ_TARGET);
    if (entry == nullptr || !entry(data, size)) std::abort();
    return 0;
}
