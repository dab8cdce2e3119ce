/*
 * Keeps a client's access to the equipment portal: the login stored in the client's row, the
 * account in the portal's own database, and the link and mail text that carry it. A password is
 * meant to pass through senhaportalguardada before it is stored, and loginportal opens it again on
 * reading. criacontaportal writes the account, its administrator and a first region in one
 * transaction, after looking again for an account with the same CNPJ.
 */
#include "registers/portal_account.h"

#include <QStringList>
#include <QUrl>
#include <stdexcept>

#include "common/fixed_fields.h"
#include "common/installation.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/client_record.h"

namespace registers {
namespace {

// indexOf gives the place of the colon, and i + 3 skips the whole separator. Text without it comes
// back unchanged.
QString semesquema(const QString& endereco) {
  const qsizetype i = endereco.indexOf(QLatin1String("://"));
  return i < 0 ? endereco : endereco.mid(i + 3);
}

// Drops all trailing slashes, so the path linkportal appends does not start with a double one. The
// parameter is a copy, so the caller's text stays as it was.
QString semBarraFinal(QString endereco) {
  while (endereco.endsWith(u'/')) endereco.chop(1);
  return endereco;
}

// Encodes characters such as & and =, which would otherwise end a parameter early. The result is
// plain ASCII, so Latin-1 loses nothing.
QString codifica(const QString& valor) { return QString::fromLatin1(QUrl::toPercentEncoding(valor)); }

}  // namespace

// True marks a right that even a restricted client gets: gerente and consultar equip. The names
// are column names and go into the INSERT of criacontaportal as they stand.
const DireitoPortal kDireitosPortal[] = {
    {"gerente", true},           {"incluir equip", false},     {"consultar equip", true},
    {"relatorios equip", false}, {"importar dados", false},    {"exportar dados", false},
    {"cadastrar tipos", false},  {"condenar equip", false},    {"transferir equipamentos", false},
    {"lancar inspecao", false},  {"incluir epi", false},       {"incluir usuario", false},
    {"excluir usuario", false},  {"relatorio usuario", false}, {"incluir cidades", false},
    {"excluir cidades", false},  {"relatorio cidades", false}};

std::span<const DireitoPortal> direitosportal() { return kDireitosPortal; }

std::optional<ContaExistente> contaportal(const db::Connection& portal, const QString& cnpj) {
  // Searches for the number both formatted and as given, since a row may hold either. With several
  // matches, the first by empresa is used.
  const db::RecordSet conta =
      portal.query(QStringLiteral("SELECT * FROM [cadastro empresas clientes] WHERE cnpj = ? OR cnpj = ? ORDER BY empresa"),
                   {common::formatacamponumero(cnpj, 0), cnpj});
  if (conta.count() == 0) return std::nullopt;
  return ContaExistente{conta[QStringLiteral("empresa")].text(), conta[QStringLiteral("usuario")].text(),
                        conta[QStringLiteral("senha")].text()};
}

QString abresenhaportal(const QString& guardada) { return common::abrecomchave(QString::fromLatin1(MarcaSenhaPortal), guardada); }

// Empty text and text this installation can already open are kept; other text is sealed when there
// is a key. Without a key, only the value the row already holds passes unchanged. New text then
// gives nullopt, which the caller must tell apart from an empty password.
std::optional<QString> senhaportalguardada(const QString& senha, const QVariant& guardada) {
  const QString marca = QString::fromLatin1(MarcaSenhaPortal);
  if (senha.isEmpty()) return senha;
  // Sealed is what this installation's key opens: the seal's tag cannot be
  // made without the key, so no typed text passes for it.
  if (senha.startsWith(marca) && common::abresegredo(marca, senha)) return senha;
  // A null column never matches, so an unset password is not taken for an unchanged one.
  const bool aguardada = !db::isNull(guardada) && db::toText(guardada) == senha;
  // The row's own seal of another key, saved back unchanged, waits to be
  // sealed again with this one.
  if (aguardada && common::seladoilegivel(senha)) return senha;
  if (common::temchavesmtp()) return common::selacomchave(marca, senha);
  if (aguardada) return senha;
  return std::nullopt;
}

// Null counts as restricted, so a client whose flag was never set gets the narrower access.
bool acessorestrito(const QVariant& flag) { return db::isNull(flag) || db::toFlag(flag); }

std::optional<LoginPortal> loginportal(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT USUARIOVELMORA, SENHAVELMORA, EMPRESAVELMORA, VELMORArestrito FROM "
                                                    "[CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ? LIMIT 1"),
                                     {codigo});
  if (rs.count() == 0) return std::nullopt;
  // The numbers follow the SELECT's column order, so a change there must be repeated here.
  return LoginPortal{rs[0].text(), abresenhaportal(rs[1].text()), rs.value(2), acessorestrito(rs.value(3))};
}

