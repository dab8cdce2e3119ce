#include "workshop/batch_receiving_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"

namespace workshop {
namespace {

QString texto(const db::RecordSet& rs, int i) { return rs[i].isNull() ? QString() : rs[i].text(); }
std::optional<QDate> data(const db::RecordSet& rs, int i) {
  if (rs[i].isNull()) return std::nullopt;
  return rs[i].toDate();
}
QVariant valordata(const std::optional<QDate>& d) { return d && d->isValid() ? QVariant(*d) : QVariant(); }

// Stations take turns on one note of one supplier: its inspection's key.
void turnodanota(const db::Connection& bnc6, const QString& nota, const QString& fornecedor) {
  db::takeKeyTurn(bnc6, QStringLiteral("INSPECOES1"), {nota, fornecedor});
}

const GravacaoInspecao kSemGravar{false, QStringLiteral("Você Não Esta Autorizado a Gravar!")};
const GravacaoInspecao kSemAlterar{false, QStringLiteral("Você Não Esta Autorizado a Alterar!")};

}  // namespace

const QStringList& componentesrecebimento() {
  static const QStringList lista{QString(),
                                 QStringLiteral("Manômetro"),
                                 QStringLiteral("Válvula de descarga de Baixa Pressão"),
                                 QStringLiteral("Válvula de descarga de Alta Pressão"),
                                 QStringLiteral("Mangueira de Baixa Pressão (Pressurização Direta)"),
                                 QStringLiteral("Mangueira de Baixa Pressão (Pressurização Indireta)"),
                                 QStringLiteral("Válvula de Segurança (Disco de ruptura)"),
                                 QStringLiteral("Válvula de Alívio"),
                                 QStringLiteral("Mangueira de Alta Pressão"),
                                 QStringLiteral("Anel de Oring"),
                                 QStringLiteral("Tubo Sifão"),
                                 QStringLiteral("Quebra Jato")};
  return lista;
}

const QStringList& pressoesensaio() {
  static const QStringList lista{QString(),
                                 QStringLiteral("10,5"),
                                 QStringLiteral("28,0"),
                                 QStringLiteral("340,0"),
                                 QStringLiteral("28,0"),
                                 QStringLiteral("35,0"),
                                 QStringLiteral("159-189"),
                                 QStringLiteral("16-17"),
                                 QStringLiteral("132,5"),
                                 QStringLiteral(" - ")};
  return lista;
}

bool aprovadonaamostra(double amostra, double aprovados) {
  if (!(amostra > 0)) return false;
  return 100 - (aprovados * 100 / amostra) < 10;
}

std::optional<FornecedorRecebimento> lefornecedorrecebimento(const db::Connection& bnc, const QString& codigo) {
  db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT FORNECEDOR, ENDERECO FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = ? LIMIT 1"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  return FornecedorRecebimento{texto(rs, 0), texto(rs, 1)};
}

std::optional<NotaRecebida> lenotarecebida(const db::Connection& bnc, const QString& nota, const QString& fornecedor) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT [NUMERO DO LOTE], EMISSAO, [DATA DO RECEBIMENTO] FROM COMPRAS "
                                              "WHERE [NUMERO DA NOTA] = ? AND FORNECEDOR = ? LIMIT 1"),
                               {nota, fornecedor});
  if (rs.count() == 0) return std::nullopt;
  return NotaRecebida{texto(rs, 0), data(rs, 1), data(rs, 2)};
}

std::optional<InspecaoRecebimento> leinspecao(const db::Connection& bnc6, const QString& nota, const QString& fornecedor,
                                              db::LoadedRow* lido) {
  db::RecordSet rs = bnc6.query(
      QStringLiteral("SELECT * FROM INSPECOES1 WHERE [NOTA FISCAL] = ? AND [CODIGO FORNECEDOR] = ? ORDER BY ID LIMIT 1"),
      {nota, fornecedor});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  if (lido) *lido = db::loadedRow(rs);
  InspecaoRecebimento i{texto(rs, 0), data(rs, 1),  data(rs, 2),      texto(rs, 3), texto(rs, 4),   texto(rs, 5),
                        texto(rs, 6), texto(rs, 7), rs[8].toDouble(), data(rs, 9),  rs[10].toInt(), rs[11].toInt()};
  return i;
}

