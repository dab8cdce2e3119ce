#pragma once
// The attachments packed in a TNEF container (the winmail.dat that some
// mail programs send in place of a message's own attachments): each
// attachment's title and data records, in order. A container that does
// not keep to the layout (signature, records each with its level, kind,
// length and checksum) is refused whole.

#include <QByteArray>
#include <optional>
#include <vector>

#include "platform/mailbox/message_reader.h"

namespace mail {

// The name a TNEF container comes under, in lower case.
inline constexpr char NomeTnef[] = "winmail.dat";

// The attachments of the container, each with its title as its name
// (as the sender wrote it) and its data; nothing when the bytes are no
// container or are damaged.
std::optional<std::vector<mailbox::Attachment>> letnef(const QByteArray& conteudo);

}  // namespace mail
