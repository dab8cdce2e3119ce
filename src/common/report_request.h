#pragma once
// The report request: the program-wide texts through which any form asks
// for a report template to be printed, with the export texts, the company
// letterhead texts and the list of templates that take the letterhead.

#include <QString>
#include <QStringList>

namespace common {

struct ReportRequest {
  // The thirteen request texts, emptied by limparelatorio.
  QString formula1, formula2, formula3, formula4, formula5, formula6, formula7, formula8;
  QString formulaselecao2;
  QString nomerelatorio;
  QString titulorelatorio;
  QString campoordenacao;
  QString formulaselecao;

  // Export texts.
  QString nomeexportacao;
  QString arquivorelatorio;
  QString arquivoxml;

  // Company letterhead texts, each "name = 'value'".
  QString formulanome, formulanatureza, formulaendereco, formulanumero, formulabairro, formulacidade, formulacep, formulacgc,
      formulaie, formulauf, formulaim, formulaemail, formulatelefone, formulafax, formulainmetro;

  // Templates that take the letterhead (relatorios.txt), from position 1.
  QStringList listarelatorios;
  // Date column of the withdrawal-order report's period.
  QString campodatarelatorio;
};

ReportRequest& relatorio();
// Empties the thirteen request texts; nothing else. Cannot fail.
void limparelatorio();
// Everything back to empty (tests).
void resetRelatorio();
// The company letterhead texts of `origem` into `destino`, nothing else.
void copiatimbre(ReportRequest& destino, const ReportRequest& origem);

}  // namespace common
