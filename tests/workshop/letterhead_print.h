#pragma once
// A workshop document as its client receives it: the issuing company's
// letterhead given to the template as the print dialog gives it to the
// templates relatorios.txt lists, and the texts of a rendered document that
// leave the page or run past their own box.

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include "common/report_request.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/report/document.h"
#include "platform/report/formula.h"
#include "platform/report/report.h"

namespace testworkshop {

// The company of a new workshop, as its register saves it.
inline void umaempresa(const db::Connection& bnc) {
  bnc.execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, ENDERECO, numero, BAIRRO, CIDADE, ESTADO, CEP, TELEFONE, CONTATO) "
                             "VALUES ('EXTINTORES DO VALE LTDA', '12.345.678/0001-90', 'RUA DAS FLORES', '120', 'CENTRO', "
                             "'TAUBATE', 'SP', '12010-000', '(12) 3333-4444', 'ENG. PAULO')"));
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM EMPRESA"));
  common::montatimbre(common::relatorio(), rs, common::TimbreNulo::Vazio);
}
// The whole address: the street with its number, the city with its state.
inline const char* const kTimbre[] = {"EXTINTORES DO VALE LTDA", "CNPJ: 12.345.678/0001-90", "RUA DAS FLORES, 120",
                                      "CENTRO", "TAUBATE/SP", "(12) 3333-4444"};

// The letterhead texts a listed template takes, blanks trimmed.
inline void aplicatimbre(report::Report& rel) {
  const common::ReportRequest& r = common::relatorio();
  for (const QString* s : {&r.formulanome, &r.formulanatureza, &r.formulaendereco, &r.formulanumero, &r.formulabairro,
                           &r.formulacidade, &r.formulauf, &r.formulacep, &r.formulacgc, &r.formulaie, &r.formulaemail,
                           &r.formulatelefone, &r.formulafax, &r.formulainmetro})
    if (const auto slot = report::parseSlot(*s, true)) rel.setFormula(slot->name, slot->value);
}

// The texts of the document that leave the page, or that do not wrap and
// are wider than their box, each with its page.
inline QStringList naocabem(const report::Document& doc) {
  const double dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchX() : 96;
  const QSizeF pagina = doc.pageSize();
  QStringList fora;
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const report::PageItem& i : doc.pages[size_t(p)].items) {
      if (i.kind != report::PageItem::Text) continue;
      const bool largo = !(i.flags & Qt::TextWordWrap) &&
                         QFontMetricsF(i.font).horizontalAdvance(report::pageItemText(i, p + 1, doc.pageCount())) * 72.0 / dpi >
                             i.rect.width() + 0.5;
      if (i.rect.right() > pagina.width() || i.rect.bottom() > pagina.height() || largo)
        fora << QStringLiteral("page %1: %2").arg(p + 1).arg(i.text);
    }
  return fora;
}

}  // namespace testworkshop
