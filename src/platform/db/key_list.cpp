/*
 * Appends each text key to one shared buffer and keeps an entry with its start and length, while
 * negative lengths mark nulls and values held aside. Replacing or erasing a key leaves its old
 * characters or value behind, so the other entries' starts stay valid; clear() empties all three
 * stores together.
 */
#include "platform/db/key_list.h"

#include <QDateTime>

#include "platform/db/values.h"

namespace db {

QString keyText(const QVariant& key) {
  // Milliseconds are kept so that two keys within the same second give different texts.
  if (key.metaType() == QMetaType::fromType<QDateTime>()) return key.toDateTime().toString(Qt::ISODateWithMs);
  return key.toString();
}

KeyList::Entry KeyList::textEntry(QStringView text) {
  const Entry e{texts_.size(), text.size()};
  texts_.append(text);
  return e;
}

QVariant KeyList::at(qsizetype i) const {
  const Entry& e = entries_[size_t(i)];
  if (e.length == Null) return {};
  if (e.length == Other) return others_[size_t(e.start)];
  return QString(texts_.constData() + e.start, e.length);
}

QString KeyList::textAt(qsizetype i) const {
  const Entry& e = entries_[size_t(i)];
  if (e.length >= 0) return QString(texts_.constData() + e.start, e.length);
  // A null key gives an empty text here, the same as an empty string; isNullAt tells them apart.
  return keyText(at(i));
}

void KeyList::append(const QVariant& key) {
  entries_.push_back({0, Null});
  set(size() - 1, key);
}

void KeyList::appendUtf8(const char* text, qsizetype bytes) {
  bool ascii = true;
  for (qsizetype i = 0; i < bytes && ascii; ++i) ascii = static_cast<unsigned char>(text[i]) < 0x80;
  const qsizetype start = texts_.size();
  if (ascii)
    texts_.append(QLatin1StringView(text, bytes));
  else
    texts_.append(QString::fromUtf8(text, bytes));
  // The length is measured in the buffer because UTF-8 bytes and UTF-16 units differ: "ção" comes
  // as 5 bytes but adds 3 units.
  entries_.push_back({start, texts_.size() - start});
}

void KeyList::set(qsizetype i, const QVariant& key) {
  Entry& e = entries_[size_t(i)];
  if (isNull(key)) {
    e = {0, Null};
  } else if (key.metaType() == QMetaType::fromType<QString>()) {
    e = textEntry(*static_cast<const QString*>(key.constData()));
  } else {
    e = {qsizetype(others_.size()), Other};
    others_.push_back(key);
  }
}

void KeyList::erase(qsizetype i) { entries_.erase(entries_.begin() + i); }

void KeyList::clear() {
  texts_.clear();
  entries_.clear();
  others_.clear();
}

}  // namespace db
