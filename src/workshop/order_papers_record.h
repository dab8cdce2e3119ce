#pragma once
// The printed papers of a withdrawal order and its reports by period: what
// each print stages (procedures, keys, arguments), which template it names
// with its title and formulas, and the one recipe that runs them under the
// staging lock up to the print dialog.

#include <QDate>
#include <QString>
#include <vector>

#include "common/executaprocedure.h"

namespace workshop {

// One staging step: a procedure on a connection key with its values.
struct EtapaPapel {
  QString chave;
  QString procedimento;
  common::ProcedureValues valores;
};

// One print: its steps in order, the template, the title and the two
// selection formulas and the first formula slot (empty for none).
struct Papel {
  std::vector<EtapaPapel> etapas;
  QString modelo;
  QString titulo;
  QString selecao;
  QString selecao2;
  QString formula1;
};

// The order's papers of the menu "Relatórios e Formulários", by their
// menu entry's name (certific, thbr, testehd, BR, osbr, si, osp, mater,
// qsats, receb), for the order number and client code in the form.
Papel papeldaordem(const QString& entrada, const QString& ordem, const QString& cliente);
// Whether the entry needs an order number (osp, receb).
bool precisaordem(const QString& entrada);

// The rejected units (reprov) and rejected hoses (mrepro) of an order.
Papel papelreprovados(const QString& entrada, const QString& ordem);
// The progress of the orders entered in a period (reland), with the
// period dialog's texts.
Papel papelandamento(const QString& inicial, const QString& final);

// The board's period start for the period box's choice (0 "Este Mês", 1 to
// 5 the day counts; -1 none: `atual` stays).
QDate inicioperiodoquadro(int periodo, const QDate& hoje, const QDate& atual);
// The period report's date column of the sort option (0 to 8).
QString colunadatarelatorio(int opcao);
// The board's period report: from `inicial` to `final` when both are
// dates, otherwise from `inicio` on.
Papel papelperiodo(int opcao, const QString& inicial, const QString& final, const QDate& inicio);

// Clears the request, checks the user's right to print (before any staging
// table is touched), stages under the staging lock, fills the request and
// opens the print dialog, keeping the lock until it closes. Without the
// right, or when the staging lock cannot be taken, nothing is staged or
// printed; `erro` then holds the lock's failure.
struct ImpressaoPapel {
  enum Situacao { Impresso, SemDireito, SemTrava };
  Situacao situacao = Impresso;
  QString erro;
};
ImpressaoPapel imprimepapel(const Papel& p, bool podeimprimir);

}  // namespace workshop