GravacaoInspecao gravainspecao(const db::Connection& bnc6, const InspecaoRecebimento& i, bool podegravar, bool podealterar,
                               const std::optional<db::LoadedRow>& lido) {
  if (i.lote.isEmpty() || i.lote == QLatin1String("Sem Lote"))
    return {false, QStringLiteral("Impossivel Salvar Sem Número do Lote!")};
  if (i.notafiscal.isEmpty()) return {false, QStringLiteral("Impossivel Salvar Sem Número da Nota!")};
  if (i.codigofornecedor.isEmpty()) return {false, QStringLiteral("Impossivel Salvar Sem Número do fornecedor!")};
  db::Transaction tr(bnc6.database());
  turnodanota(bnc6, i.notafiscal, i.codigofornecedor);
  const auto primeiro = [&] {
    return bnc6.scalar(
        QStringLiteral("SELECT ID FROM INSPECOES1 WHERE [NOTA FISCAL] = ? AND [CODIGO FORNECEDOR] = ? ORDER BY ID LIMIT 1"),
        {i.notafiscal, i.codigofornecedor});
  };
  const QVariant id = primeiro();
  const QStringList colunas{QStringLiteral("NOTA FISCAL"),       QStringLiteral("DATA EMISSAO"),
                            QStringLiteral("DATA ENTRADA"),      QStringLiteral("RESPONSAVEL"),
                            QStringLiteral("CODIGO FORNECEDOR"), QStringLiteral("NOME FORNECEDOR"),
                            QStringLiteral("ENDERECO"),          QStringLiteral("LOTE"),
                            QStringLiteral("QUANTIDADE"),        QStringLiteral("DATA INSPECAO")};
  const db::Params valores{i.notafiscal,
                           valordata(i.dataemissao),
                           valordata(i.dataentrada),
                           i.responsavel,
                           i.codigofornecedor,
                           i.nomefornecedor,
                           i.endereco,
                           i.lote,
                           i.quantidade,
                           valordata(i.datainspecao)};
  GravacaoInspecao g{true, {}};
  std::optional<db::RowClaim> claim;
  if (db::isNull(id)) {
    if (lido && lido->stored) {
      // Deleted since the form loaded it: stored again only when asked.
      db::RowClaim apagado;
      apagado.state = db::RowClaim::State::Deleted;
      return {false, {}, apagado};
    }
    if (!podegravar) return kSemGravar;
    bnc6.execute(QStringLiteral("INSERT INTO INSPECOES1 ([NOTA FISCAL], [DATA EMISSAO], [DATA ENTRADA], RESPONSAVEL, "
                                "[CODIGO FORNECEDOR], [NOME FORNECEDOR], ENDERECO, LOTE, QUANTIDADE, [DATA INSPECAO], "
                                "[NUMERO INSPECAO]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                 valores);
  } else {
    if (!podealterar) return kSemAlterar;
    db::ColumnValues escritas;
    for (qsizetype c = 0; c < colunas.size(); ++c) escritas.push_back({colunas[c], valores[c]});
    if (lido) {
      claim = db::claimRow(bnc6, QStringLiteral("INSPECOES1"), {QStringLiteral("ID = ?"), {id}}, *lido, escritas);
      if (!claim->free()) return {false, {}, claim};
      escritas = claim->writes;
    }
    // A rewritten header takes its own ID as its number.
    QStringList atribuicoes{QStringLiteral("[NUMERO INSPECAO] = ID")};
    db::Params p;
    for (const db::ColumnValue& v : escritas) {
      atribuicoes << QStringLiteral("[%1] = ?").arg(v.name);
      p << v.value;
    }
    p << id;
    bnc6.execute(QStringLiteral("UPDATE INSPECOES1 SET %1 WHERE ID = ?").arg(atribuicoes.join(QStringLiteral(", "))), p);
  }
  const db::LoadedRow agora = db::loadedRow(bnc6, QStringLiteral("INSPECOES1"), {QStringLiteral("ID = ?"), {primeiro()}});
  g.linha = claim ? claim->saved(agora) : agora;
  tr.commit();
  return g;
}

GravacaoInspecao gravacomponente(const db::Connection& bnc6, const ComponenteInspecionado& c, bool podegravar, bool podealterar) {
  db::Transaction tr(bnc6.database());
  turnodanota(bnc6, c.notafiscal, c.fornecedor);
  const QVariant chave = bnc6.scalar(QStringLiteral("SELECT [__chave] FROM CONTROLE1 WHERE [NOTA FISCAL] = ? AND FORNECEDOR = ? "
                                                    "AND EQUIPAMENTO = ? ORDER BY [__chave] LIMIT 1"),
                                     {c.notafiscal, c.fornecedor, c.equipamento});
  const db::Params valores{c.notafiscal,         c.equipamento, c.pressaoensaio, c.pressaoresistencia, c.inspecaodimensional,
                           c.inspecaovisual,     c.resultado,   c.certificado,   c.responsavel,        c.tamanhoamostra,
                           c.quantidadeaprovada, c.aprovado,    c.fornecedor};
  if (db::isNull(chave)) {
    if (!podegravar) return kSemGravar;
    bnc6.execute(QStringLiteral("INSERT INTO CONTROLE1 ([NOTA FISCAL], EQUIPAMENTO, [PRESSAO ENSAIO], [PRESSAO RESISTENCIA], "
                                "[INSPECAO DIMENSIONAL], [INSPECAO VISUAL], RESULTADO, CERTIFICADO, RESPONSAVEL, "
                                "[TAMANHO AMOSTRA], [QUANTIDADE APROVADA], APROVADO, FORNECEDOR) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 valores);
  } else {
    if (!podealterar) return kSemAlterar;
    bnc6.execute(QStringLiteral("UPDATE CONTROLE1 SET [NOTA FISCAL] = ?, EQUIPAMENTO = ?, [PRESSAO ENSAIO] = ?, "
                                "[PRESSAO RESISTENCIA] = ?, [INSPECAO DIMENSIONAL] = ?, [INSPECAO VISUAL] = ?, RESULTADO = ?, "
                                "CERTIFICADO = ?, RESPONSAVEL = ?, [TAMANHO AMOSTRA] = ?, [QUANTIDADE APROVADA] = ?, "
                                "APROVADO = ?, FORNECEDOR = ? WHERE [__chave] = ?"),
                 valores + db::Params{chave});
  }
  tr.commit();
  return {true, {}};
}

void listacomponentesinspecao(db::DataControl& data2, const QString& nota, const QString& fornecedor) {
  data2.setConnectionKey(common::chave::BNC6);
  data2.setRecordSource(QStringLiteral("SELECT * FROM CONTROLE1 WHERE [NOTA FISCAL] = ? AND FORNECEDOR = ? ORDER BY [__chave]"),
                        {nota, fornecedor});
  data2.refresh();
}

void listainspecao(db::DataControl& data3, const QString& nota, const QString& fornecedor) {
  data3.setConnectionKey(common::chave::BNC6);
  data3.setRecordSource(
      QStringLiteral("SELECT * FROM INSPECOES1 WHERE [NOTA FISCAL] = ? AND [CODIGO FORNECEDOR] = ? ORDER BY ID"),
      {nota, fornecedor});
  data3.refresh();
}

bool excluiinspecao(const db::Connection& bnc6, const QString& nota, const QString& fornecedor) {
  db::Transaction tr(bnc6.database());
  turnodanota(bnc6, nota, fornecedor);
  const qint64 cabecalhos = bnc6.execute(
      QStringLiteral("DELETE FROM INSPECOES1 WHERE [NOTA FISCAL] = ? AND [CODIGO FORNECEDOR] = ?"), {nota, fornecedor});
  if (cabecalhos == 0) return false;
  bnc6.execute(QStringLiteral("DELETE FROM CONTROLE1 WHERE [NOTA FISCAL] = ? AND FORNECEDOR = ?"), {nota, fornecedor});
  tr.commit();
  return true;
}

QString formulainspecao(const QString& nota, const QDate& recebimento) {
  return QStringLiteral("{INSPECOES1.NOTA FISCAL} = ") + report::textLiteral(nota) +
         QStringLiteral(" and {INSPECOES1.DATA ENTRADA} = CDate (") + report::dateArguments(recebimento) + u')';
}

QString formulaperiodoinspecao(const QDate& inicio, const QDate& fim) {
  return QStringLiteral("{INSPECOES1.DATA ENTRADA} in datetime(") + report::dateArguments(inicio) +
         QStringLiteral(",00,00,00) to datetime (") + report::dateArguments(fim) + QStringLiteral(",23,59,00)");
}

}  // namespace workshop
