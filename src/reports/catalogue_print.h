#pragma once
// The report catalogue's print action: the staging of the chosen report
// with its questions put to the user, the print dialog and the audit row.
// The catalogue's form runs it, and so may any form that prints a
// catalogue report with the choice the catalogue's boxes would give.

#include "reports/staging_record.h"

namespace reports {

// The staging's questions as the program's dialogs ask them, titled
// titulomsg: the period dialog, the input boxes and yes/no boxes, the
// years asked again until they make a range, the cash register's number
// and the release password.
class PerguntasDoCatalogo : public PerguntasCatalogo {
 public:
  PeriodoPedido periodo() override;
  PeriodoPedido anos(const Periodo& atual) override;
  bool confirma(Confirmacao pergunta) override;
  QString texto(Entrada pergunta) override;
  std::optional<qint16> caixa() override;
  bool liberagerencial() override;
};

enum class ResultadoCatalogo { Parado, Impresso, NaoImpresso };

// The whole print action: under the staging lock, preparacatalogo on the
// program's keys and period, with the questions asked through the dialogs
// (the period the steps leave becomes the program's, and a stop that has a
// reason is told), and then the print dialog. A report the dialog printed
// or exported is audited ("Imprimiu, " with the template and the position,
// CT0003-2); one left unprinted or stopped is not. Failures throw as
// preparacatalogo's.
ResultadoCatalogo imprimecatalogo(const EscolhaCatalogo& escolha);

}  // namespace reports
