#include "common/report_request.h"

#include <optional>

#include "platform/db/record_set.h"
#include "platform/report/formula.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/resume_next.h"

namespace common {
namespace {

// The letterhead texts, the formula field each one gives its value to, the
// EMPRESA column it is read from, and whether it is a telephone (printed
// as absent when it holds no digit but zero); any other prints as
// textodaempresa gives it.
const struct {
  QString ReportRequest::*texto;
  const char* campo;
  const char* coluna;
  bool fone = false;
} kTimbre[] = {
    {&ReportRequest::formulanome, "nome", "NOME"},
    {&ReportRequest::formulanatureza, "fantasia", "NATUREZA"},
    {&ReportRequest::formulaendereco, "endere", "ENDERECO"},
    {&ReportRequest::formulanumero, "numero", "numero"},
    {&ReportRequest::formulabairro, "bairro", "BAIRRO"},
    {&ReportRequest::formulacidade, "cidade", "CIDADE"},
    {&ReportRequest::formulacep, "cep", "CEP"},
    {&ReportRequest::formulacgc, "cgc", "CGC"},
    {&ReportRequest::formulaie, "ie", "INSC ESTADUAL"},
    {&ReportRequest::formulauf, "uf", "ESTADO"},
    {&ReportRequest::formulaim, "im", "IMunic"},
    {&ReportRequest::formulaemail, "email", "EMAIL"},
    {&ReportRequest::formulatelefone, "telefone", "TELEFONE", true},
    {&ReportRequest::formulafax, "FAx", "FAX", true},
    {&ReportRequest::formulainmetro, "inmetro", "CERTIFICADO DE CAPACITACAO"},
};

}  // namespace

ReportRequest& relatorio() {
  static ReportRequest r;
  return r;
}

void limparelatorio() {
  ReportRequest& r = relatorio();
  for (QString* t : {&r.formula1, &r.formula2, &r.formula3, &r.formula4, &r.formula5, &r.formula6, &r.formula7, &r.formula8,
                     &r.formulaselecao2, &r.nomerelatorio, &r.titulorelatorio, &r.campoordenacao, &r.formulaselecao})
    t->clear();
  r.todasasempresas = TodasEmpresas::Nenhuma;
}

void resetRelatorio() { relatorio() = ReportRequest{}; }

void copiatimbre(ReportRequest& destino, const ReportRequest& origem) {
  for (const auto& t : kTimbre) destino.*t.texto = origem.*t.texto;
}

void montatimbre(ReportRequest& destino, const db::RecordSet& empresa, TimbreNulo nulo) {
  for (const auto& t : kTimbre) {
    std::optional<QString> valor;
    // A column the row lacks counts as null.
    ui::resumeNext([&] {
      const db::Value v = empresa[t.coluna];
      if (!v.isNull()) valor = t.fone ? report::printedPhone(v.text()) : textodaempresa(v.text());
    });
    if (!valor && nulo == TimbreNulo::Mantem) continue;
    destino.*t.texto = QString::fromLatin1(t.campo) + QStringLiteral(" = ") + report::textLiteral(valor.value_or(QString()));
  }
}

QString textodaempresa(const QString& texto) { return texto.trimmed() == u'0' ? QString() : texto; }

}  // namespace common
