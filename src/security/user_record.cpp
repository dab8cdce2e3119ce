#include "security/user_record.h"

#include <stdexcept>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/shared_record_sets.h"
#include "security/logged_user.h"
#include "security/passwords.h"

namespace security {
namespace {

using common::bancsenha;

Usuario usuariodalinha(const db::RecordSet& rs) { return {rs["nome"].text(), rs["admin"].toBool(), rs["email"].text()}; }

db::RecordSet usuariosdonome(const db::Connection& c, const QString& nome) {
  return c.query(QStringLiteral("SELECT nome, senha, admin, email FROM SENHAS WHERE UPPER(nome) = UPPER(?)"), {nome.trimmed()});
}

// The stored hash of the user of this name, or nothing.
std::optional<QString> hashde(const db::Connection& c, const QString& nome) {
  db::RecordSet rs = usuariosdonome(c, nome);
  if (rs.count() == 0) return std::nullopt;
  return rs["senha"].text();
}

// The user's turn, the key turn of the user's name in SENHAS, until the
// transaction in hand ends: the save of a new user and every write of the
// user's own rows (rights, switch) under it.
void travausuario(const db::Connection& c, const QString& nome) {
  db::takeKeyTurn(c, QStringLiteral("SENHAS"), {nome.trimmed().toUpper()});
}

std::optional<bool> lido(const db::Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.toBool();
}

QVariant gravado(const std::optional<bool>& v) { return v ? QVariant(*v) : QVariant(); }

std::vector<ItemDireitos> itens(const QString& sql) {
  std::vector<ItemDireitos> linhas;
  db::RecordSet rs = bancsenha().query(sql);
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) linhas.push_back({rs["item"].text(), rs["nomefrm"].text(), {}, {}, {}, {}, {}});
  return linhas;
}

QStringList naonulos(db::RecordSet rs) {
  QStringList itens;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (!rs["item"].isNull()) itens << rs["item"].text();
  return itens;
}

}  // namespace

int contausuarios() { return bancsenha().scalar(QStringLiteral("SELECT COUNT(*) FROM SENHAS")).toInt(); }

bool existeadministrador() {
  return bancsenha().scalar(QStringLiteral("SELECT COUNT(*) FROM SENHAS WHERE admin = TRUE")).toInt() > 0;
}

std::vector<Usuario> listausuarios(bool pornome) {
  std::vector<Usuario> lista;
  db::RecordSet rs = bancsenha().query(QStringLiteral("SELECT nome, admin, email FROM SENHAS") +
                                       (pornome ? QStringLiteral(" ORDER BY nome") : QString()));
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) lista.push_back(usuariodalinha(rs));
  return lista;
}

db::RecordSet abreusuarios() { return bancsenha().query(QStringLiteral("SELECT nome, admin, email FROM SENHAS ORDER BY nome")); }

std::optional<Usuario> usuariodenome(const QString& nome) {
  db::RecordSet rs = usuariosdonome(bancsenha(), nome);
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return usuariodalinha(rs);
}

std::optional<Usuario> autentica(const QString& nome, const QString& senha) {
  db::RecordSet rs = usuariosdonome(bancsenha(), nome);
  // An unknown name costs a check as a known one does.
  if (rs.count() == 0) conferesenha(senha.trimmed(), hashficticio());
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (conferesenha(senha.trimmed(), rs["senha"].text())) return usuariodalinha(rs);
  return std::nullopt;
}

bool outrasenha(const QString& nome, const QString& senha) {
  const auto guardada = hashde(bancsenha(), nome);
  return guardada && !conferesenha(senha.trimmed(), *guardada);
}

std::optional<QString> emaildoadministrador() {
  db::RecordSet rs = bancsenha().query(QStringLiteral("SELECT email FROM SENHAS WHERE admin = TRUE"));
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return rs["email"].text();
}

std::optional<bool> alteraorcamentos(const QString& nome) {
  db::RecordSet rs = bancsenha().query(
      QStringLiteral("SELECT [bloc APLICATIVOS] FROM [ADICIONAIS SENHAS] WHERE UPPER(USUARIO) = UPPER(?)"), {nome.trimmed()});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return rs.value(0).toBool();
}

