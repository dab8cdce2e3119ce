#include "platform/mailbox/message_reader.h"

#include <cstring>

// GLib names a member "signals", which Qt takes for its keyword.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

#include <QFile>
#include <mutex>

namespace mailbox {
namespace {

void initialise() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

// Frees a GLib string on leaving.
QString taken(char* s) {
  const QString r = s ? QString::fromUtf8(s) : QString();
  g_free(s);
  return r;
}

QString addresses(InternetAddressList* list) {
  return list ? taken(internet_address_list_to_string(list, nullptr, FALSE)) : QString();
}

QByteArray decoded(GMimePart* part) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (!content) return {};
  GMimeStream* out = g_mime_stream_mem_new();
  g_mime_data_wrapper_write_to_stream(content, out);
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out));
  QByteArray r(reinterpret_cast<const char*>(bytes->data), int(bytes->len));
  g_object_unref(out);
  return r;
}

void visit(GMimeObject*, GMimeObject* part, gpointer data) {
  auto* m = static_cast<Message*>(data);
  if (!GMIME_IS_PART(part)) return;
  GMimePart* p = GMIME_PART(part);
  GMimeContentType* type = g_mime_object_get_content_type(part);
  const char* name = g_mime_part_get_filename(p);
  const char* id = g_mime_object_get_content_id(part);
  // A part the body refers to by its Content-ID (an inline image) is kept
  // as an attachment too, for the page to show it.
  if (g_mime_part_is_attachment(p) || name || (id && !GMIME_IS_TEXT_PART(part))) {
    char* tipo = g_mime_content_type_get_mime_type(type);
    m->attachments.push_back(
        {QString::fromUtf8(name ? name : "anexo"), decoded(p), QString::fromUtf8(id ? id : ""), QString::fromUtf8(tipo).toLower()});
    g_free(tipo);
    return;
  }
  if (!GMIME_IS_TEXT_PART(part)) return;
  const QString text = taken(g_mime_text_part_get_text(GMIME_TEXT_PART(part)));
  if (g_mime_content_type_is_type(type, "text", "html")) {
    if (m->html.isEmpty()) m->html = text;
  } else if (g_mime_content_type_is_type(type, "text", "plain")) {
    if (m->text.isEmpty()) m->text = text;
  }
}

}  // namespace

std::optional<Message> readMessage(const QString& path, qint64 maxBytes) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || f.size() > maxBytes) return std::nullopt;
  const QByteArray raw = f.read(maxBytes + 1);
  if (raw.size() > maxBytes || raw.isEmpty()) return std::nullopt;
  initialise();
  GMimeStream* stream = g_mime_stream_mem_new_with_buffer(raw.constData(), size_t(raw.size()));
  GMimeParser* parser = g_mime_parser_new_with_stream(stream);
  GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
  g_object_unref(parser);
  g_object_unref(stream);
  if (!message) return std::nullopt;
  Message m;
  m.from = addresses(g_mime_message_get_from(message));
  m.to = addresses(g_mime_message_get_to(message));
  m.cc = addresses(g_mime_message_get_cc(message));
  const char* subject = g_mime_message_get_subject(message);
  m.subject = QString::fromUtf8(subject ? subject : "");
  if (GDateTime* date = g_mime_message_get_date(message)) m.date = QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date));
  // The last server to take the message writes the topmost Received
  // header, its date after the last ";".
  if (const char* received = g_mime_object_get_header(GMIME_OBJECT(message), "Received")) {
    const char* when = std::strrchr(received, ';');
    if (GDateTime* date = when ? g_mime_utils_header_decode_date(when + 1) : nullptr) {
      m.received = QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date));
      g_date_time_unref(date);
    }
  }
  g_mime_message_foreach(message, visit, &m);
  g_object_unref(message);
  // A message without any header of its own is no message.
  if (m.from.isEmpty() && m.to.isEmpty() && m.subject.isEmpty() && !m.date.isValid()) return std::nullopt;
  return m;
}

}  // namespace mailbox
