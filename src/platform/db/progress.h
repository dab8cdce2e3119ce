#pragma once
// How far a long piece of work of the layer's users has gone (the schema
// update carrying years of stored rows): the work reports what it is doing
// and how far, and whoever shows the program's start shows it. Without a
// handler nothing is shown.

#include <QString>
#include <functional>

namespace db {

// `what`: what is being carried, in the user's words; `done` of `total`
// (total 0: how far is not known).
using ProgressHandler = std::function<void(const QString& what, qint64 done, qint64 total)>;

// Installs the handler (an empty one removes it); returns the one before.
ProgressHandler setProgressHandler(ProgressHandler handler);
void progress(const QString& what, qint64 done = 0, qint64 total = 0);

}  // namespace db
