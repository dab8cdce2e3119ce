#pragma once
// The keys of a record set read by page, in the statement's order. A
// register browses by its whole list of keys at once, so the texts are kept
// one after another in one buffer instead of one value each: reading the
// codes of 100,000 clients makes no allocation per code. Other keys
// (numbers, dates) and nulls are kept as values.

#include <QString>
#include <QVariant>
#include <vector>

namespace db {

// A key as text, to find a row of a page among the rows read.
QString keyText(const QVariant& key);

class KeyList {
 public:
  qsizetype size() const { return qsizetype(entries_.size()); }
  void reserve(qsizetype n) { entries_.reserve(size_t(n)); }

  // The key as a value of its own (a QString for a text key).
  QVariant at(qsizetype i) const;
  // keyText of the key.
  QString textAt(qsizetype i) const;
  bool isNullAt(qsizetype i) const { return entries_[size_t(i)].length == Null; }

  void append(const QVariant& key);
  // A text key as the embedded database stores it (UTF-8).
  void appendUtf8(const char* text, qsizetype bytes);
  void set(qsizetype i, const QVariant& key);
  void erase(qsizetype i);
  void removeLast() { entries_.pop_back(); }
  void clear();

 private:
  static constexpr qsizetype Null = -1;
  static constexpr qsizetype Other = -2;
  // A text's start and length in texts_; or Null; or Other, with `start`
  // the value's place in others_.
  struct Entry {
    qsizetype start;
    qsizetype length;
  };
  Entry textEntry(QStringView text);

  QString texts_;
  std::vector<Entry> entries_;
  std::vector<QVariant> others_;
};

}  // namespace db
