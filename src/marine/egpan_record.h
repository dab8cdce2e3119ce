#pragma once
// The workshop tests of one liferaft checklist apart from their screen:
// filling, over-pressure (with the float pressures), seam and Turkish tests,
// one row of TESTES EGPANCP per checklist, and the marks they leave on the
// checklist (LISTA DE VERIFICAÇÃO).

#include <QString>
#include <optional>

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
// none (abretestes).
TestesBalsa letestes(const db::Connection& bnc5, int ordem, int navio, int balsa);

// The checklist has its tests row.
bool existetestes(const db::Connection& bnc5, int ordem, int navio, int balsa);

// Writes every column of the row and the four marks of the checklist
// (Teste turco, EGPANCP, pan, cp), in one transaction; absent numbers are
// stored as 0.
void gravatestes(const db::Connection& bnc5, int ordem, int navio, int balsa, const TestesBalsa& t);

// Clears the checklist's filling, over-pressure and seam marks (the Turkish
// one stays) and deletes the row, in one transaction.
void excluitestes(const db::Connection& bnc5, int ordem, int navio, int balsa);

// The difference of the lower float against the upper one in percent,
// "###.00" (0 is ",00"); nothing when either pressure is 0.
std::optional<QString> diferencaflutuador(double superior, double inferior);

}  // namespace marine
