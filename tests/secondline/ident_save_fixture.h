#pragma once
// The batch entry form on the second-line fixture, for its save and
// deletions: the form's own rights, the company in hand, and a cylinder
// typed into the boxes.

#include "common/issuing_company.h"
#include "ident1_fixture.h"
#include "platform/db/data_control.h"
#include "secondline/ident/ident.h"
#include "secondline/ident_batch_record.h"
#include "secondline/ident_save_record.h"

class IdentSaveBase : public Ident1Base {
 protected:
  const QString lote = QStringLiteral("000000000007");

  void SetUp() override {
    Ident1Base::SetUp();
    common::empresa().nomeempresa = QStringLiteral("EXTINTORES CENTRAL LTDA");
    direitos(true, true);
  }

  void direitos(bool gravar, bool excluir) {
    testsupport::concede(QStringLiteral("ident"), testsupport::Concessao().gravar(gravar).excluir(excluir));
    security::carregapermissoes(QStringLiteral("ident"));
  }

  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  qint64 cilindros() { return conta(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO]")); }
  qint64 ordens() { return conta(QStringLiteral("SELECT COUNT(*) FROM ORDEM")); }

  // A row of the batch as another form or station left it.
  void linha(const QString& numero, int entrada, bool producao = true, const QString& fabricante = QStringLiteral("ACME")) {
    bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], "
                                  "[MARCA/FABRICANTE], [MES/ANO FABRICACAO], TIPO, [CAPACIDADE NORMAL], NUMERO, PRODUCAO) "
                                  "VALUES (?, '10006', ?, ?, '01/2010', 'PQS', 4, ?, ?)"),
                   {lote, numero, fabricante, entrada > 0 ? QVariant(entrada) : QVariant(QMetaType(QMetaType::Int)), producao});
  }

  // The form open on the batch, a cylinder typed in, the focus on "O&k" as
  // a click leaves it.
  secondline::ident& preenchido() {
    auto& f = static_cast<secondline::ident&>(h.open(QStringLiteral("ident")));
    f.T[0]->setText(lote);
    f.LOCALIZAOS();  // the batch as it stands: its order row, when it has one
    f.T[2]->setText(QStringLiteral("02/05/2024"));
    f.C[3]->setCurrentIndex(f.C[3]->findText(QStringLiteral("10006")));
    f.T[10]->setText(QStringLiteral("00000"));
    const std::pair<int, const char*> caixas[] = {{1, "C1"},  {3, "01/2010"}, {4, "03/2015"}, {5, "ACME"},     {6, "PQS"},
                                                  {7, "4,5"}, {8, "VIST"},    {9, "05/2025"}, {12, "03/2020"}, {13, "SELO9"}};
    for (const auto& [i, texto] : caixas) f.T[i]->setText(QString::fromUtf8(texto));
    f.M[0]->setText(QStringLiteral("12"));
    f.M[5]->setText(QStringLiteral("25"));
    f.ch[10]->setChecked(true);  // level 3 first: ticking it clears level 1
    f.ch[8]->setChecked(false);
    f.ch[9]->setChecked(false);
    f.ok->setFocus();
    h.settle();
    return f;
  }
};
