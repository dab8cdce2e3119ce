#pragma once
// The cylinder entry form of second-line batches on a fresh database: the
// tables, user, fixed clock and services of the identification fixture,
// the form's own rights, and batches made of an ORDEM row (producao p1
// true, saved by the second line's header save) and NOVA HIDRO rows under
// their entry numbers. The cylinder rows go in as plain rows (twins, gaps
// in the entry numbers and rows of the main line included), since they are
// what the form reads.

#include "ident1_fixture.h"
#include "platform/ui/widgets/data_grid.h"
#include "secondline/ident/ident.h"
#include "secondline/p1_lote_record.h"
#include "workshop/order_record.h"

class IdentBase : public Ident1Base {
 protected:
  void SetUp() override {
    Ident1Base::SetUp();
    direitoslote(true, true);
  }

  void direitoslote(bool gravar, bool excluir) {
    testsupport::concede(QStringLiteral("ident"), testsupport::Concessao().gravar(gravar).excluir(excluir));
    security::carregapermissoes(QStringLiteral("ident"));
  }

  secondline::ident& abrelote() { return static_cast<secondline::ident&>(h.open(QStringLiteral("ident"))); }

  // A second-line batch's order row, or with p1 false the main line's,
  // issued today; saida "" leaves its exit date empty.
  void lote(const QString& numero, const QString& entrada = QStringLiteral("02/05/2024"), const QString& saida = {},
            bool p1 = true) {
    if (p1) {
      testsupport::umaordemdasegundalinha(numero, [&](secondline::CabecalhoOrdem& c) {
        c.entrada = entrada;
        c.saida = saida;
      });
    } else {
      testsupport::umaordem(numero, {}, [&](workshop::CabecalhoOrdem& c) {
        c.emissao = hoje.toString(QStringLiteral("dd/MM/yyyy"));
        c.entrada = entrada;
        c.saida = saida;
      });
    }
  }

  // A cylinder of the batch under its entry number.
  struct Cilindro {
    QString numero = QStringLiteral("C1");  // NUMERO NO CLIENTE
    int entrada = 1;                        // NUMERO
    bool producao = true;                   // PRODUCAO: false for the main line
    QString servico = QStringLiteral("10006");
    QString fabricante = QStringLiteral("ACME");
    QString fabricacao = QStringLiteral("01/2010");
    QString ultimoteste = QStringLiteral("03/2020");
    QString tipo = QStringLiteral("PQS");
    double capacidade = 4;
    bool inspecao = false, recarga = true, teste = false;
  };
  void cilindro(const QString& lote, const Cilindro& c) {
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], "
                                "[MES/ANO FABRICACAO], [MES/ANO ULTIMO TESTE], [MARCA/FABRICANTE], TIPO, "
                                "[CAPACIDADE NORMAL], [PRESSAO TRABALHO], [PRESSAO TESTE], [NUMERO DO SELO], "
                                "[PROXIMA INSP/REC], [PROXIMO TESTE], [INSPEÇAO], RECARGA, TESTE, [ULTIMA VISTORIADORA], "
                                "NUMERO, APROVADO, [NUMERO DO CLIENTE], [JA EXISTE], PRODUCAO) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '12', '28', 'S1', '06/2026', '03/2025', ?, ?, ?, 'VIST', ?, "
                                "TRUE, ?, FALSE, ?)"),
                 {lote, c.servico, c.numero, c.fabricacao, c.ultimoteste, c.fabricante, c.tipo, c.capacidade, c.inspecao,
                  c.recarga, c.teste, c.entrada, lote.left(5), c.producao});
  }

  // The batch 000000000057, entered 02/05/2024 without an exit date: its
  // second-line cylinders C1, C2 and C3 under the entry numbers 1, 2 and 5
  // (3 and 4 were deleted), and C4, a main-line row of the same order under
  // 9; the two services of the form, 10007 marked not to be inspected.
  const QString kLote = QStringLiteral("000000000057");
  void loteexemplo() {
    lote(kLote);
    const std::pair<const char*, int> linhas[] = {{"C1", 1}, {"C2", 2}, {"C3", 5}};
    for (const auto& [numero, entrada] : linhas) {
      Cilindro c;
      c.numero = QString::fromLatin1(numero);
      c.entrada = entrada;
      cilindro(kLote, c);
    }
    Cilindro principal;
    principal.numero = QStringLiteral("C4");
    principal.entrada = 9;
    principal.producao = false;
    cilindro(kLote, principal);
    servico(QStringLiteral("10006"), QStringLiteral("PQS"), 1, false);
    servico(QStringLiteral("10007"), QStringLiteral("PQS"), 2, true);
  }
};
