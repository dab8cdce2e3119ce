#pragma once
// The workshop tests of one liferaft checklist apart from their screen:
// filling, over-pressure (with the float pressures), seam and Turkish tests,
// one row of TESTES EGPANCP per checklist, and the marks they leave on the
// checklist (LISTA DE VERIFICAÇÃO).

#include <QString>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
}

namespace marine {

struct TestesBalsa {
  bool enchimento = false, enchimentook = false;  // filling test: executed, satisfactorily
  QString porenchimento, conferidoenchimento;
  bool sobrepressao = false;  // over-pressure test executed
  double superiorinicio = 0, inferiorinicio = 0;
  std::optional<double> diferencainicio;  // percent; none while not stored
  std::optional<double> superiorfinal, inferiorfinal, diferencafinal;
  bool rachaduras = false, vazamento = false;
  QString porsobrepressao, conferidosobrepressao;
  bool costura = false, costuraok = false;  // seam test
  QString porcostura, conferidocostura;
  QString obs;
  bool turco = false, turcook = false;  // Turkish test
  QString porturco, conferidoturco;

  bool operator==(const TestesBalsa&) const = default;
};

// The tests row of the checklist, created with its key alone when it has
// none (abretestes); `lido`, when given, takes the row as read
// (platform/db/row_version.h).
TestesBalsa letestes(const db::Connection& bnc5, int ordem, int navio, int balsa, db::LoadedRow* lido = nullptr);

// The checklist has its tests row.
bool existetestes(const db::Connection& bnc5, int ordem, int navio, int balsa);

struct GravacaoTestes {
  // The tests the form loaded changed where its user changed them, or were
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the form holds it from then on
};

// Writes every column of the row and the four marks of the checklist
// (Teste turco, EGPANCP, pan, cp), in one transaction; absent numbers are
// stored as 0. Tests the form loaded (`lido`) take only the columns its
// user changed since, and the checklist only the marks of the tests whose
// "executed" its user changed: a mark ticked or cleared on the checklist
// meanwhile stays.
GravacaoTestes gravatestes(const db::Connection& bnc5, int ordem, int navio, int balsa, const TestesBalsa& t,
                           const std::optional<db::LoadedRow>& lido = std::nullopt);

// Clears the checklist's filling, over-pressure and seam marks (the Turkish
// one stays) and deletes the row, in one transaction.
void excluitestes(const db::Connection& bnc5, int ordem, int navio, int balsa);

// The difference of the lower float against the upper one in percent,
// "###.00" (0 is ",00"); nothing when either pressure is 0.
std::optional<QString> diferencaflutuador(double superior, double inferior);

}  // namespace marine
