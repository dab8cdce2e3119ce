#pragma once
// The reader of stored mail messages (RFC 5322 files, as a mailbox reading
// saves them): the header texts, the body as HTML or plain text, and the
// attachments with their names and contents. One reader for every message
// the program opens; a file it cannot trust is refused.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace mailbox {

struct Attachment {
  QString fileName;  // as the message names it
  QByteArray content;
  QString contentId{};    // its Content-ID without the angle brackets; empty when it has none
  QString contentType{};  // "type/subtype", lower case
};

struct Message {
  QString from, to, cc, subject;
  QDateTime date;      // its Date header
  QDateTime received;  // when it reached its mailbox: the date of its topmost Received header
  QString html;  // the HTML body; empty when the message has none
  QString text;  // the plain-text body
  std::vector<Attachment> attachments;
};

// The largest message file read, in bytes.
inline constexpr qint64 MaxMessageBytes = 32 * 1024 * 1024;

// Reads the message file; nothing when it is missing, larger than
// maxBytes or not a message.
std::optional<Message> readMessage(const QString& path, qint64 maxBytes = MaxMessageBytes);

}  // namespace mailbox
