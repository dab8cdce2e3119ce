#include "workshop/supplier_grade_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"

namespace workshop {

const std::array<Conceito, 5>& conceitos() {
  static const std::array<Conceito, 5> lista{{
      {"A",
       "A - Material Entregue Dentro do Especificado, Aprovado em Ensaio, Entregue no Prazo e Com o Certificado de "
       "Garantia."},
      {"B",
       "B - Material Entregue Dentro do Especificado, Aprovado em Ensaio, Fora do Prazo de Entrega e com Certificado de "
       "Garantia."},
      {"R+",
       "R+ - Material Entregue Parcialmente dentro do especificado mas não comprometendo a Qualidade, Aprovado em Ensaio, "
       "dentro do Prazo de Entrega, com Certificado de Garantia."},
      {"R-",
       "R- - Material Entregue Parcialmente dentro do Especificado, Aprovado em Ensaio, fora do Prazo de Entrega, com "
       "Certificado de Garantia."},
      {"M", "M - Produto Reprovado em Ensaio e Devolvido."},
  }};
  return lista;
}

int lugardoconceito(const QVariant& nota) {
  if (db::isNull(nota)) return 0;
  const QString texto = db::toText(nota);
  const auto& lista = conceitos();
  for (int i = 0; i < int(lista.size()); ++i)
    if (texto == QString::fromUtf8(lista[size_t(i)].nota)) return i;
  return int(lista.size()) - 1;
}

void gravaavaliacao(const db::Connection& bnc6, const Avaliacao& a) {
  db::Transaction tx(bnc6.database());
  db::RecordSet rs = bnc6.query(
      QStringLiteral("SELECT * FROM [AVALIACAO DE FORNECEDOR] WHERE PRODUTO = ? AND [DATA LANCAMENTO] = ?"), {a.produto, a.data});
  if (rs.count() == 0)
    rs.addNew();
  else
    rs.moveFirst();
  const QVariant valores[] = {a.fornecedor, a.produto, a.avaliacao, a.data, a.usuario, a.nomefornecedor};
  for (int i = 0; i < 6; ++i) rs.set(i, valores[i]);
  rs.update();
  tx.commit();
}

void listaavaliacoes(db::DataControl& lista) {
  lista.setConnectionKey(common::chave::BNC6);
  lista.setRecordSource(QStringLiteral("SELECT * FROM [AVALIACAO DE FORNECEDOR] ORDER BY [DATA LANCAMENTO] DESC"));
  lista.refresh();
}

void listafornecedores(db::DataControl& lista, OrdemFornecedor ordem) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(ordem == OrdemFornecedor::Codigo
                            ? QStringLiteral("SELECT codigo, fornecedor FROM [CADASTRO DE FORNECEDOR] ORDER BY codigo")
                            : QStringLiteral("SELECT codigo, fornecedor FROM [CADASTRO DE FORNECEDOR] ORDER BY fornecedor"));
  lista.refresh();
}

void listafornecedor(db::DataControl& lista, const QString& codigo) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(
      QStringLiteral("SELECT codigo, fornecedor FROM [CADASTRO DE FORNECEDOR] WHERE codigo = ? ORDER BY fornecedor"), {codigo});
  lista.refresh();
}

}  // namespace workshop