void tornaadministrador(const QString& email, const QString& nome) {
  if (email.isEmpty())
    bancsenha().execute(QStringLiteral("UPDATE SENHAS SET admin = TRUE WHERE nome = ? AND (email IS NULL OR email = '')"),
                        {nome});
  else
    bancsenha().execute(QStringLiteral("UPDATE SENHAS SET admin = TRUE WHERE email = ?"), {email});
}

bool podealterarusuarios(const db::Connection& c, const LoggedUser& quem) {
  if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM SENHAS")).toInt() == 0) return true;
  // Inside a save the row stays locked to its end: the acting user is not
  // deleted or demoted by another station halfway through.
  db::RecordSet rs =
      c.query(QStringLiteral("SELECT admin FROM SENHAS WHERE UPPER(nome) = UPPER(?) FOR UPDATE"), {quem.usuariologado.trimmed()});
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (rs["admin"].toBool()) return true;
  return false;
}

RecusaUsuario gravausuario(const db::Connection& c, const GravacaoUsuario& u, ListaDireitos& lista, const LoggedUser& quem) {
  const QString nome = u.nome.trimmed();
  const QString senha = u.senha.trimmed();
  db::Transaction tx(c.database());
  if (!podealterarusuarios(c, quem)) return RecusaUsuario::SemDireito;
  if (!lista.algumdireito()) return RecusaUsuario::SemItens;
  travausuario(c, nome);
  // One password per name.
  const auto guardada = hashde(c, nome);
  if (guardada && !conferesenha(senha, *guardada)) return RecusaUsuario::OutraSenha;
  lista.gravadireitos(c, nome);
  db::takeKeyTurn(c, QStringLiteral("ADICIONAIS SENHAS"), {nome});
  c.execute(QStringLiteral("DELETE FROM [ADICIONAIS SENHAS] WHERE UPPER(USUARIO) = UPPER(?)"), {nome});
  c.execute(QStringLiteral("INSERT INTO [ADICIONAIS SENHAS] (USUARIO, [bloc APLICATIVOS]) VALUES (?, ?)"),
            {nome, u.alteraorcamentos});
  if (!guardada)
    c.execute(QStringLiteral("INSERT INTO SENHAS (nome, senha, admin, email) VALUES (?, ?, ?, ?)"),
              {nome.toUpper(), hashsenha(senha), u.administrador, u.email.trimmed()});
  tx.commit();
  return RecusaUsuario::Nenhuma;
}

RecusaUsuario excluiusuario(const db::Connection& c, const QString& nome, const LoggedUser& quem) {
  const QString n = nome.trimmed();
  db::Transaction tx(c.database());
  if (!podealterarusuarios(c, quem)) return RecusaUsuario::SemDireito;
  if (n.compare(quem.usuariologado, Qt::CaseInsensitive) == 0) return RecusaUsuario::UsuarioLogado;
  travausuario(c, n);
  // The administrators taken, in the database's order: two stations each
  // deleting one of the last two take turns, and the second finds itself
  // deleting the only one left.
  c.query(QStringLiteral("SELECT nome FROM SENHAS WHERE admin = TRUE ORDER BY nome FOR UPDATE"));
  const bool administrador =
      c.scalar(QStringLiteral("SELECT COUNT(*) FROM SENHAS WHERE UPPER(nome) = UPPER(?) AND admin = TRUE"), {n}).toInt() > 0;
  if (administrador && c.scalar(QStringLiteral("SELECT COUNT(*) FROM SENHAS WHERE admin = TRUE")).toInt() <= 1)
    return RecusaUsuario::UnicoAdministrador;
  c.execute(QStringLiteral("DELETE FROM SENHAS WHERE UPPER(nome) = UPPER(?)"), {n});
  c.execute(QStringLiteral("DELETE FROM controlsenha WHERE UPPER(usuario) = UPPER(?)"), {n});
  c.execute(QStringLiteral("DELETE FROM [ADICIONAIS SENHAS] WHERE UPPER(USUARIO) = UPPER(?)"), {n});
  c.execute(QStringLiteral("DELETE FROM [LOGIN AUTOMATICO] WHERE UPPER(usuario) = UPPER(?)"), {n});
  tx.commit();
  return RecusaUsuario::Nenhuma;
}

