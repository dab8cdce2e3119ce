#include "mail/contacts_sources.h"

#include "platform/db/connection.h"
#include "platform/db/record_set.h"

namespace mail {

namespace {

// Every row with a name gives an entry; those with an address get it and
// the letter "M".
QList<EntradaContato> entradas(const db::RecordSet& rs) {
  QList<EntradaContato> out;
  for (int i = 0; i < rs.count(); ++i) {
    const db::Value nome(rs.valueAt(i, 0));
    const db::Value email(rs.valueAt(i, 1));
    if (nome.isNull()) continue;
    EntradaContato e{nome.text(), {}, {}};
    if (!email.isNull()) {
      e.email = email.text();
      e.tipo = QStringLiteral("M");
    }
    out.append(e);
  }
  return out;
}

struct Cadastro {
  int opcao;
  const char* tabela;
  const char* nome;
  const char* codigo;
  int tipo;  // the party kind the addresses are kept under
};

constexpr Cadastro Cadastros[] = {
    {2, "mestre1.[CADASTRO DE FORNECEDOR]", "FORNECEDOR", "codigo", 2},
    {4, "mestre1.[VENDEDOR]", "VENDEDOR", "CODIGO DO VENDEDOR", 3},
    {5, "mestre.[BANCOS]", "nome do BANCO", "CODIGO BANCO", 5},
    {6, "mestre5.[CADASTRO FUNCIONAL]", "usuario", "CODIGO", 6},
    {7, "mestre1.[TRANSPORTADOR]", "TRANSPORTADOR", "CODIGO DO TRANSPORTADOR", 4},
};

ContatosOutlook& fonteoutlook() {
  static ContatosOutlook fonte;
  return fonte;
}

}  // namespace

QList<EntradaContato> contatosdocadastro(const db::Connection& bancmail, int opcao) {
  for (const Cadastro& c : Cadastros) {
    if (c.opcao != opcao) continue;
    const QString sql = QStringLiteral("SELECT r.[%1], e.EMAIL FROM [EMAILS] e INNER JOIN %2 r ON r.[%3] = e.CODIGO "
                                       "WHERE e.TIPO = ? AND e.EMAIL IS NOT NULL ORDER BY r.[%1]")
                            .arg(QLatin1String(c.nome), QLatin1String(c.tabela), QLatin1String(c.codigo));
    return entradas(bancmail.query(sql, {c.tipo}));
  }
  return {};
}

QStringList areasdeatuacao(const db::Connection& bnc) {
  const db::RecordSet rs = bnc.query(QStringLiteral(
      "SELECT [RAMO ATIVIDADE] FROM [CADASTRO DE CLIENTES] WHERE [ENDEREÇO E MAIL] <> '' AND [RAMO ATIVIDADE] <> '' "
      "GROUP BY [RAMO ATIVIDADE] ORDER BY [RAMO ATIVIDADE]"));
  QStringList out;
  for (int i = 0; i < rs.count(); ++i) out << db::Value(rs.valueAt(i, 0)).text();
  return out;
}

QList<EntradaContato> clientesdaarea(const db::Connection& bancmail, const QString& area) {
  return entradas(bancmail.query(
      QStringLiteral("SELECT c.CLIENTE, e.EMAIL FROM mestre1.[CADASTRO DE CLIENTES] c INNER JOIN [EMAILS] e "
                     "ON c.[CODIGO DO CLIENTE] = e.CODIGO WHERE e.TIPO = 1 AND e.EMAIL IS NOT NULL "
                     "AND c.[RAMO ATIVIDADE] = ? ORDER BY c.CLIENTE"),
      {area}));
}

QList<EntradaContato> clientesdoorcamentofx(const db::Connection& bancmail, const db::Connection& bnc1, bool todos) {
  if (todos)
    return entradas(bancmail.query(QStringLiteral(
        "SELECT c.CLIENTE, e.EMAIL FROM mestre.[CLIENTES DE ORCAMENTO FX] c INNER JOIN [EMAILS] e "
        "ON c.[CODIGO DO CLIENTE] = e.CODIGO WHERE e.TIPO = 1 AND e.EMAIL IS NOT NULL ORDER BY c.CLIENTE")));
  return entradas(bnc1.query(QStringLiteral(
      "SELECT CLIENTE, [ENDEREÇO E MAIL] FROM mestre.[CLIENTES DE ORCAMENTO FX] "
      "WHERE [ENDEREÇO E MAIL] IS NOT NULL AND [ENDEREÇO E MAIL] <> '' ORDER BY CLIENTE")));
}

void marcaclientessemnome(const db::Connection& bnc) {
  bnc.execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ATIVO = ? WHERE CLIENTE IS NULL OR "
                             "TRIM(CLIENTE) = '' OR CLIENTE = ? OR CLIENTE = ?"),
              {QStringLiteral("CLIENTE/00"), QStringLiteral("CLIENTE/"), QStringLiteral("CLIENTE")});
}

void setContatosoutlook(ContatosOutlook fonte) { fonteoutlook() = std::move(fonte); }

QList<EntradaContato> contatosoutlook() { return fonteoutlook() ? fonteoutlook()() : QList<EntradaContato>{}; }

QString juntadestinatarios(const QString& caixa, const QStringList& lista) {
  QString texto = caixa.trimmed().size() > 4 ? caixa + u';' : QString();
  for (const QString& endereco : lista)
    if (!caixa.contains(endereco)) texto += endereco + u';';
  return texto.size() > 2 ? texto.chopped(1) : caixa;
}

}  // namespace mail
