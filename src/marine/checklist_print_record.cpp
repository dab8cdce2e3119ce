/*
 * Splices numbers, and for the returns a date, into fixed report filter text; nothing is queried
 * here.
 */
#include "marine/checklist_print_record.h"

#include "platform/report/formula_literal.h"

namespace marine {

QString formulacertificado(int ordem) { return QStringLiteral("{LISTA DE VERIFICAÇÃO.ordem} = ") + QString::number(ordem); }

QString formuladevolucao(int navio, const QDate& atendimento) {
  return QStringLiteral("{equipamentos balsa.devolver} > 0 and {EQUIPAMENTOS BALSA.NAVIO} = ") + QString::number(navio) +
         QStringLiteral(" and {LISTA_DE_VERIFICAÇÃO.DATA ATENDIMENTO} = CDate (") + report::dateArguments(atendimento) + u')';
}

QString formulaverso(int ordem, int navio, int balsa) {
  // Ship 7, raft 2 and checklist 3 give {verso.ordem} = 3 AND {verso.NAVIO} = 7 AND {verso.BALSA}
  // = 2.
  return QStringLiteral("{verso.ordem} = %1 AND {verso.NAVIO} = %2 AND {verso.BALSA} = %3").arg(ordem).arg(navio).arg(balsa);
}

}  // namespace marine
