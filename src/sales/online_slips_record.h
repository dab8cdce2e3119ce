#pragma once
// The online bank slips live in the money area (finance/online_slips_record.h);
// these names let the note form's older include reach them.

#include "finance/online_slips_record.h"

namespace sales {
using finance::enderecoboletos;
}  // namespace sales
