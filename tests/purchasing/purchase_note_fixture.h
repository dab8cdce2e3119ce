#pragma once
// Purchase notes on the purchase orders' database (the order tables, the
// supplier and product registers, the audit log, a logged user) with the
// payables and cost centres. Item lines are stored through the note's record.

#include "purchase_order_fixture.h"
#include "purchasing/purchase_note_record.h"
#include "purchasing/purchase_order_record.h"

namespace testnotas {

class Notas : public testpedidos::Pedidos {
 protected:
  void SetUp() override {
    Pedidos::SetUp();
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("CONTAS PAGAR")},
                                       {QStringLiteral("mestre1"), QStringLiteral("SECCAO DE CUSTO")}});
  }

  // A line of the batch stored through the item line's record; the IPI
  // value is the rate of the total. A product no register holds comes as
  // the note's file brings it (the supplier's code of an item not
  // identified): a hand-typed line would be refused.
  void linha(const QString& lote, const char* produto, double quantidade, double unitario, double icms = 0,
             double ipi = 0, double percentual = 100, double subst = 0) {
    purchasing::ItemNota i;
    i.lote = lote;
    i.produto = QString::fromLatin1(produto);
    i.descricao = QStringLiteral("PRODUTO ") + i.produto;
    i.quantidade = quantidade;
    i.unitario = db::Money::fromDouble(unitario);
    i.total = purchasing::totaldalinha(quantidade, i.unitario);
    i.icms = icms;
    i.ipi = ipi;
    i.valoripi = purchasing::ipidalinha(i.total, ipi);
    i.avaliacao = QStringLiteral("A");
    i.percentual = percentual;
    i.icmssubst = db::Money::fromDouble(subst);
    if (db::isNull(bnc().scalar(QStringLiteral("SELECT 1 FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {i.produto}))) {
      purchasing::LoteItensNota arquivo;
      ASSERT_EQ(arquivo.grava(bnc(), i, true, true), purchasing::GravacaoItem::Gravado);
      arquivo.conclui();
      return;
    }
    ASSERT_EQ(purchasing::gravaitemnota(bnc(), i, true, true), purchasing::GravacaoItem::Gravado);
  }
  qint64 itens(const QString& lote) {
    return db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE LOTE = ?"), {lote}));
  }
  void baixa(const QString& lote, const char* produto) {
    bnc().execute(QStringLiteral("UPDATE [MOVIMENTO COMPRAS] SET BAIXADO = ? WHERE LOTE = ? AND [CODIGO DO PRODUTO] = ?"),
                  {true, lote, QString::fromLatin1(produto)});
  }
};

}  // namespace testnotas
