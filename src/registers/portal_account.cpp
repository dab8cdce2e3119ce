#include "registers/portal_account.h"

#include <QStringList>
#include <QUrl>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace registers {
namespace {

// The administrator's rights, in the portal's column order, after the
// user, password, company and region: manager and consult for every
// account, the rest only for a full one. The portal keeps yes as -1, no as 0.
struct Direito {
  const char* coluna;
  bool sempre;
};
const Direito kDireitos[] = {{"gerente", true},           {"incluir equip", false},     {"consultar equip", true},
                             {"relatorios equip", false}, {"importar dados", false},    {"exportar dados", false},
                             {"cadastrar tipos", false},  {"condenar equip", false},    {"transferir equipamentos", false},
                             {"lancar inspecao", false},  {"incluir epi", false},       {"incluir usuario", false},
                             {"excluir usuario", false},  {"relatorio usuario", false}, {"incluir cidades", false},
                             {"excluir cidades", false},  {"relatorio cidades", false}};

QString semesquema(const QString& endereco) {
  const qsizetype i = endereco.indexOf(QLatin1String("://"));
  return i < 0 ? endereco : endereco.mid(i + 3);
}

QString semBarraFinal(QString endereco) {
  while (endereco.endsWith(u'/')) endereco.chop(1);
  return endereco;
}

QString codifica(const QString& valor) { return QString::fromLatin1(QUrl::toPercentEncoding(valor)); }

}  // namespace

qint64 criacontaportal(const db::Connection& portal, const ContaPortal& c) {
  db::Transaction tx(portal.database());
  const db::RecordSet novo = portal.query(
      QStringLiteral("INSERT INTO [cadastro empresas clientes] ([razao social], usuario, CNPJ, CPF, RESPONSAVEL, senha, EMAIL) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING empresa"),
      {c.nome.left(50), c.usuario, c.cnpj, c.cnpjpadrao, c.usuario, c.senha, c.email});
  const qint64 empresa = novo[0].toInt();

  QStringList colunas{QStringLiteral("Usuario"), QStringLiteral("senha"), QStringLiteral("empresa"), QStringLiteral("regiao")};
  db::Params valores{c.usuario, c.senha, empresa, 1};
  for (const Direito& d : kDireitos) {
    colunas << u'[' + QString::fromLatin1(d.coluna) + u']';
    valores << (d.sempre || !c.restrito ? -1 : 0);
  }
  portal.execute(QStringLiteral("INSERT INTO [administradores clientes] (%1) VALUES (%2)")
                     .arg(colunas.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(int(colunas.size()) - 1) + u'?'),
                 valores);

  const qint64 regioes =
      db::toInteger(portal.scalar(QStringLiteral("SELECT COUNT(*) FROM regioes WHERE empresa = ?"), {empresa}));
  if (regioes == 0)
    portal.execute(QStringLiteral("INSERT INTO regioes (empresa, regiao, descricao) VALUES (?, ?, ?)"), {empresa, 1, c.cidade});
  tx.commit();
  return empresa;
}

QString linkportal(const QString& endereco, const QString& senha, const QString& usuario, const QString& empresa, bool restrito) {
  return semBarraFinal(endereco) + QStringLiteral("/loginclient.asp?senha1=") + codifica(senha) + QStringLiteral("&usuario1=") +
         codifica(usuario) + QStringLiteral("&empresa=") + codifica(empresa) +
         (restrito ? QStringLiteral("&regiao1=1&restrito=1") : QStringLiteral("&regiao1=1"));
}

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