ResultadoGravacao gravaacessocliente(const db::Connection& bnc, db::RecordSet& rs, const QString& codigo, const AcessoCliente& a,
                                     const security::Direitos& direitos) {
  db::Transaction tx(bnc.database());
  abrecliente(rs, bnc, codigo);
  // Thrown before anything is written, so an empty code or an unknown client leaves the database
  // unchanged.
  if (codigo.isEmpty() || rs.count() == 0) throw std::runtime_error("o cliente não está cadastrado");
  GravacaoCliente g;
  g.codigo = codigo;
  // Without a value the column is left out of the save, and the stored flag stays as it is.
  if (a.restrito) g.colunas.push_back({1400, QStringLiteral("VELMORArestrito"), *a.restrito});
  g.colunas.push_back({1220, QStringLiteral("SENHAVELMORA"), a.senha.isNull() ? QStringLiteral("") : a.senha});
  g.colunas.push_back({1230, QStringLiteral("USUARIOVELMORA"), a.usuario.isNull() ? QStringLiteral("") : a.usuario});
  g.colunas.push_back({1240, QStringLiteral("EMPRESAVELMORA"), a.empresa.isNull() ? QStringLiteral("") : a.empresa});
  int passo = 0;
  const ResultadoGravacao r = gravacliente(bnc, rs, g, direitos, {}, passo);
  tx.commit();
  return r;
}

ContaCriada criacontaportal(const db::Connection& portal, const ContaPortal& c) {
  db::Transaction tx(portal.database());
  // The CNPJ's turn, then the account looked for again: one another
  // station created meanwhile is the client's, and nothing is added.
  db::takeKeyTurn(portal, QStringLiteral("cadastro empresas clientes"), {common::formatacamponumero(c.cnpj, 0)});
  // The number 0 with a filled second member tells the caller that the account already existed.
  // Returning here skips the commit, but nothing was written yet.
  if (std::optional<ContaExistente> ja = contaportal(portal, c.cnpj)) return {0, std::move(ja)};
  const db::RecordSet novo = portal.query(
      QStringLiteral("INSERT INTO [cadastro empresas clientes] ([razao social], usuario, CNPJ, CPF, RESPONSAVEL, senha, EMAIL) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING empresa"),
      {c.nome.left(50), c.usuario, c.cnpj, c.cnpjpadrao, c.usuario, c.senha, c.email});
  // The database assigns this number; the administrator and the region below are tied to the
  // account by it.
  const qint64 empresa = novo[0].toInt();

  QStringList colunas{QStringLiteral("Usuario"), QStringLiteral("senha"), QStringLiteral("empresa"), QStringLiteral("regiao")};
  db::Params valores{c.usuario, c.senha, empresa, 1};
  // Columns and values grow together, so each name keeps its value. With 4 fixed columns and 17
  // rights, the statement gets 21 placeholders: "?, " twenty times and a last "?".
  for (const DireitoPortal& d : kDireitosPortal) {
    colunas << u'[' + QString::fromLatin1(d.coluna) + u']';
    // -1 grants and 0 withholds. An unrestricted client gets -1 in every right, a restricted one
    // only where sempre is true.
    valores << (d.sempre || !c.restrito ? -1 : 0);
  }
  portal.execute(QStringLiteral("INSERT INTO [administradores clientes] (%1) VALUES (%2)")
                     .arg(colunas.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(int(colunas.size()) - 1) + u'?'),
                 valores);

  const qint64 regioes =
      db::toInteger(portal.scalar(QStringLiteral("SELECT COUNT(*) FROM regioes WHERE empresa = ?"), {empresa}));
  // Region 1 is added only when the account has none. The administrator's row, the login link and
  // the mail text all name region 1.
  if (regioes == 0)
    portal.execute(QStringLiteral("INSERT INTO regioes (empresa, regiao, descricao) VALUES (?, ?, ?)"), {empresa, 1, c.cidade});
  tx.commit();
  return {empresa, std::nullopt};
}

// Each value is encoded separately and the separators are written plainly, so a password like
// "a&b" travels as "a%26b".
QString linkportal(const QString& endereco, const QString& senha, const QString& usuario, const QString& empresa, bool restrito) {
  return semBarraFinal(endereco) + QStringLiteral("/loginclient.asp?senha1=") + codifica(senha) + QStringLiteral("&usuario1=") +
         codifica(usuario) + QStringLiteral("&empresa=") + codifica(empresa) +
         (restrito ? QStringLiteral("&regiao1=1&restrito=1") : QStringLiteral("&regiao1=1"));
}

// The values go into HTML, so they are escaped rather than percent-encoded; a "<" in a password
// would otherwise be read as a tag. The visible address drops its scheme, while the link target
// keeps it.
QString corpoemailportal(const QString& endereco, const QString& usuario, const QString& senha, const QString& empresa) {
  const QString e = semBarraFinal(endereco);
  return QStringLiteral(
             "Caro Cliente: <BR> Seu cadastro no site Orbelia foi realizado com sucesso. <BR><BR>A partir deste momento os dados "
             "de seus equipamentos poderão ser consultados no endereço <a href=") +
         e.toHtmlEscaped() + u'>' + semesquema(e).toHtmlEscaped() +
         QStringLiteral(
             "</a> <BR><BR> Conforme os equipamentos forem cadastrados em nosso sistema eles estarão disponiveis para consulta "
             "<BR><BR> Para acessar seus dados utilize as informações abaixo: <BR><BR>Usuário: ") +
         usuario.toHtmlEscaped() + QStringLiteral("<BR>Senha: ") + senha.toHtmlEscaped() + QStringLiteral("<BR>Empresa: ") +
         empresa.toHtmlEscaped() + QStringLiteral("<BR>Região: 1");
}

}  // namespace registers
