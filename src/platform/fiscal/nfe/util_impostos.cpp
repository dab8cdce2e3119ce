#include "platform/fiscal/nfe/util.h"

namespace nfe {}  // namespace nfe
