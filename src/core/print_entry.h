#pragma once
// The single entry through which every form prints: the report request
// must be filled before the call.

namespace core {

// Opens the print dialog Nrelatorios modally (loading it appends ".rpt" to
// the template name) and returns when it has closed; the dialog is then
// unloaded, so the next print loads it afresh.
void imprimerelatorio();

}  // namespace core
