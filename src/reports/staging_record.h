#pragma once
// The report catalogue's print action apart from its form: the staging
// steps each data set and report call for (questions to the user, stored
// procedures and copy statements that fill the work tables the templates
// read, formulas of their own), the report request they leave, the print
// dialog and the audit row. Any form or later subsystem prints a catalogue
// report through these, with the choice the catalogue's boxes would give.
// The questions go through the program's dialogs.

#include <QString>

namespace reports {

// A report chosen in the catalogue.
struct EscolhaCatalogo {
  QString tabela;     // the data set as the catalogue shows it; compared exactly, case and accents included
  QString descricao;  // the report's description
  int posicao = -1;   // its place among the data set's reports (by template name); -1 for none
  QString modelo;     // its template name
  QString condicoes;  // the record selection formula of the conditions; may be empty
  // The manager's commissions count only what the clients paid (the "Sim"
  // of the catalogue's third condition).
  bool somentequitadas = false;
};

// Clears the report request, runs the chosen report's staging steps in
// their fixed order and fills the request (template, title, selection
// formulas, slots). False when a step stopped the print (a refused period
// or release password, an empty or unknown client code, an empty answer,
// no production total): nothing is to be printed, and what was staged
// before stays. A failing procedure is reported by executaprocedure and
// the steps go on; any other failure throws (platform::NumberedError).
// Run it under the station-wide staging lock until the report is rendered,
// as imprimecatalogo does.
bool preparacatalogo(const EscolhaCatalogo& escolha);

enum class ResultadoCatalogo { Parado, Impresso, NaoImpresso };

// The whole print action: under the staging lock, preparacatalogo and then
// the print dialog. A report the dialog printed or exported is audited
// ("Imprimiu, " with the template and the position, CT0003-2); one left
// unprinted or stopped is not. Failures throw as preparacatalogo's.
ResultadoCatalogo imprimecatalogo(const EscolhaCatalogo& escolha);

}  // namespace reports
