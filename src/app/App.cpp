#include "app/App.h"

namespace sw {
int runApp(int, char**) { return 0; }
}  // namespace sw
