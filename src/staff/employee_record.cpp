#include "staff/employee_record.h"

#include "common/installation.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "staff/keyed_rows.h"

namespace staff {
namespace {

// The mark of a sealed mail-account password.
constexpr char MarcaSenhaEmail[] = "$email1$";

std::optional<Funcionario> primeiro(const db::Connection& bnc6, const QString& condicao, const db::Params& p) {
  db::RecordSet rs = bnc6.query(QStringLiteral("SELECT * FROM [CADASTRO FUNCIONAL] WHERE ") + condicao +
                                    QStringLiteral(" ORDER BY CODIGO LIMIT 1"),
                                p);
  if (rs.count() == 0) return std::nullopt;
  Funcionario f;
  f.CODIGO = rs[0].toInt();
  QString* textos[] = {&f.USUARIO, &f.NOME};
  for (int i = 0; i < 2; ++i) *textos[i] = rs[i + 1].text();
  f.nascimento = rs[3].toDate();
  f.CARGO = rs[4].text();
  f.FUNCAO = rs[5].text();
  f.LOTACAO = rs[6].text();
  f.admissao = rs[7].toDate();
  QString* resto[] = {&f.ENDERECO, &f.BAIRRO, &f.CIDADE, &f.ESTADO, &f.TELEFONE, &f.CELULAR, &f.EMAIL, &f.atividades};
  for (int i = 0; i < 8; ++i) *resto[i] = rs[i + 8].text();
  rs.moveFirst();
  f.lido = db::loadedRow(rs);
  return f;
}

QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

}  // namespace

qint64 codigodigitado(const QString& texto) {
  const QString t = texto.trimmed();
  int n = 0;
  while (n < t.size() && n < 18 && t[n].isDigit()) ++n;
  return n == 0 ? 0 : t.left(n).toLongLong();
}

std::optional<Funcionario> lefuncionario(const db::Connection& bnc6, qint64 codigo) {
  return primeiro(bnc6, QStringLiteral("CODIGO = ?"), {codigo});
}

std::optional<Funcionario> funcionariopornome(const db::Connection& bnc6, const QString& nome) {
  return primeiro(bnc6, QStringLiteral("[NOME FUNCIONARIO] = ?"), {texto(nome)});
}

std::optional<Funcionario> procurafuncionario(const db::Connection& bnc6, const QString& t) {
  return primeiro(bnc6, QStringLiteral("CODIGO = ? OR [NOME FUNCIONARIO] LIKE '%' || ? || '%'"),
                  {codigodigitado(t), db::escapeLike(t.trimmed())});
}

GravacaoFuncionario gravafuncionario(const db::Connection& bnc6, const Funcionario& f, const Permissao& p,
                                     const std::optional<db::LoadedRow>& lido) {
  const db::Params valores{texto(f.USUARIO), texto(f.NOME),     data(f.nascimento), texto(f.CARGO),    texto(f.FUNCAO),
                           texto(f.LOTACAO), data(f.admissao),  texto(f.ENDERECO),  texto(f.BAIRRO),   texto(f.CIDADE),
                           texto(f.ESTADO),  texto(f.TELEFONE), texto(f.CELULAR),   texto(f.EMAIL),    texto(f.atividades)};
  const QStringList colunas{QStringLiteral("USUARIO"),        QStringLiteral("NOME FUNCIONARIO"),
                            QStringLiteral("DATA NASCIMENTO"), QStringLiteral("CARGO"),
                            QStringLiteral("FUNÇÃO"),          QStringLiteral("LOTAÇÃO"),
                            QStringLiteral("DATA ADMISSAO"),   QStringLiteral("ENDEREÇO"),
                            QStringLiteral("BAIRRO"),          QStringLiteral("CIDADE"),
                            QStringLiteral("ESTADO"),          QStringLiteral("TELEFONE RESIDENCIAL"),
                            QStringLiteral("CELULAR"),         QStringLiteral("EMAIL PESSOAL"),
                            QStringLiteral("atividades")};
  db::ColumnValues tela;
  for (qsizetype i = 0; i < colunas.size(); ++i) tela.push_back({colunas[i], valores[i]});
  db::Transaction tx(bnc6.database());
  const db::SqlCondition docodigo{QStringLiteral("CODIGO = ?"), {f.CODIGO}};
  const bool existe =
      f.CODIGO != 0 &&
      db::toInteger(bnc6.scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO FUNCIONAL] WHERE CODIGO = ?"), {f.CODIGO})) > 0;
  GravacaoFuncionario g;
  std::optional<db::RowClaim> claim;
  if (existe) {
    if (!p.alterar) return {Gravacao::SemDireito, f.CODIGO};
    db::ColumnValues escritas = tela;
    if (lido) {
      claim = db::claimRow(bnc6, QStringLiteral("CADASTRO FUNCIONAL"), docodigo, *lido, tela);
      if (!claim->free()) return {Gravacao::Nada, f.CODIGO, claim};
      escritas = claim->writes;
    }
    const db::SetClause sets = db::setClause(escritas);
    if (!sets.empty())
      bnc6.execute(QStringLiteral("UPDATE [CADASTRO FUNCIONAL] SET %1 WHERE CODIGO = ?").arg(sets.sql),
                   sets.params + db::Params{f.CODIGO});
    g = {Gravacao::Alterado, f.CODIGO};
  } else if (lido && lido->stored) {
    // Deleted since the register loaded it: added again only when asked.
    db::RowClaim apagado;
    apagado.state = db::RowClaim::State::Deleted;
    return {Gravacao::Nada, f.CODIGO, apagado};
  } else {
    if (!p.gravar) return {Gravacao::SemDireito, 0};
    QStringList nomes;
    for (const QString& c : colunas) nomes << QStringLiteral("[%1]").arg(c);
    const QVariant codigo = bnc6.scalar(
        QStringLiteral("INSERT INTO [CADASTRO FUNCIONAL] (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING CODIGO")
            .arg(nomes.join(QStringLiteral(", "))),
        valores);
    g = {Gravacao::Incluido, db::toInteger(codigo)};
  }
  const db::LoadedRow agora =
      db::loadedRow(bnc6, QStringLiteral("CADASTRO FUNCIONAL"), {QStringLiteral("CODIGO = ?"), {g.codigo}});
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  return g;
}

bool excluifuncionario(const db::Connection& bnc6, qint64 codigo) {
  return bnc6.execute(QStringLiteral("DELETE FROM [CADASTRO FUNCIONAL] WHERE CODIGO = ?"), {codigo}) > 0;
}

Gravacao gravacontaemail(const db::Connection& bancmail, qint64 codigo, const ContaEmail& conta, const Permissao& p) {
  if (!conta.senha.isEmpty() && !common::temchavesmtp()) return Gravacao::SemChave;
  const QString chave = QString::number(codigo);
  const QString selada = conta.senha.isEmpty() ? QString::fromLatin1("", 0)
                                               : common::selacomchave(QString::fromLatin1(MarcaSenhaEmail), conta.senha);
  db::Transaction tx(bancmail.database());
  // The account's turn: a station adding the same address waits, then finds it.
  db::takeKeyTurn(bancmail, QStringLiteral("Emails"), {chave, TipoFuncionario, texto(conta.email)});
  const bool existe = db::toInteger(bancmail.scalar(QStringLiteral("SELECT COUNT(*) FROM Emails WHERE codigo = ? AND tipo = ? "
                                                                   "AND email = ?"),
                                                    {chave, TipoFuncionario, texto(conta.email)})) > 0;
  if (existe ? !p.alterar : !p.gravar) return Gravacao::SemDireito;
  if (existe && conta.senha.isEmpty())
    bancmail.execute(QStringLiteral("UPDATE Emails SET pop3 = ? WHERE codigo = ? AND tipo = ? AND email = ?"),
                     {texto(conta.pop3), chave, TipoFuncionario, texto(conta.email)});
  else if (existe)
    bancmail.execute(QStringLiteral("UPDATE Emails SET pop3 = ?, senha = ? WHERE codigo = ? AND tipo = ? AND email = ?"),
                     {texto(conta.pop3), selada, chave, TipoFuncionario, texto(conta.email)});
  else
    bancmail.execute(QStringLiteral("INSERT INTO Emails (codigo, email, tipo, pop3, senha) VALUES (?, ?, ?, ?, ?)"),
                     {chave, texto(conta.email), TipoFuncionario, texto(conta.pop3), selada});
  tx.commit();
  return existe ? Gravacao::Alterado : Gravacao::Incluido;
}

QString senhadaconta(const db::Connection& bancmail, qint64 codigo, const QString& email) {
  const QVariant guardada = bancmail.scalar(QStringLiteral("SELECT senha FROM Emails WHERE codigo = ? AND tipo = ? AND email = ?"),
                                            {QString::number(codigo), TipoFuncionario, texto(email)});
  return common::abrecomchave(QString::fromLatin1(MarcaSenhaEmail), db::toText(guardada));
}

bool excluicontaemail(const db::Connection& bancmail, qint64 codigo, const QString& email) {
  return bancmail.execute(QStringLiteral("DELETE FROM Emails WHERE codigo = ? AND tipo = ? AND email = ?"),
                          {QString::number(codigo), TipoFuncionario, texto(email)}) > 0;
}

void listacontas(db::DataControl& lista, qint64 codigo) {
  lista.setConnectionKey(common::chave::BANCMAIL);
  lista.setRecordSource(QStringLiteral("SELECT codigo, email, tipo, pop3 FROM Emails WHERE codigo = ? AND tipo = ? ORDER BY email"),
                        {QString::number(codigo), TipoFuncionario});
  lista.refresh();
}

}  // namespace staff
