#pragma once
// Stored procedures: C++ functions registered by their exact name (accents
// kept, matched without regard to case) and the catalog they belong to.

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/record_set.h"
#include "platform/db/types.h"

namespace db {

class Connection;

struct ProcedureParam {
  ProcedureParam(QString n, ColumnType t, int len = 0, std::optional<QVariant> dflt = std::nullopt)
      : name(std::move(n)), type(t), length(len), byDefault(std::move(dflt)) {}
  QString name;
  ColumnType type = ColumnType::Text;
  int length = 0;                     // Text(n): longer values are cut, as the server did
  std::optional<QVariant> byDefault;  // the value of an omitted parameter; none: required
};

class ProcedureCall {
 public:
  ProcedureCall(const Connection& conn, std::vector<QVariant> args) : conn_(conn), args_(std::move(args)) {}
  // The caller's connection: its catalog is the procedure's.
  const Connection& connection() const { return conn_; }
  int count() const { return int(args_.size()); }
  // Parameter i (0-based), converted to its declared type.
  Value operator[](int i) const { return Value(args_.at(size_t(i))); }
  const QVariant& value(int i) const { return args_.at(size_t(i)); }

 private:
  const Connection& conn_;
  std::vector<QVariant> args_;
};

using ProcedureBody = std::function<void(ProcedureCall&)>;

struct Procedure {
  QString catalog;
  QString name;
  std::vector<ProcedureParam> params;
  ProcedureBody body;
};

class ProcedureRegistry {
 public:
  void add(const QString& catalog, const QString& name, std::vector<ProcedureParam> params, ProcedureBody body);
  const Procedure* find(const QString& catalog, const QString& name) const;
  // Every registered procedure, in the order of registration.
  const std::vector<Procedure>& all() const { return procedures_; }
  void clear() {
    procedures_.clear();
    byName_.clear();
  }

 private:
  std::vector<Procedure> procedures_;
  QHash<QString, size_t> byName_;  // catalogNameKey -> position in procedures_
};

ProcedureRegistry& procedures();

// The value converted to the parameter's type, as the data-access layer
// converted what callers passed (day/month/year texts for dates, typed
// Brazilian numbers for numeric parameters). Throws err::ConversionFailed.
QVariant convertParameter(const ProcedureParam& param, const QVariant& value);

// Runs `proc` with the given values (nullopt: omitted) in one transaction,
// a savepoint inside the caller's own, within `timeoutMs`. Throws DbError;
// on failure nothing the procedure did remains.
void runProcedure(const Connection& conn, const Procedure& proc, const std::vector<std::optional<QVariant>>& values,
                  int timeoutMs = 30000);

}  // namespace db