std::vector<ItemDireitos> itensdesenha() {
  return itens(QStringLiteral("SELECT item, nomefrm FROM [ITENS DE SENHA] ORDER BY item"));
}

std::vector<ItemDireitos> itensdopapel(const QString& papel) {
  // The column is one of the fixed role names, never typed text.
  static const QStringList papeis{QStringLiteral("Administrador"), QStringLiteral("Gerente"),     QStringLiteral("Vendas"),
                                  QStringLiteral("Estoque"),       QStringLiteral("Faturamento"), QStringLiteral("Financeiro"),
                                  QStringLiteral("recepcao"),      QStringLiteral("Oficina")};
  if (!papeis.contains(papel)) throw std::invalid_argument("papel desconhecido");
  return itens(QStringLiteral("SELECT item, nomefrm FROM [ITENS DE SENHA] WHERE [%1] = TRUE ORDER BY item").arg(papel));
}

std::vector<ItemDireitos> direitosdousuario(const QString& usuario) {
  db::RecordSet rs = bancsenha().query(QStringLiteral("SELECT item, nomefrm, gravar, consultar, alterar, excluir, imprimir "
                                                      "FROM controlsenha WHERE UPPER(usuario) = UPPER(?)"),
                                       {usuario});
  std::vector<ItemDireitos> linhas;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    linhas.push_back({rs["item"].text(), rs["nomefrm"].text(), lido(rs["gravar"]), lido(rs["consultar"]), lido(rs["alterar"]),
                      lido(rs["excluir"]), lido(rs["imprimir"])});
  return linhas;
}

void gravadireitos(const db::Connection& c, const QString& usuario, const std::vector<ItemDireitos>& linhas) {
  db::Transaction tx(c.database());
  travausuario(c, usuario);
  c.execute(QStringLiteral("DELETE FROM controlsenha WHERE UPPER(usuario) = UPPER(?)"), {usuario});
  for (const ItemDireitos& l : linhas) {
    if (!l.algumdireito()) continue;
    c.execute(QStringLiteral("INSERT INTO controlsenha (usuario, item, nomefrm, gravar, consultar, alterar, excluir, imprimir) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {usuario, l.item, l.nomefrm, gravado(l.gravar), gravado(l.consultar), gravado(l.alterar), gravado(l.excluir),
               gravado(l.imprimir)});
  }
  tx.commit();
}

void apagadireitossemusuario() { bancsenha().execute(QStringLiteral("DELETE FROM controlsenha WHERE usuario IS NULL")); }

QStringList itensgovernados() {
  return naonulos(bancsenha().query(QStringLiteral("SELECT item FROM [ITENS DE SENHA] ORDER BY item")));
}

QStringList itensdousuario(const QString& nome) {
  return naonulos(
      bancsenha().query(QStringLiteral("SELECT item FROM controlsenha WHERE UPPER(usuario) = UPPER(?) ORDER BY item"), {nome}));
}

bool dicasparausuario(const db::Connection& bnc6, const QString& nome) {
  return bnc6.scalar(QStringLiteral("SELECT COUNT(*) FROM DICAS WHERE CHARINDEX(DICA, ?) > 0"), {nome}).toInt() == 0;
}

bool ajudadousuario(const db::Connection& bnc2, const QString& nome) {
  db::RecordSet& rsexibir = db::sharedRecordSet(QStringLiteral("rsexibir"));
  rsexibir.close();
  rsexibir.open(bnc2, QStringLiteral("SELECT * FROM EXIBIR WHERE usuario = ?"), {nome});
  return rsexibir.count() == 0 || rsexibir.value(0).toBool();
}

}  // namespace security
