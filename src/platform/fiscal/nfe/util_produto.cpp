#include "platform/fiscal/nfe/util.h"

#include "platform/fiscal/nfe/formato.h"
#include "platform/xml/writer.h"

namespace nfe {}  // namespace nfe
