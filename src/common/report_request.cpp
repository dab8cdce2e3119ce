#include "common/report_request.h"

namespace common {

ReportRequest& relatorio() {
  static ReportRequest r;
  return r;
}

void limparelatorio() {
  ReportRequest& r = relatorio();
  for (QString* t : {&r.formula1, &r.formula2, &r.formula3, &r.formula4, &r.formula5, &r.formula6, &r.formula7, &r.formula8,
                     &r.formulaselecao2, &r.nomerelatorio, &r.titulorelatorio, &r.campoordenacao, &r.formulaselecao})
    t->clear();
}

void resetRelatorio() { relatorio() = ReportRequest{}; }

void copiatimbre(ReportRequest& destino, const ReportRequest& origem) {
  for (QString ReportRequest::*texto :
       {&ReportRequest::formulanome, &ReportRequest::formulanatureza, &ReportRequest::formulaendereco,
        &ReportRequest::formulanumero, &ReportRequest::formulabairro, &ReportRequest::formulacidade, &ReportRequest::formulacep,
        &ReportRequest::formulacgc, &ReportRequest::formulaie, &ReportRequest::formulauf, &ReportRequest::formulaim,
        &ReportRequest::formulaemail, &ReportRequest::formulatelefone, &ReportRequest::formulafax,
        &ReportRequest::formulainmetro})
    destino.*texto = origem.*texto;
}

}  // namespace common
