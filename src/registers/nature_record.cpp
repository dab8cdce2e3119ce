#include "registers/nature_record.h"

#include <QRegularExpression>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "registers/amount_boxes.h"

namespace registers {
namespace {

// The switches' columns: "Tributavel?", "Cria Contas a receber", "Entrada?".
const QString kChaves[] = {QStringLiteral("TRIBUTAVEL"), QStringLiteral("LANCAR CONTAS"), QStringLiteral("ENTRADA")};

std::optional<bool> flag(const db::Value& v) { return v.isNull() ? std::nullopt : std::optional<bool>(v.toBool()); }

// The first row of the statement made the row's values, or a new row. The
// row's key turn first (its values in the key's order), so that of two
// stations adding it at once the later one finds the first one's row.
void grava(const db::Connection& bnc, const QString& tabela, const QString& sql, const db::Params& chave,
           const QVariantList& valores) {
  db::Transaction tx(bnc.database());
  db::takeKeyTurn(bnc, tabela, chave);
  db::RecordSet rs = bnc.query(sql, chave);
  if (rs.count() == 0)
    rs.addNew();
  else
    rs.moveFirst();
  for (int i = 0; i < valores.size(); ++i) rs.set(i, valores[i]);
  rs.update();
  tx.commit();
}

}  // namespace

Natureza naturezade(const db::RecordSet& rs) {
  return {rs[0].text(),
          rs[1].text(),
          flag(rs[2]),
          flag(rs[3]),
          flag(rs[4]),
          rs[5].text(),
          rs[6].text(),
          rs["CST IBS CBS"].text(),
          rs["CCLASSTRIB IBS CBS"].text(),
          rs["CATIVSN"].text()};
}

FormaClassificacao formadaclassificacao(const QString& cst, const QString& cclasstrib) {
  static const QRegularExpression situacao(QStringLiteral("^[0-9]{3}$"));
  static const QRegularExpression classe(QStringLiteral("^[0-9]{6}$"));
  const QString s = cst.trimmed(), c = cclasstrib.trimmed();
  if (s.isEmpty() && c.isEmpty()) return FormaClassificacao::Nenhuma;
  if (!situacao.match(s).hasMatch()) return FormaClassificacao::SituacaoErrada;
  if (!classe.match(c).hasMatch()) return FormaClassificacao::ClasseErrada;
  if (!c.startsWith(s)) return FormaClassificacao::DeOutraSituacao;
  return FormaClassificacao::Certa;
}

QString recusaatividadesimples(const QString& cativsn) {
  static const QRegularExpression doisdigitos(QStringLiteral("^\\d{2}$"));
  const QString t = cativsn.trimmed();
  if (t.isEmpty() || doisdigitos.match(t).hasMatch()) return {};
  return QStringLiteral("A atividade do Simples (cAtivSN) tem dois dígitos (01, 02, 03, 04 ou 90): \"%1\" não é aceita. "
                        "Corrija-a ou deixe-a vazia.")
      .arg(t);
}

QString recusaclassificacaoibscbs(const QString& cst, const QString& cclasstrib) {
  switch (formadaclassificacao(cst, cclasstrib)) {
    case FormaClassificacao::SituacaoErrada:
    case FormaClassificacao::ClasseErrada:
      return QStringLiteral("A classificação do IBS e da CBS (CST \"%1\", cClassTrib \"%2\") não vai numa nota: o CST tem 3 "
                            "dígitos e o cClassTrib 6, ou os dois ficam vazios.")
          .arg(cst.trimmed(), cclasstrib.trimmed());
    case FormaClassificacao::DeOutraSituacao:
      return QStringLiteral("O cClassTrib %1 não é do CST %2: os três primeiros dígitos do cClassTrib são o CST.")
          .arg(cclasstrib.trimmed(), cst.trimmed());
    case FormaClassificacao::Certa:
    case FormaClassificacao::Nenhuma:
      break;
  }
  return {};
}

bool naturezadevenda(const QString& codigo) {
  const QString c = codigo.trimmed().remove(QLatin1Char('.'));
  if (c.size() < 4 || (c[0] != QLatin1Char('5') && c[0] != QLatin1Char('6'))) return false;
  bool numero = false;
  const int operacao = c.mid(1, 3).toInt(&numero);
  return numero && ((operacao >= 101 && operacao <= 125) || (operacao >= 401 && operacao <= 405) || operacao == 933);
}

std::optional<Natureza> lenatureza(const db::Connection& bnc, const QString& codigo, const std::optional<QString>& descricao) {
  db::RecordSet rs =
      descricao ? bnc.query(QStringLiteral("SELECT * FROM NATUREZAS WHERE NATUREZA = ? AND DESCRICAO = ? ORDER BY NATUREZA"),
                            {codigo, *descricao})
                : bnc.query(QStringLiteral("SELECT * FROM NATUREZAS WHERE NATUREZA = ? ORDER BY NATUREZA"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  Natureza n = naturezade(rs);
  n.lido = db::loadedRow(rs);
  return n;
}

db::LoadedRow naturezanatela(const Natureza& n, const std::array<bool, 3>& marcadas) {
  db::LoadedRow lido = n.lido;
  const std::optional<bool> chaves[] = {n.tributavel, n.lancarcontas, n.entrada};
  for (int i = 0; i < 3; ++i)
    if (!chaves[i]) lido.shows(kChaves[i], marcadas[size_t(i)]);
  return lido;
}

bool gravanatureza(const db::Connection& bnc, const Natureza& n, const std::optional<db::LoadedRow>& lido,
                   db::RowClaim* conflito) {
  const db::ColumnValues tela{{QStringLiteral("NATUREZA"), n.natureza},
                              {QStringLiteral("DESCRICAO"), n.descricao},
                              {kChaves[0], n.tributavel.value_or(false)},
                              {kChaves[1], n.lancarcontas.value_or(false)},
                              {kChaves[2], n.entrada.value_or(false)},
                              {QStringLiteral("OBSERVAÇÕES 1"), n.obs1},
                              {QStringLiteral("OBSERVAÇÕES 2"), n.obs2},
                              {QStringLiteral("CST IBS CBS"), n.cstibscbs.trimmed()},
                              {QStringLiteral("CCLASSTRIB IBS CBS"), n.cclasstribibscbs.trimmed()},
                              {QStringLiteral("CATIVSN"), n.cativsn.trimmed()}};
  const QString select = QStringLiteral("SELECT * FROM NATUREZAS WHERE NATUREZA = ? AND DESCRICAO = ? ORDER BY NATUREZA");
  const db::Params chave{n.natureza, n.descricao};
  db::Transaction tx(bnc.database());
  // The nature's key turn: a second station adding the same nature waits,
  // then finds it.
  db::takeKeyTurn(bnc, QStringLiteral("NATUREZAS"), chave);
  db::RecordSet rs;
  db::RowClaim claim;
  claim.writes = tela;
  if (lido) {
    claim = db::openForSave(rs, bnc, select, chave, *lido, tela);
    if (!claim.free()) {
      if (conflito) *conflito = claim;
      return false;
    }
  } else {
    rs = bnc.query(select, chave);
  }
  db::setWrites(rs, claim);
  rs.update();
  tx.commit();
  return true;
}

void listanaturezas(db::DataControl& lista) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(QStringLiteral("SELECT * FROM [NATUREZAS] ORDER BY NATUREZA"));
  lista.refresh();
}

Situacao situacaode(const db::RecordSet& rs) { return {rs[0].text(), rs[1].text(), rs[2].text(), textonumero(rs[3].variant())}; }

void gravasituacao(const db::Connection& bnc, const Situacao& s) {
  grava(bnc, QStringLiteral("SITUACAO ATRIBUTARIA"),
        QStringLiteral("SELECT * FROM [SITUACAO ATRIBUTARIA] WHERE ST = ? ORDER BY ST"), {s.st},
        {s.st, s.abreviatura, s.descricao, numerocaixa(s.alicota).value_or(0)});
}

void listasituacoes(db::DataControl& lista, bool porcodigo) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(porcodigo ? QStringLiteral("SELECT * FROM [SITUACAO ATRIBUTARIA] ORDER BY ST")
                                  : QStringLiteral("SELECT * FROM [SITUACAO ATRIBUTARIA]"));
  lista.refresh();
}

}  // namespace registers
