#include "workshop/document_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "common/folders.h"
#include "common/installation.h"
#include "common/keys.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/turn_insert.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "sales/vendedor_record.h"
#include "security/audit.h"

namespace workshop {

namespace {

const QString kMarcaSenha = QStringLiteral("$doc1$");

bool vendedorcadastrado(const db::Connection& bnc, const QString& codigo) { return sales::levendedor(bnc, codigo).has_value(); }
bool transportadorcadastrado(const db::Connection& bnc, const QString& codigo) {
  return registers::letransportador(bnc, codigo).has_value();
}

// A party kind: the word of its messages, and how its register tells a
// code registered: through the register's reader, or else by its table
// and key column.
struct Parte {
  const char* palavra;
  bool (*cadastrada)(const db::Connection& bnc, const QString& codigo);
  const char* tabela;
  const char* chave;
  bool mestre5;
};

const Parte kPartes[] = {{"Cliente ", &registers::clienteexiste, nullptr, nullptr, false},
                         {"Fornecedor ", nullptr, "CADASTRO DE FORNECEDOR", "codigo", false},
                         {"Vendedor ", &vendedorcadastrado, nullptr, nullptr, false},
                         {"Transportadora ", &transportadorcadastrado, nullptr, nullptr, false},
                         {"Banco ", nullptr, "BANCOS", "CODIGO BANCO", false},
                         {"Funcionario ", nullptr, "CADASTRO FUNCIONAL", "CODIGO", true}};

const Parte* parte(int tipo) { return tipo >= 1 && tipo <= 6 ? &kPartes[tipo - 1] : nullptr; }

}  // namespace

QString tipodedocumento(int tipodocumento) { return tipodocumento == 1 ? DocumentoWord : DocumentoExcel; }

int tipodarelacao(const QString& opcaoform) {
  static const QRegularExpression inicio(QStringLiteral(R"(^\s*(\d+))"));
  const auto m = inicio.match(opcaoform);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString palavradaparte(int tipo) {
  const Parte* p = parte(tipo);
  return p ? QString::fromUtf8(p->palavra) : QString();
}

bool partecadastrada(const db::Connection& bnc, const db::Connection& bnc6, int tipo, const QString& codigo) {
  const Parte* p = parte(tipo);
  if (!p) return false;
  if (p->cadastrada) return p->cadastrada(bnc, codigo);
  const db::Connection& c = p->mestre5 ? bnc6 : bnc;
  return db::toInteger(c.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = ?")
                                    .arg(QString::fromLatin1(p->tabela), QString::fromLatin1(p->chave)),
                                {codigo})) > 0;
}

std::optional<Autor> autordousuario(const db::Connection& bnc6, const QString& usuario) {
  const db::RecordSet rs = bnc6.query(
      QStringLiteral("SELECT [NOME FUNCIONARIO], CARGO, USUARIO FROM [CADASTRO FUNCIONAL] WHERE USUARIO = ?"), {usuario});
  if (rs.count() == 0) return std::nullopt;
  return Autor{rs.valueAt(0, 0), rs.valueAt(0, 1), rs.valueAt(0, 2)};
}

QString nomecomextensao(const QString& nome, int tipodocumento) {
  const QString extensao = tipodocumento == 1 ? QStringLiteral(".doc") : QStringLiteral(".xls");
  return nome.contains(extensao, Qt::CaseSensitive) ? nome : nome + extensao;
}

std::optional<QString> caminhododocumento(int tipo, const QString& codigo, const QString& documento) {
  const QString pasta = registers::pastadaparte(tipo, codigo);
  if (pasta.isEmpty() || !common::nomedearquivo(documento)) return std::nullopt;
  return pasta + u'/' + documento;
}

QStringList documentosdaparte(const db::Connection& bnc6, int tipo, const QString& codigo, const QString& tipodoc) {
  const db::RecordSet rs = bnc6.query(
      QStringLiteral("SELECT DOCUMENTO FROM CONSENSO WHERE RELACIONADO = ? AND [TIPO RELACAO] = ? AND [tipo documento] = ?"),
      {codigo, tipo, tipodoc});
  QStringList nomes;
  for (int i = 0; i < rs.count(); ++i) {
    const QString nome = db::toText(rs.valueAt(i, 0));
    const auto caminho = caminhododocumento(tipo, codigo, nome);
    if (caminho && QFileInfo(*caminho).isFile()) nomes << nome;
  }
  return nomes;
}

db::RecordSet registrododocumento(const db::Connection& bnc6, int tipo, const QString& codigo, const QString& tipodoc,
                                  const QString& documento) {
  return bnc6.query(QStringLiteral("SELECT * FROM CONSENSO WHERE RELACIONADO = ? AND [TIPO RELACAO] = ? AND "
                                   "[tipo documento] = ? AND DOCUMENTO = ?"),
                    {codigo, tipo, tipodoc, documento});
}

void registradocumento(const db::Connection& bnc6, const NovoDocumento& d, const QString& usuario, const QString& legenda,
                       const QDateTime& agora) {
  const auto caminho = caminhododocumento(d.tipo, d.codigo, d.documento);
  if (!caminho) throw std::runtime_error("nome de documento inválido");
  const QVariant senha =
      d.senha.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(common::selacomchave(kMarcaSenha, d.senha));
  db::Transaction tx(bnc6.database());
  bnc6.execute(QStringLiteral("INSERT INTO CONSENSO (DOCUMENTO, TITULO, DESCRICAO, [tipo documento], DATA, FUNCIONARIO, "
                              "CARGO, USUARIO, RELACIONADO, [TIPO RELACAO], Senha, localizacao) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {d.documento, d.documento, d.descricao, tipodedocumento(d.tipodocumento), agora.date(), d.autor.nome,
                d.autor.cargo, d.autor.usuario, d.codigo, d.tipo, senha, *caminho});
  security::gravaevento(
      usuario, QStringLiteral("Criou Documento ") + d.documento + u' ' + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
      legenda, QStringLiteral("false"));
  tx.commit();
}

QString senhadodocumento(const QVariant& guardada) {
  const QString s = db::toText(guardada);
  return s.isEmpty() ? QString() : common::abrecomchave(kMarcaSenha, s);
}

namespace {

db::SqlCondition dodocumento(const QString& documento, const QString& codigo, int tipo) {
  return {QStringLiteral("DOCUMENTO = ? AND RELACIONADO = ? AND [TIPO RELACAO] = ?"), {documento, codigo, tipo}};
}

}  // namespace

int proximarevisao(const db::Connection& bnc6, const QString& documento, const QString& codigo, int tipo) {
  // The save's own numbering, in a transaction that writes nothing.
  db::Transaction tx(bnc6.database());
  const int numero =
      int(db::next_number(bnc6, QStringLiteral("REVISAO"), QStringLiteral("REVISAO"), dodocumento(documento, codigo, tipo)));
  tx.rollback();
  return numero;
}

int gravarevisao(const db::Connection& bnc6, const QString& documento, const QString& codigo, int tipo, const QDate& data,
                 const QString& descricao, const QString& responsavel) {
  db::Transaction tx(bnc6.database());
  const int numero =
      int(db::next_number(bnc6, QStringLiteral("REVISAO"), QStringLiteral("REVISAO"), dodocumento(documento, codigo, tipo)));
  bnc6.execute(QStringLiteral("INSERT INTO REVISAO (DOCUMENTO, REVISAO, DATA, DESCRICAO, RESPONSAVEL, RELACIONADO, "
                              "[TIPO RELACAO]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {documento, numero, data, descricao, responsavel, codigo, tipo});
  tx.commit();
  return numero;
}

bool gravarevisaosemnumero(const db::Connection& bnc6, const QString& documento, const QString& codigo, int tipo,
                           const QDate& data, const QString& descricao, const QString& responsavel) {
  const db::SqlCondition c = dodocumento(documento, codigo, tipo);
  db::Transaction tx(bnc6.database());
  // A revision of no number is one per description and day, which the
  // unique index (over the number) lets repeat: held by the turn.
  const bool gravada = db::insertUnderTurn(bnc6, QStringLiteral("REVISAO"),
                                          {c.sql + QStringLiteral(" AND DESCRICAO = ? AND DATA = ?"), c.params + db::Params{descricao, data}},
                                          {{QStringLiteral("DOCUMENTO"), documento},
                                           {QStringLiteral("DATA"), data},
                                           {QStringLiteral("DESCRICAO"), descricao},
                                           {QStringLiteral("RESPONSAVEL"), responsavel},
                                           {QStringLiteral("RELACIONADO"), codigo},
                                           {QStringLiteral("TIPO RELACAO"), tipo}});
  tx.commit();
  return gravada;
}

void renumerarevisoesrepetidas(db::Database& d) {
  const QString m5 = QStringLiteral("mestre5");
  const QString chave = QString::fromLatin1(db::HiddenKeyColumn);
  const QString dodoc = QStringLiteral("DOCUMENTO = ? AND RELACIONADO = ? AND [TIPO RELACAO] = ?");
  const db::Rows grupos = d.select(m5, QStringLiteral("SELECT DOCUMENTO, RELACIONADO, [TIPO RELACAO], REVISAO FROM REVISAO "
                                                      "WHERE DOCUMENTO IS NOT NULL AND RELACIONADO IS NOT NULL AND "
                                                      "[TIPO RELACAO] IS NOT NULL AND REVISAO IS NOT NULL "
                                                      "GROUP BY DOCUMENTO, RELACIONADO, [TIPO RELACAO], REVISAO HAVING COUNT(*) > 1"));
  for (int g = 0; g < grupos.rowCount; ++g) {
    const db::Params doc(grupos.values.begin() + g * 4, grupos.values.begin() + g * 4 + 3);
    const db::Rows linhas = d.select(m5,
                                     QStringLiteral("SELECT [%1], DATA, DESCRICAO, RESPONSAVEL FROM REVISAO WHERE %2 AND REVISAO = ? "
                                                    "ORDER BY [%1]")
                                         .arg(chave, dodoc),
                                     doc + db::Params{grupos.values.at(size_t(g) * 4 + 3)});
    // The first entered keeps the number; each other either repeats one
    // kept (gone) or is a revision of its own (numbered after the last).
    std::vector<QStringList> mantidas;
    for (int l = 0; l < linhas.rowCount; ++l) {
      const QVariant linha = linhas.values.at(size_t(l) * 4);
      QStringList conteudo;
      for (int c = 1; c < 4; ++c) conteudo << db::toText(linhas.values.at(size_t(l) * 4 + size_t(c)));
      if (l == 0) {
        mantidas.push_back(conteudo);
      } else if (std::find(mantidas.begin(), mantidas.end(), conteudo) != mantidas.end()) {
        d.execute(m5, QStringLiteral("DELETE FROM REVISAO WHERE [%1] = ?").arg(chave), {linha});
      } else {
        mantidas.push_back(conteudo);
        const qint64 ultima = db::toInteger(d.select(m5, QStringLiteral("SELECT MAX(REVISAO) FROM REVISAO WHERE ") + dodoc, doc).values.at(0));
        d.execute(m5, QStringLiteral("UPDATE REVISAO SET REVISAO = ? WHERE [%1] = ?").arg(chave), {ultima + 1, linha});
      }
    }
  }
}

db::RecordSet revisoes(const db::Connection& bnc6, const QString& documento, const QString& codigo, int tipo) {
  const db::SqlCondition c = dodocumento(documento, codigo, tipo);
  return bnc6.query(QStringLiteral("SELECT * FROM REVISAO WHERE ") + c.sql + QStringLiteral(" ORDER BY REVISAO"), c.params);
}

std::vector<ItemConsenso> listaconsenso(const db::RecordSet& rs) {
  std::vector<ItemConsenso> itens;
  const int localizacao = rs.fieldIndex(QStringLiteral("localizacao"));
  for (int i = 0; i < rs.count(); ++i) {
    const QString caminho = db::toText(rs.valueAt(i, localizacao));
    if (caminho.isEmpty()) continue;
    const QFileInfo f(caminho);
    if (!f.isFile()) continue;
    itens.push_back({i, db::toText(rs.valueAt(i, 0)),
                     db::toText(rs.valueAt(i, 3)).contains(QLatin1String("word"), Qt::CaseInsensitive), f.size(),
                     f.lastModified()});
  }
  return itens;
}

db::RecordSet consensos(const db::Connection& bnc6, OrdemConsenso ordem) {
  QString sql = QStringLiteral("SELECT * FROM CONSENSO");
  switch (ordem) {
    case OrdemConsenso::DataRecente:
      sql += QStringLiteral(" ORDER BY DATA DESC");
      break;
    case OrdemConsenso::TituloAsc:
      sql += QStringLiteral(" ORDER BY TITULO");
      break;
    case OrdemConsenso::TituloDesc:
      sql += QStringLiteral(" ORDER BY TITULO DESC");
      break;
    case OrdemConsenso::DataAntiga:
      sql += QStringLiteral(" ORDER BY DATA");
      break;
    case OrdemConsenso::Nenhuma:
      break;
  }
  return bnc6.query(sql);
}

bool excluiconsenso(const db::Connection& bnc6, const QString& documento, const QString& codigo, int tipo, const QString& usuario,
                    const QString& legenda) {
  QString arquivo;
  {
    db::Transaction tx(bnc6.database());
    const QString chave = QString::fromLatin1(db::HiddenKeyColumn);
    const db::RecordSet rs = bnc6.query(QStringLiteral("SELECT [%1] AS linha, localizacao FROM CONSENSO WHERE DOCUMENTO = ? AND "
                                                       "RELACIONADO = ? AND [TIPO RELACAO] = ? ORDER BY DATA LIMIT 1")
                                            .arg(chave),
                                        {documento, codigo, tipo});
    if (rs.count() == 0) return false;
    arquivo = db::toText(rs.valueAt(0, 1));
    // The oldest row alone: the table enforces no key and may hold the
    // same document twice.
    bnc6.execute(QStringLiteral("DELETE FROM CONSENSO WHERE [%1] = ?").arg(chave), {rs.valueAt(0, 0)});
    const db::SqlCondition c = dodocumento(documento, codigo, tipo);
    bnc6.execute(QStringLiteral("DELETE FROM REVISAO WHERE ") + c.sql, c.params);
    security::gravaevento(usuario, QStringLiteral("Excluiu : ") + documento + QStringLiteral(", "), legenda,
                          QStringLiteral("false"));
    tx.commit();
  }
  const core::StartupState& st = core::startup();
  if (!arquivo.isEmpty() && common::dentrodapasta(arquivo, st.pastadados + st.pastadocumentos)) QFile::remove(arquivo);
  return true;
}

GravacaoConsenso alteraconsenso(const db::Connection& bnc6, const QString& documento, const QString& descricao,
                                const std::optional<QDate>& data, const std::optional<db::LoadedRow>& lido) {
  GravacaoConsenso g;
  const QString chave = QString::fromLatin1(db::HiddenKeyColumn);
  // The row loaded is the document of its party.
  QString onde = QStringLiteral("DOCUMENTO = ?");
  db::Params p{documento};
  if (lido && lido->stored) {
    onde += QStringLiteral(" AND RELACIONADO = ? AND [TIPO RELACAO] = ?");
    p << lido->value(QStringLiteral("RELACIONADO")).value_or(QVariant())
      << lido->value(QStringLiteral("TIPO RELACAO")).value_or(QVariant());
  }
  db::Transaction tx(bnc6.database());
  const db::RecordSet rs =
      bnc6.query(QStringLiteral("SELECT [%1] AS linha FROM CONSENSO WHERE %2 ORDER BY TITULO LIMIT 1").arg(chave, onde), p);
  if (rs.count() == 0) {
    if (lido && lido->stored) {
      db::RowClaim apagado;
      apagado.state = db::RowClaim::State::Deleted;
      g.conflito = apagado;
    }
    return g;
  }
  g.achado = true;
  const db::SqlCondition dalinha{QStringLiteral("[%1] = ?").arg(chave), {rs.valueAt(0, 0)}};
  db::ColumnValues escritas{{QStringLiteral("DESCRICAO"), descricao},
                            {QStringLiteral("DATA"), data ? QVariant(*data) : QVariant(QMetaType::fromType<QDate>())}};
  std::optional<db::RowClaim> claim;
  if (lido) {
    claim = db::claimRow(bnc6, QStringLiteral("CONSENSO"), dalinha, *lido, escritas);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    escritas = claim->writes;
  }
  const db::SetClause sets = db::setClause(escritas);
  if (!sets.empty())
    bnc6.execute(QStringLiteral("UPDATE CONSENSO SET %1 WHERE ").arg(sets.sql) + dalinha.sql, sets.params + dalinha.params);
  const db::LoadedRow agora = db::loadedRow(bnc6, QStringLiteral("CONSENSO"), dalinha);
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  return g;
}

}  // namespace workshop
