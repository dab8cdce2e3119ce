#pragma once
// The report request: the program-wide texts through which any form asks
// for a report template to be printed, with the export texts, the company
// letterhead texts and the list of templates that take the letterhead.

#include <QString>
#include <QStringList>

#include "common/every_company.h"

namespace db {
class RecordSet;
}

namespace common {

struct ReportRequest {
  // The thirteen request texts, emptied by limparelatorio.
  QString formula1, formula2, formula3, formula4, formula5, formula6, formula7, formula8;
  QString formulaselecao2;
  QString nomerelatorio;
  QString titulorelatorio;
  QString campoordenacao;
  QString formulaselecao;
  // A print that takes every company's rows of the tables its road names
  // (every_company.h); emptied with the texts.
  TodasEmpresas todasasempresas = TodasEmpresas::Nenhuma;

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
// Empties the thirteen request texts and the request's reach over the
// companies; nothing else. Cannot fail.
void limparelatorio();
// Everything back to empty (tests).
void resetRelatorio();
// The company letterhead texts of `origem` into `destino`, nothing else.
void copiatimbre(ReportRequest& destino, const ReportRequest& origem);

// What a company column that is null (or missing) gives its letterhead text.
enum class TimbreNulo { Mantem, Vazio };
// The fifteen letterhead texts of `destino` from the current row of
// `empresa` (a row of EMPRESA): each is its formula field, " = " and the
// column's value as one quoted formula text ("nome = 'EXTINTORES D''ÁVILA'"),
// so apostrophes and "=" reach the printed letterhead. A null column
// leaves its text as it was (Mantem) or gives an empty value (Vazio).
void montatimbre(ReportRequest& destino, const db::RecordSet& empresa, TimbreNulo nulo);

// A company's text as the papers print it: empty when it is a bare 0, what
// the first company's program leaves in a box left empty.
QString textodaempresa(const QString& texto);

}  // namespace common
