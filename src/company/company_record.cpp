#include "company/company_record.h"

#include <QStringList>
#include <algorithm>

#include "common/fixed_fields.h"
#include "common/installation.h"
#include "common/note_company.h"
#include "common/one_row.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace company {
namespace {

// The columns a save writes, with their values, the password only when a
// new one was typed.
db::ColumnValues colunas(const DadosEmpresa& d) {
  db::ColumnValues c;
  for (int i = 0; i < 22; ++i) {
    if (i == PosicaoSenha) continue;
    c.push_back({QLatin1String(ColunasEmpresa[i]), d.campos[size_t(i)]});
  }
  if (d.senhasmtp)
    c.push_back({QStringLiteral("senha"), d.senhasmtp->isEmpty() ? QString() : common::cifrasenhasmtp(*d.senhasmtp)});
  c.push_back({QStringLiteral("epp"), d.epp});
  c.push_back({QStringLiteral("crt"), d.crt});
  c.push_back({QStringLiteral("regime Prefeitura"), d.regime});
  c.push_back({QStringLiteral("IncentivadorCultural"), d.incentivo});
  c.push_back({QStringLiteral("iss"), d.iss});
  c.push_back({QStringLiteral("ITOKEN"), d.itoken});
  c.push_back({QStringLiteral("CSC"), d.csc});
  c.push_back({QStringLiteral("nfse nacional"), d.nfsenacional ? QVariant(*d.nfsenacional) : QVariant()});
  c.push_back({QStringLiteral("nfse nbs"), d.nbs});
  c.push_back({QStringLiteral("nfse indop"), d.indop});
  c.push_back({QStringLiteral("regime ibscbs"), d.regimeibscbs ? QVariant(*d.regimeibscbs) : QVariant()});
  return c;
}

// The columns of CONDICOES GERAIS, in table order: the texts of the
// conditions by position.
constexpr const char* ColunasCondicoes[4] = {"condicoes de pagamento", "validade da proposta", "prazo de entrega", "observacao"};

// The first row of the general conditions.
QString ascondicoes() { return QStringLiteral("SELECT * FROM [CONDICOES GERAIS] ORDER BY [__chave] LIMIT 1"); }

// The writers of a row that is looked for and then added take the turn of
// its key among stations until the transaction in hand ends: a row found
// missing stays missing until this writer adds it, so two stations never
// add the same company, or the conditions' one row, twice.
void vezdaempresa(const db::Connection& c, const QString& cgc) { db::takeKeyTurn(c, QStringLiteral("EMPRESA"), {cgc}); }
void vezdascondicoes(const db::Connection& c) { common::vezdalinhaunica(c, QStringLiteral("CONDICOES GERAIS")); }

}  // namespace

