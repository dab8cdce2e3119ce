// An installation as an earlier version of the program leaves it, made by
// that version's own program: scripts/make-installation-fixture builds this
// file into the program of the version asked for, which then, with
// TARVENDO_FAZ_INSTALACAO set, does what its first start and its use do
// instead of starting:
//   - its installer creates the catalogs and tables, and its structure
//     update records them as a started installation records them;
//   - a company complete for the start (Niterói, RJ) and its administrator
//     (ANA, password "senha", every right), and a second company (São
//     Gonçalo, RJ), not the default one;
//   - in every table the installer left empty, two rows of plausible values
//     (the second without a company), and a third that repeats the first
//     (rows stored twice under a key a later version declares) wherever the
//     version lets it; rows name rows that were never written (a code typed
//     for a client deleted since);
//   - the receivables hold a title paid, one open and one paid in part;
//   - an NF-e the authority authorised, with its line and the name of its
//     XML file, and a withdrawal order with its quote.
// The connection comes from the environment (TARVENDO_FAZ_*). It prints a
// line per table it could not fill as it wanted, and writes nothing else.
//
// It is written against what every version since the structure update has:
// the schema's declarations, the database layer, the installer, the update
// and the password hash. It is not part of the build of this version.

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

#include "core/schema_update.h"
#include "core/startup_state.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "security/passwords.h"

