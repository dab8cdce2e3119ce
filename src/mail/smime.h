#pragma once
// Stored messages signed or encrypted with S/MIME, as their pages are
// shown. A signature is verified against the machine's certificate
// authorities; an encrypted message cannot be opened here (the program
// keeps no certificate of the user's), so its page shows it as stored.

#include <QString>
#include <optional>

namespace mail {

// What went wrong with the stored message's S/MIME, for the box shown
// before its page: an encrypted message, a signature that does not verify
// or cannot be read. Nothing for a message that is neither signed nor
// encrypted, or whose signature verifies.
std::optional<QString> verificasmime(const QString& arquivo);

}  // namespace mail
