#pragma once
// The note form with the registers its item line reads: materials, NCM,
// extra services, services, tax situations and service kinds, and the
// boxes of the line as the item routine leaves them.

#include "pedidos_fixture.h"

namespace testpedidos {

// The product picker: the test answers for the user.
class Picker : public ui::FormBase {
 public:
  Picker() : ui::FormBase(QStringLiteral("selcpro")) {}
};

class Itens : public Nota {
 protected:
  void SetUp() override {
    Nota::SetUp();
    ui::forms().registerForm(QStringLiteral("selcpro"), [] { return std::make_unique<Picker>(); });
    testsupport::installProgramTables({{"mestre1", "MATERIAIS"},
                                       {"mestre1", "NCM"},
                                       {"mestre1", "SERVICO EXTRA"},
                                       {"mestre1", "SERVICOS"},
                                       {"mestre1", "SITUACAO ATRIBUTARIA"},
                                       {"mestre1", "TIPOS DE SERVICOS"}});
    prepara();
  }
  // A nature bearing ICMS, no tax situation, and every amount "0" as the
  // item routine leaves them.
  void prepara() {
    f->estado.flagsnatureza[0] = true;
    f->Combo4->setCurrentIndex(-1);
    for (int i : f->m.indices()) f->m[i]->setText(QStringLiteral("0"));
  }
  void reabre(int modo) {
    f->close();
    abre(modo);
    prepara();
  }

  // A row of the table with the columns given; the others stay null.
  void linha(const QString& tabela, const QVariantMap& colunas) { insere(bnc(), tabela, colunas); }
  // A product row with the columns given, the others null: the item line
  // reads a null ICMS rate as the state's and a null write-off flag as no
  // write-off (no cost centre asked for), nulls the product register's save
  // never leaves.
  void material(const QString& codigo, QVariantMap colunas = {}) {
    colunas.insert(QStringLiteral("CODIGO DO PRODUTO"), codigo);
    if (!colunas.contains(QStringLiteral("PRODUTO E PECAS")))
      colunas.insert(QStringLiteral("PRODUTO E PECAS"), u"PRODUTO "_qs + codigo);
    linha(QStringLiteral("MATERIAIS"), colunas);
  }
  void ncm(const QString& codigo, const QVariant& cest, const QVariant& aliquota) {
    linha(QStringLiteral("NCM"),
          {{QStringLiteral("codigo"), codigo}, {QStringLiteral("cest"), cest}, {QStringLiteral("alicotanac"), aliquota}});
  }
  // Leaves m(i) with the text.
  void saim(int i, const QString& texto) {
    f->m[i]->setText(texto);
    f->m_LostFocus(i);
  }
  // Fills the boxes of the line: pairs of index and text.
  void campos(std::initializer_list<std::pair<int, const char*>> valores) {
    for (const auto& [i, v] : valores) f->m[i]->setText(QString::fromUtf8(v));
  }
  QString mt(int i) { return f->m[i]->text(); }
};

}  // namespace testpedidos