namespace {

const QString kCnpj = QStringLiteral("11.222.333/0001-81");
const QString kCnpjSegunda = QStringLiteral("11.444.777/0001-61");

QStringList catalogos() {
  return {QStringLiteral("mestre"),  QStringLiteral("mestre1"), QStringLiteral("mestre2"),
          QStringLiteral("mestre3"), QStringLiteral("mestre4"), QStringLiteral("mestre5"),
          QStringLiteral("SENHAS"),  QStringLiteral("EMAILS"),  QStringLiteral("ORCAMENTOS")};
}

bool eh(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The value of row `r` (1, 2, ...) for a column; null for an identity.
QVariant valor(const db::ColumnDef& c, int r) {
  using T = db::ColumnType;
  if (eh(c.name, "cnpj") || eh(c.name, "cgc")) return r == 2 ? QVariant() : QVariant(kCnpj);
  switch (c.type) {
    case T::Text: {
      const QString v = QString::number(r);
      return c.length > 0 ? v.left(c.length) : v;
    }
    case T::Memo:
      return QStringLiteral("linha %1").arg(r);
    case T::Int16:
    case T::Int32:
    case T::Int64:
      return r;
    case T::Double:
      return r + 0.5;
    case T::Money:
      return r * 100 + 0.25;  // exact in binary
    case T::Bool:
      return r % 2 == 0;
    case T::Date:
    case T::DateTime:
      return QDateTime(QDate(2026, 11, r), QTime(10, 0));
    case T::Identity:
      break;
  }
  return QVariant();
}

QString colunas(const QStringList& nomes) {
  QStringList l;
  for (const QString& n : nomes) l << u'[' + n + u']';
  return l.join(QStringLiteral(", "));
}

void insere(db::Database& d, const db::TableDef& t, const QStringList& nomes, const QVariantList& valores) {
  QStringList marcas;
  for (qsizetype i = 0; i < nomes.size(); ++i) marcas << QStringLiteral("?");
  d.execute(t.catalog, QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(t.name, colunas(nomes), marcas.join(u',')),
            valores);
}

qint64 linhas(db::Database& d, const db::TableDef& t) {
  const db::Rows r = d.select(t.catalog, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(t.name));
  return r.values.at(0).toLongLong();
}

void avisa(const db::TableDef& t, const char* oque, const std::exception& e) {
  std::printf("%s.%s: %s: %s\n", qPrintable(t.catalog), qPrintable(t.name), oque, e.what());
}

// A row of `r`'s values in every column but the identity; `ajuste` sets some.
void linhagenerica(db::Database& d, const db::TableDef& t, int r, const QHash<QString, QVariant>& ajuste = {}) {
  QStringList nomes;
  QVariantList valores;
  for (const db::ColumnDef& c : t.columns) {
    if (c.type == db::ColumnType::Identity) continue;
    nomes << c.name;
    const auto a = ajuste.constFind(c.name.toUpper());
    valores << (a != ajuste.constEnd() ? a.value() : valor(c, r));
  }
  insere(d, t, nomes, valores);
}

void preenche(db::Database& d) {
  for (const db::TableDef* t : db::schema().tables()) {
    if (!catalogos().contains(t->catalog, Qt::CaseInsensitive)) continue;
    if (eh(t->name, "ESTRUTURA") || eh(t->name, "PASSOS DE ATUALIZACAO")) continue;
    if (eh(t->name, "EMPRESA")) {
      insere(d, *t,
             {QStringLiteral("NOME"), QStringLiteral("CGC"), QStringLiteral("CIDADE"), QStringLiteral("ESTADO"),
              QStringLiteral("codigo municipio"), QStringLiteral("padrao")},
             {QStringLiteral("Extintores Niterói Ltda"), kCnpj, QStringLiteral("NITEROI"), QStringLiteral("RJ"), 3303302, true});
      // A second company of the installation, not the default one.
      try {
        insere(d, *t,
               {QStringLiteral("NOME"), QStringLiteral("CGC"), QStringLiteral("CIDADE"), QStringLiteral("ESTADO"),
                QStringLiteral("codigo municipio"), QStringLiteral("padrao")},
               {QStringLiteral("Extintores São Gonçalo Ltda"), kCnpjSegunda, QStringLiteral("SAO GONCALO"), QStringLiteral("RJ"),
                3304904, false});
      } catch (const std::exception& e) {
        avisa(*t, "segunda empresa", e);
      }
      continue;
    }
    if (eh(t->name, "SENHAS") && eh(t->catalog, "SENHAS")) {
      insere(d, *t, {QStringLiteral("nome"), QStringLiteral("senha"), QStringLiteral("admin"), QStringLiteral("email")},
             {QStringLiteral("ANA"), security::hashsenha(QStringLiteral("senha")), true, QStringLiteral("ana@example.com")});
      // Every right on every item, as the first user is registered.
      d.execute(t->catalog, QStringLiteral("INSERT INTO controlsenha (usuario, item, nomefrm, gravar, alterar, excluir, imprimir, "
                                           "consultar) SELECT 'ANA', item, nomefrm, TRUE, TRUE, TRUE, TRUE, TRUE FROM [ITENS DE SENHA]"));
      continue;
    }
    try {
      if (linhas(d, *t) > 0) continue;  // the installer's own rows
      linhagenerica(d, *t, 1);
      linhagenerica(d, *t, 2);
    } catch (const std::exception& e) {
      avisa(*t, "linhas", e);
      continue;
    }
    // The first row again, where the version lets it.
    try {
      linhagenerica(d, *t, 1);
    } catch (const std::exception& e) {
      avisa(*t, "repetida", e);
    }
    if (eh(t->name, "CONTAS A RECEBER")) {
      // A title paid in part: dated, not paid, money received.
      try {
        linhagenerica(d, *t, 4,
                      {{QStringLiteral("CODIGO"), QStringLiteral("4")},
                       {QStringLiteral("PAGO"), false},
                       {QStringLiteral("DATA DO PAGAMENTO"), QDateTime(QDate(2026, 12, 10), QTime(9, 0))},
                       {QStringLiteral("VALOR DESTA PARCELA"), 329.0},
                       {QStringLiteral("VALOR EM DINHEIRO"), 200.0}});
      } catch (const std::exception& e) {
        avisa(*t, "paga em parte", e);
      }
    }
  }
}

const db::TableDef* tabela(const char* catalogo, const char* nome) {
  for (const db::TableDef* t : db::schema().tables())
    if (eh(t->catalog, catalogo) && eh(t->name, nome)) return t;
  return nullptr;
}

// A row of the first row's values (which name rows that exist) with some
// set, told when the version refuses it.
void linha(db::Database& d, const char* catalogo, const char* nome, const QHash<QString, QVariant>& ajuste, const char* oque) {
  const db::TableDef* t = tabela(catalogo, nome);
  if (!t) return;
  try {
    linhagenerica(d, *t, 1, ajuste);
  } catch (const std::exception& e) {
    avisa(*t, oque, e);
  }
}

// An NF-e the authority authorised, with its line: saved and sent, then
// its authorisation, key and the name of its XML file recorded, as the
// note form's road does (a line goes in while the note is not final).
void notaautorizada(db::Database& d) {
  const QString numero = QStringLiteral("000101");
  linha(d, "mestre1", "NOTAS",
        {{QStringLiteral("NUMERO DA NOTA"), numero}, {QStringLiteral("STATUS"), true}, {QStringLiteral("TRANSMITIDA"), false},
         {QStringLiteral("CANCELAMENTO"), QString()}, {QStringLiteral("AUTORIZACAO"), QString()},
         {QStringLiteral("PROTOCOLO"), QString()}, {QStringLiteral("CNPJ"), kCnpj}},
        "nota autorizada");
  linha(d, "mestre1", "MOVIMENTOS VENDAS",
        {{QStringLiteral("NUMERO NOTA"), numero}, {QStringLiteral("STATUS"), true}, {QStringLiteral("CNPJ"), kCnpj}},
        "linha da nota autorizada");
  const QString chave = QStringLiteral("33261111222333000181550010000001011000001017");
  try {
    d.execute(QStringLiteral("mestre1"),
              QStringLiteral("UPDATE NOTAS SET [Transmitida] = TRUE, [protocolo] = ?, [autorizacao] = ?, [chaveacesso] = ?, "
                             "[xmlproc] = ? WHERE [NUMERO DA NOTA] = ? AND [status] = TRUE"),
              {QStringLiteral("333260000000101"), QStringLiteral("333260000000101 - Autorizado o uso da NF-e"), chave,
               chave + QStringLiteral("-procNFe.xml"), numero});
  } catch (const std::exception& e) {
    std::printf("mestre1.NOTAS: autorização: %s\n", e.what());
  }
}

// A withdrawal order and its quote, which carries the order's number.
void ordemcomorcamento(db::Database& d) {
  const QString numero = QStringLiteral("2026110401");
  linha(d, "mestre3", "ORDEM", {{QStringLiteral("NUMERO RETIRADA"), numero}, {QStringLiteral("CODIGO CLIENTE"), QStringLiteral("1")}},
        "ordem com orçamento");
  linha(d, "ORCAMENTOS", "DADOS ORC AVULSOS", {{QStringLiteral("ORCAMENTO"), numero}}, "orçamento da ordem");
  linha(d, "ORCAMENTOS", "XPRODUTOS ORC AVULSO", {{QStringLiteral("ORCAMENTO"), numero}}, "linha do orçamento da ordem");
}

}  // namespace

int fazinstalacao() {
  db::ServerSettings s;
  s.backend =
      qEnvironmentVariable("TARVENDO_FAZ_BACKEND") == QLatin1String("postgres") ? db::Backend::Postgres : db::Backend::Sqlite;
  s.dataFolder = qEnvironmentVariable("TARVENDO_FAZ_FOLDER");
  s.host = qEnvironmentVariable("TARVENDO_FAZ_HOST");
  s.port = qEnvironmentVariableIntValue("TARVENDO_FAZ_PORT");
  s.database = qEnvironmentVariable("TARVENDO_FAZ_DATABASE");
  s.user = qEnvironmentVariable("TARVENDO_FAZ_USER");
  s.password = qEnvironmentVariable("TARVENDO_FAZ_PASSWORD");
  s.sslMode = QStringLiteral("disable");
  try {
    const QStringList c = catalogos();
    // The start's names: index 7 is empty, EMAILS and ORCAMENTOS follow it.
    auto& nomes = core::startup().nomesbancos;
    for (auto& n : nomes) n.clear();
    for (int i = 0; i < c.size(); ++i) nomes[size_t(i < 7 ? i : i + 1)] = c[i];
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), c);
    for (const QString& k : c) d->openCatalog(k);
    core::atualizaestrutura(*d, db::schema());
    preenche(*d);
    notaautorizada(*d);
    ordemcomorcamento(*d);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fazinstalacao: %s\n", e.what());
    return 1;
  }
}