EmpresaGravada gravaempresa(const db::Connection& c, const DadosEmpresa& d, const std::optional<db::LoadedRow>& lido) {
  const QString cgc = d.campos[PosicaoCnpj];
  const db::ColumnValues tela = colunas(d);  // seals the password before anything is written

  db::Transaction tx(c.database());
  vezdaempresa(c, cgc);
  EmpresaGravada g;
  std::optional<db::RowClaim> claim;
  db::RecordSet atuais = c.query(QStringLiteral("SELECT id, padrao FROM EMPRESA WHERE CGC = ? ORDER BY id"), {cgc});
  if (atuais.count() > 0) {
    g.id = atuais["id"].toInt();
    for (atuais.moveFirst(); !atuais.eof(); atuais.moveNext()) g.padrao = g.padrao || atuais["padrao"].toBool();
    // The row the register loaded takes only what its user changed since,
    // and only while nobody changed that meanwhile.
    db::ColumnValues escritas = tela;
    if (lido) {
      claim = db::claimRow(c, QStringLiteral("EMPRESA"), {QStringLiteral("id = ?"), {g.id}}, *lido, tela);
      if (!claim->free()) {
        g.conflito = claim;
        return g;
      }
      escritas = claim->writes;
    }
    QStringList sets;
    db::Params valores;
    for (const db::ColumnValue& v : escritas) {
      sets << QStringLiteral("[%1] = ?").arg(v.name);
      valores << v.value;
    }
    sets << QStringLiteral("padrao = ?");
    c.execute(QStringLiteral("UPDATE EMPRESA SET %1 WHERE id = ?").arg(sets.join(QStringLiteral(", "))),
              valores + db::Params{g.padrao, g.id});
  } else if (lido && lido->stored) {
    // Deleted since the register loaded it: created again only when asked.
    g.conflito = db::RowClaim{};
    g.conflito->state = db::RowClaim::State::Deleted;
    return g;
  } else {
    QStringList nomes, marcas;
    db::Params valores;
    for (const db::ColumnValue& v : tela) {
      nomes << QStringLiteral("[%1]").arg(v.name);
      marcas << QStringLiteral("?");
      valores << v.value;
    }
    g.id = db::toInteger(c.scalar(QStringLiteral("INSERT INTO EMPRESA (%1, padrao) VALUES (%2, FALSE) RETURNING id")
                                      .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                                  valores));
  }
  if (!g.padrao && db::toInteger(c.scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESA WHERE padrao = TRUE"))) == 0) {
    c.execute(QStringLiteral("UPDATE EMPRESA SET padrao = TRUE WHERE id = ?"), {g.id});
    g.padrao = true;
  }
  // The row as the register holds it: what it loaded, with what it wrote.
  const db::LoadedRow agora = db::loadedRow(c, QStringLiteral("EMPRESA"), {QStringLiteral("id = ?"), {g.id}});
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  return g;
}

QString recusaopcaoibscbs(int crt, int opcao) {
  const bool simples = crt == 1 || crt == 2;
  if (opcao == 1 && !simples)
    return QStringLiteral("A opção \"%1\" é de uma empresa do Simples Nacional (regime 1 ou 2): escolha a opção 0, 2, 3 ou 4 "
                          "para o Regime Normal, ou o regime da empresa.")
        .arg(QString::fromUtf8(OpcoesIbsCbs[1]));
  if (opcao >= 2 && opcao <= 4 && crt != 3)
    return QStringLiteral("A opção \"%1\" é de uma empresa do Regime Normal (regime 3): escolha a opção 0 ou 1 para o "
                          "Simples Nacional, ou o regime da empresa.")
        .arg(QString::fromUtf8(OpcoesIbsCbs[opcao]));
  return {};
}

int contaempresas(const db::Connection& bnc) {
  return int(db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESA"))));
}

QString listaempresas() { return QStringLiteral("SELECT * FROM EMPRESA ORDER BY padrao DESC, id"); }

void abreempresa(db::RecordSet& rs, const db::Connection& bnc, const QString& cnpj) {
  rs.close();
  rs.open(bnc, QStringLiteral("SELECT * FROM EMPRESA WHERE CGC = ? ORDER BY id"), {cnpj});
}

void abreempresapadrao(db::RecordSet& rs, const db::Connection& bnc) {
  rs.close();
  rs.open(bnc, QStringLiteral("SELECT * FROM EMPRESA WHERE padrao = TRUE ORDER BY id LIMIT 1"));
}

void abreempresas(db::RecordSet& rs, const db::Connection& bnc) {
  rs.close();
  rs.open(bnc, QStringLiteral("SELECT * FROM EMPRESA ORDER BY id"));
}

void abrecnpjs(db::RecordSet& rs, const db::Connection& bnc) {
  rs.close();
  rs.open(bnc, QStringLiteral("SELECT CGC, MIN(NOME) AS nome, MIN(id) AS id FROM EMPRESA GROUP BY CGC ORDER BY MIN(id)"));
}

bool empresaprincipal(const db::Connection& bnc, const QString& cnpj) {
  return db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESA WHERE CGC = ? AND padrao = TRUE"), {cnpj})) > 0;
}

EmpresaMantida excluiempresa(const db::Connection& c, const QString& cnpj) {
  db::Transaction tx(c.database());
  EmpresaMantida m;
  // The company's rows taken: the default mark is read as it stands.
  c.query(QStringLiteral("SELECT id FROM EMPRESA WHERE CGC = ? ORDER BY id FOR UPDATE"), {cnpj});
  m.principal = empresaprincipal(c, cnpj);
  if (m.principal) return m;
  db::Database& d = c.database();
  // The company's rows by the house rule: its own and, when it is the
  // first company, those stored without a CNPJ. Every write of a company
  // table's row under its CNPJ takes the company's row (its naming), so one
  // being saved was waited for.
  const QString primeira = common::primeiraempresa(c);
  const db::TableDef* registro = db::schema().find(c.catalog(), QStringLiteral("EMPRESA"));
  for (const db::TableDef* t : db::schema().tables()) {
    // Its documents: every company table whose rows become final, and
    // every other that keeps it.
    const bool guarda = (t->isCompanys() && t->hasFinalRows()) ||
                        (registro && std::any_of(registro->namedBy.begin(), registro->namedBy.end(), [t](const db::Naming& n) {
                           return !n.deletedWith && n.catalog.compare(t->catalog, Qt::CaseInsensitive) == 0 &&
                                  n.table.compare(t->name, Qt::CaseInsensitive) == 0;
                         }));
    if (!guarda || !d.isCatalogOpen(t->catalog) || !db::tableExists(d, t->catalog, t->name)) continue;
    const db::SqlCondition dela = common::daempresa(cnpj, primeira, QStringLiteral("[%1]").arg(t->companyColumn));
    if (d.select(t->catalog, QStringLiteral("SELECT 1 FROM [%1] WHERE 1 = 1%2 LIMIT 1").arg(t->name, dela.sql), dela.params).rowCount >
            0 &&
        !m.documentos.contains(t->name, Qt::CaseInsensitive))
      m.documentos << t->name;
  }
  if (!m.documentos.isEmpty()) return m;
  // Its rows that never become final (its settings, its balances) go with
  // it; those stored without a CNPJ are the next first company's.
  if (registro)
    for (const db::Naming& n : registro->namedBy)
      if (n.deletedWith && d.isCatalogOpen(n.catalog) && db::tableExists(d, n.catalog, n.table))
        d.execute(n.catalog, QStringLiteral("DELETE FROM [%1] WHERE [%2] = ?").arg(n.table, n.columns.front().first), {cnpj});
  c.execute(QStringLiteral("DELETE FROM EMPRESA WHERE CGC = ?"), {cnpj});
  tx.commit();
  return m;
}

QString mensagemempresacomdocumentos(const EmpresaMantida& m) {
  return QStringLiteral("Esta empresa tem documentos (%1) e não pode ser excluída: nada foi excluído.")
      .arg(m.documentos.join(QStringLiteral(", ")));
}

std::optional<LocalEmpresa> localdaprimeiraempresa(const db::Connection& bnc) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT CIDADE, ESTADO FROM EMPRESA ORDER BY id LIMIT 1"));
  if (rs.count() == 0) return std::nullopt;
  return LocalEmpresa{rs["CIDADE"].text(), rs["ESTADO"].text()};
}

std::optional<CondicoesGerais> lecondicoes(const db::Connection& bnc7) {
  db::RecordSet rs = bnc7.query(ascondicoes());
  if (rs.count() == 0) return std::nullopt;
  CondicoesGerais c;
  for (int i = 0; i < 4; ++i) c.textos[size_t(i)] = rs[i].isNull() ? QString() : rs[i].text();
  c.lido = db::loadedRow(rs);
  return c;
}

void criacondicoes(const db::Connection& c) {
  db::Transaction tx(c.database());
  vezdascondicoes(c);
  if (db::toInteger(c.scalar(QStringLiteral("SELECT COUNT(*) FROM [CONDICOES GERAIS]"))) == 0)
    c.execute(QStringLiteral("INSERT INTO [CONDICOES GERAIS] ([condicoes de pagamento]) VALUES (?)"),
              {QStringLiteral("À VISTA")});
  tx.commit();
}

CadastroGravado gravacadastro(const db::Connection& bnc, const db::Connection& bnc7, const DadosEmpresa& dados,
                              const CondicoesGerais& condicoes, const std::optional<db::LoadedRow>& lido,
                              const std::optional<db::LoadedRow>& condicoeslidas) {
  db::Transaction tx(bnc.database());
  CadastroGravado g;
  g.empresa = gravaempresa(bnc, dados, lido);
  if (g.empresa.conflito) return g;
  vezdascondicoes(bnc7);
  db::RecordSet c;
  if (condicoeslidas) {
    // The row the register loaded takes only the texts its user changed
    // since, and only while nobody changed those meanwhile.
    db::ColumnValues tela;
    for (int i = 0; i < 4; ++i) tela.push_back({QLatin1String(ColunasCondicoes[i]), condicoes.textos[size_t(i)].toUpper()});
    const db::RowClaim claim = db::openForSave(c, bnc7, ascondicoes(), {}, *condicoeslidas, tela);
    if (!claim.free()) {
      g.conflitocondicoes = claim;
      return g;
    }
    if (!claim.writes.empty()) {
      db::setWrites(c, claim);
      c.update();
    }
    g.condicoes = claim.saved(db::loadedRow(c));
  } else {
    c.open(bnc7, ascondicoes());
    if (c.count() == 0)
      c.addNew();
    else
      c.moveFirst();
    for (int i = 0; i < 4; ++i) c.set(i, condicoes.textos[size_t(i)].toUpper());
    c.update();
    g.condicoes = db::loadedRow(c);
  }
  tx.commit();
  return g;
}

std::optional<QString> codigomunicipio(const db::Connection& bnc, const QString& cidade, const QString& estado) {
  db::RecordSet r =
      bnc.query(QStringLiteral("SELECT * FROM municipios WHERE ([nome_município] = ? AND est = ?) OR (cidade = ? AND est = ?)"),
                {cidade, estado, common::formatacampoalfa(cidade, 0), estado});
  if (r.count() == 0) return std::nullopt;
  return r["município"].text();
}

int provedornfse(const db::Connection& bnc, const QVariant& municipio) {
  db::RecordSet ws = bnc.query(QStringLiteral("SELECT webservices FROM webservices WHERE municipio = ?"), {municipio});
  if (ws.count() == 0) return 0;
  const db::Value provedor = ws[0];
  if (provedor.isNull()) return 4;
  if (provedor.text() == QLatin1String("DSF")) return 1;
  if (provedor.text() == QLatin1String("PAULISTANA")) return 2;
  return 0;
}

std::optional<Siafi> siafidacidade(const db::Connection& bnc, const QString& cidade) {
  db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT * FROM siafi WHERE nome = ? OR nome = ?"), {cidade, common::formatacampoalfa(cidade, 0)});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return Siafi{rs["cod siafi"].text(), rs["nome"].text()};
}

}  // namespace company
